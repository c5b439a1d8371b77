#pragma once
// A control that runs its click listeners when tapped. Listeners come from two places: those
// bound in scene content ("onClick") stay for the button's whole life; those added by code can
// be dropped all at once with RemoveAllListeners, which is how dialogs rebind their buttons on
// every fill without stacking handlers. A click counts only while the button is interactable
// and every CanvasGroup above lets input through (a tap on one that is not interactable may run
// its refused listener instead); the target graphic shows the state by tint,
// set when the state changes (a group above reports its changes through RefreshTint).
//
// Properties:
//   interactable   bool; default true
//   onClick        bound operations, "Manager.Operation" or ["A.B", "C.D(arg)"]
//   transition     "ColorTint" | "None"; default ColorTint
//   normalColor    tint while idle; default white
//   pressedColor   tint while held; default (0.78, 0.78, 0.78, 1)
//   disabledColor  tint while not interactable; default (0.78, 0.78, 0.78, 0.5)
//   targetGraphic  node whose graphic is tinted; default the button's own node
//   givesWay       bool; default false. For a button floating over other controls (a gift over
//                  the field's rows): a press over a control that it covers goes to that control
//                  (EventSystem::Raycast)

#include "platform/scene/Component.h"
#include "platform/ui/NodeRef.h"

#include <functional>
#include <utility>
#include <vector>

namespace platform {

class Graphic;

enum class ButtonTransition { None, ColorTint };

class Button : public ComponentOf<Button> {
 public:
  using Listener = std::function<void()>;

  Button() = default;
  // A copy (Instantiate) keeps the scene-bound listeners only: code listeners belong to the code
  // that added them to the original and usually capture it.
  Button(const Button& other);

  bool Interactable() const { return interactable_; }
  bool GivesWay() const { return givesWay_; }
  void SetInteractable(bool value);
  // Interactable, active and enabled, and no CanvasGroup above blocks interaction.
  bool IsInteractableInHierarchy() const;

  // Adds a code listener; it runs after the scene-bound ones, in the order added.
  void AddListener(Listener listener);
  // Drops every code-added listener; scene-bound listeners stay.
  void RemoveAllListeners();
  int CodeListenerCount() const { return int(codeListeners_.size()); }
  int SceneListenerCount() const { return int(sceneListeners_.size()); }

  // Runs the listeners as a tap would: only when IsInteractableInHierarchy(). A listener may
  // rebind this button's listeners; the ones of this click still all run.
  void Click();
  // A code listener for a tap that meets the button while it is not interactable but shown and
  // not blocked above (the place to tell the player why nothing happens); replaces the one set
  // before, and a copy of the button has none.
  void SetRefusedListener(Listener listener) { refusedListener_ = std::move(listener); }

  ButtonTransition Transition() const { return transition_; }
  void SetTransition(ButtonTransition transition);
  void SetTargetGraphic(Graphic* graphic);
  // The tinted graphic: the one set, else the first graphic on the button's node.
  Graphic* TargetGraphic() const;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;

  // Shows the state again after a change above (a CanvasGroup); ignored while disabled.
  void RefreshTint() {
    if (enabledNow_) ApplyTint();
  }

  void Awake() override { targetGraphic_.Link(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override { ApplyTint(); }
  void RemapReferences(const NodeRemap& remap) override { targetGraphic_.Remap(remap); }
  void Load(PropertyReader& reader) override;

 private:
  void ApplyTint();

  bool interactable_ = true;
  bool givesWay_ = false;
  bool pressed_ = false;
  bool enabledNow_ = false;  // between OnEnable and OnDisable
  std::vector<Listener> sceneListeners_;
  std::vector<Listener> codeListeners_;
  Listener refusedListener_;
  ButtonTransition transition_ = ButtonTransition::ColorTint;
  Color normalColor_ = Color::White();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  NodeRef targetGraphic_;
};

}  // namespace platform
