#pragma once
// The keyboard's way out of (and through) a dialog or panel: on the node that covers the screen
// while it is open, it names the button that "Escape" (and a phone's "Back") presses and,
// optionally, the default button that "Return", "Keypad Enter" and "Space" press. Only the
// topmost open dialog hears the keys (see EventSystem::ProcessKeys), and a button that would
// refuse a tap (not interactable, inside a CanvasGroup that blocks input) refuses the key too.
//
// A dialog or panel lying wholly off the screen (a panel slid below it) is closed and hears no
// keys, even while its node stays active.
//
// Properties:
//   cancel   node of the Button that closes the dialog
//   submit   node of the dialog's default Button; default none

#include "platform/scene/Component.h"
#include "platform/ui/NodeRef.h"

#include <functional>

namespace platform {

class DialogKeys : public ComponentOf<DialogKeys> {
 public:
  // Press the named button as a tap would; false when there is none or it refused.
  bool Cancel() { return Press(cancel_.Get()); }
  bool Submit() { return Press(chooseSubmit_ ? chooseSubmit_() : submit_.Get()); }
  // For a dialog whose default follows its content (the first reward ready to claim): `choose`
  // names the button when the key comes (null: none) and takes the place of `submit`.
  void SetSubmitChooser(std::function<Node*()> choose) { chooseSubmit_ = std::move(choose); }

  void Awake() override;
  void RemapReferences(const NodeRemap& remap) override;
  void Load(PropertyReader& reader) override;

 private:
  static bool Press(Node* button);

  NodeRef cancel_;
  NodeRef submit_;
  std::function<Node*()> chooseSubmit_;
};

}  // namespace platform
