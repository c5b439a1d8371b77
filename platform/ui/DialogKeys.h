#pragma once
// The keyboard's way out of (and through) a dialog or panel: on the node that covers the screen
// while it is open, it names the button that "Escape" (and a phone's "Back") presses and,
// optionally, the default button that "Return", "Keypad Enter" and "Space" press. Only the
// topmost open dialog hears the keys (see EventSystem::ProcessKeys), and a button that would
// refuse a tap (not interactable, inside a CanvasGroup that blocks input) refuses the key too.
//
// Properties:
//   cancel   node of the Button that closes the dialog
//   submit   node of the dialog's default Button; default none

#include "platform/scene/Component.h"
#include "platform/ui/NodeRef.h"

namespace platform {

class DialogKeys : public ComponentOf<DialogKeys> {
 public:
  // Press the named button as a tap would; false when there is none or it refused.
  bool Cancel() { return Press(cancel_); }
  bool Submit() { return Press(submit_); }

  void Awake() override;
  void RemapReferences(const NodeRemap& remap) override;
  void Load(PropertyReader& reader) override;

 private:
  static bool Press(const NodeRef& button);

  NodeRef cancel_;
  NodeRef submit_;
};

}  // namespace platform
