/*
 * Picks the node for a cancel or submit key and clicks its Button if that would accept a tap.
 */
#include "platform/ui/DialogKeys.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/ui/Button.h"

namespace platform {

void DialogKeys::Awake() {
  cancel_.Link();
  submit_.Link();
}

void DialogKeys::RemapReferences(const NodeRemap& remap) {
  cancel_.Remap(remap);
  submit_.Remap(remap);
}

void DialogKeys::Load(PropertyReader& reader) {
  reader.ReadNode("cancel", cancel_.bound);
  reader.ReadNode("submit", submit_.bound);
}

bool DialogKeys::Press(Node* node) {
  Button* button = node ? node->GetComponent<Button>() : nullptr;
  // Click returns nothing, so the check is made here too, to tell the caller about a refusal.
  if (!button || !button->IsInteractableInHierarchy()) return false;
  button->Click();
  return true;
}

}  // namespace platform
