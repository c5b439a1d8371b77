/*
 * Runs listeners on a click and keeps the target graphic's tint in step with the button's state.
 * Pointer events, enabling, disabling and the setters change their fields first and then call
 * ApplyTint, which works the tint out afresh from the current fields. Taps and clicks made by code
 * both run the listeners through Click, which checks the button and the groups above it before
 * calling any.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

// The fields left out start at their defaults: the copy is not pressed, and RefreshTint does
// nothing on it until its own OnEnable. A field added to the class must be listed here too, or
// copies silently lose it.
Button::Button(const Button& other)
    : ComponentOf(other),
      interactable_(other.interactable_),
      givesWay_(other.givesWay_),
      sceneListeners_(other.sceneListeners_),
      transition_(other.transition_),
      normalColor_(other.normalColor_),
      pressedColor_(other.pressedColor_),
      disabledColor_(other.disabledColor_),
      targetGraphic_(other.targetGraphic_) {}

void Button::SetInteractable(bool value) {
  interactable_ = value;
  // Otherwise a button made interactable again while the pointer is still down would show the
  // pressed tint.
  if (!value) pressed_ = false;
  ApplyTint();
}

bool Button::IsInteractableInHierarchy() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetNode());
}

void Button::AddListener(Listener listener) {
  if (listener) codeListeners_.push_back(std::move(listener));
}

void Button::RemoveAllListeners() { codeListeners_.clear(); }

void Button::Click() {
  if (!IsInteractableInHierarchy()) return;
  // Copies, because a listener commonly rebinds this very button (a dialog refilling itself).
  std::vector<Listener> listeners = sceneListeners_;
  listeners.insert(listeners.end(), codeListeners_.begin(), codeListeners_.end());
  for (const Listener& listener : listeners) listener();
}

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractableInHierarchy()) {
    Click();
    return;
  }
  // The same conditions as a click with only interactable_ reversed, so a tap stopped by a
  // CanvasGroup stays silent.
  if (!interactable_ && refusedListener_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetNode())) {
    const Listener refused = refusedListener_;  // it may set another while it runs
    refused();
  }
}

void Button::SetTransition(ButtonTransition transition) {
  transition_ = transition;
  ApplyTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_.Set(graphic ? graphic->GetNode() : nullptr);
  ApplyTint();
}

Graphic* Button::TargetGraphic() const {
  Node* node = targetGraphic_.Get();
  if (!node) node = GetNode();
  return node ? node->GetComponent<Graphic>() : nullptr;
}

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = IsInteractableInHierarchy();
  ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnEnable() {
  enabledNow_ = true;
  ApplyTint();
}

void Button::OnDisable() {
  enabledNow_ = false;
  // A component that is not active and enabled gets no OnPointerUp from the EventSystem, so a
  // press held at this moment has to be ended here.
  pressed_ = false;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  Color tint = Color::White();
  // With the transition None the tint stays white, which also wipes a tint set earlier. The
  // component's own enabled state is not consulted: switching the component off shows
  // normalColor_, not disabledColor_.
  if (transition_ == ButtonTransition::ColorTint) {
    if (!GetNode() || !interactable_ || !CanvasGroup::AllowsInteraction(*GetNode())) {
      tint = disabledColor_;
    } else {
      tint = pressed_ ? pressedColor_ : normalColor_;
    }
  }
  graphic->SetStateTint(tint);
}

void Button::Load(PropertyReader& reader) {
  reader.Read("interactable", interactable_);
  reader.Read("givesWay", givesWay_);
  // A prefab instance may name onClick again; its list replaces the template's.
  if (reader.Has("onClick")) sceneListeners_.clear();
  reader.ReadActions("onClick", sceneListeners_);
  reader.ReadEnum("transition", transition_,
                  {{"ColorTint", ButtonTransition::ColorTint}, {"None", ButtonTransition::None}});
  reader.Read("normalColor", normalColor_);
  reader.Read("pressedColor", pressedColor_);
  reader.Read("disabledColor", disabledColor_);
  reader.ReadNode("targetGraphic", targetGraphic_.bound);
}

}  // namespace platform
