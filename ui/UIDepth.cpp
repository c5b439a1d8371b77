/*
 * Applies a configured sorting order once, at start, to the node's own canvas or directly to the
 * graphics below it, so graphics added later keep their own order.
 */
#include "ui/UIDepth.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <vector>

void UIDepth::Load(platform::PropertyReader& reader) {
  reader.Read("order", order);
  reader.Read("isUI", isUI);
}

void UIDepth::Start() {
  platform::Node* node = GetNode();
  if (isUI) {
    auto* canvas = node->GetComponent<platform::Canvas>();
    if (!canvas) canvas = node->AddComponent<platform::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    return;
  }
  std::vector<platform::Graphic*> renderers;
  node->GetComponentsInChildren(renderers, false);
  // The search leaves out inactive nodes; the check also skips a graphic that is itself disabled.
  for (platform::Graphic* renderer : renderers)
    if (renderer->IsActiveAndEnabled()) renderer->SetSortingOrder(order);
}
