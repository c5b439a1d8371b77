/*
 * Turns pointer, wheel and key input into calls on scene components. A press is kept in presses_
 * under its pointer id from Down to Up, and Move may turn it into a drag. Receivers are found by
 * climbing from the hit node to the nearest node with a willing active component, and Send then
 * calls the willing ones there. The wheel climbs in the same way to a ScrollView, while keys go to
 * the topmost dialog. Process and ProcessScrolls first make their scene the current one, because
 * the one-argument Raycast looks there.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace {

using Wants = bool (Component::*)() const;

// `wants` points to a query such as HandlesPointer or HandlesDrag, so one search serves both
// presses and drags.
bool HasActive(const Node& node, Wants wants) {
  for (auto& c : node.Components())
    if (c->IsActiveAndEnabled() && ((*c).*wants)()) return true;
  return false;
}

Node* NearestUpwards(Node* from, Wants wants) {
  for (Node* n = from; n && n->Parent(); n = n->Parent())  // the scene's hidden root has no parent
    if (HasActive(*n, wants)) return n;
  return nullptr;
}

// Calls `event` on every active component of `node` that wants it. Handles, because a handler
// may deactivate or destroy its neighbours (or add components) while the event runs.
void Send(Node* node, Wants wants, void (Component::*event)(const PointerEvent&), const PointerEvent& e) {
  if (!node) return;
  std::vector<Handle<Component>> targets;
  for (auto& c : node->Components())
    if (c->IsActiveAndEnabled() && ((*c).*wants)()) targets.emplace_back(c.get());
  for (auto& target : targets)
    if (Component* c = target.Get(); c && c->IsActiveAndEnabled()) (c->*event)(e);
}

float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// The button that a press on `node` would reach, if it takes presses now.
const Button* ButtonAbove(const Node* node) {
  // The first active button decides. If it refuses input the result is null, and buttons further
  // up are not tried.
  for (const Node* n = node; n && n->Parent(); n = n->Parent())
    if (const Button* button = n->GetComponent<Button>(); button && button->IsActiveAndEnabled())
      return button->IsInteractableInHierarchy() ? button : nullptr;
  return nullptr;
}

bool Overlap(const Rect& a, const Rect& b) {
  // Strict comparisons: rectangles that just touch do not overlap. On a screen spanning y 0 to
  // 1920, a panel whose top is at 1920 counts as off the screen, since 1920 < 0 + 1920 is false.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The screen, in the world units of `node`: the rectangle of its top-level node (the canvas).
Rect ScreenOf(const Node& node) {
  const Node* top = &node;
  while (top->Parent() && top->Parent()->Parent()) top = top->Parent();
  return WorldBounds(*top);
}

}  // namespace

Node* EventSystem::Raycast(const Scene& scene, Vec2 point) {
  Graphic* hit = TopmostRayTarget(scene.Roots(), point);
  if (!hit) return nullptr;
  if (const Button* floating = ButtonAbove(hit->GetNode()); floating && floating->GivesWay()) {
    // The floating button keeps the point unless the element found here has a button above it that
    // takes presses now, so over plain background or a refusing button the press is still its own.
    Graphic* below = TopmostRayTarget(scene.Roots(), point, floating->GetNode());
    if (below && ButtonAbove(below->GetNode())) return below->GetNode();
  }
  return hit->GetNode();
}

Node* EventSystem::Raycast(Vec2 point) { return scene_ ? Raycast(*scene_, point) : nullptr; }

bool EventSystem::IsDragging(int pointerId) const {
  auto it = presses_.find(pointerId);
  return it != presses_.end() && it->second.dragging;
}

void EventSystem::SetScene(Scene* scene) {
  scene_ = scene;
  // A pointer still held across the switch has no press any more, so its later moves and release
  // are ignored and no OnPointerUp is sent for it.
  presses_.clear();
}

void EventSystem::Process(Scene& scene, const std::vector<PointerInput>& events) {
  if (scene_ != &scene) SetScene(&scene);
  for (const PointerInput& input : events) {
    auto it = presses_.find(input.pointerId);
    switch (input.phase) {
      case PointerPhase::Down:
        // A release we never heard of (focus lost mid-press): end that press quietly first.
        if (it != presses_.end()) {
          Up(input.pointerId, it->second, it->second.lastPosition, false);
          presses_.erase(it);
        }
        Down(input);
        break;
      case PointerPhase::Move:
        if (it != presses_.end()) Move(input.pointerId, it->second, input.position);
        break;
      case PointerPhase::Up:
        if (it == presses_.end()) break;
        // A release away from the last move is first a move there, so it may still become a drag.
        if (input.position != it->second.lastPosition) Move(input.pointerId, it->second, input.position);
        // After the move above lastPosition equals the release position, so the Up event carries a
        // zero delta and the travel is not counted twice.
        Up(input.pointerId, it->second, input.position, true);
        presses_.erase(input.pointerId);
        break;
    }
  }
}

void EventSystem::ProcessScrolls(Scene& scene, const std::vector<ScrollInput>& scrolls) {
  if (scene_ != &scene) SetScene(&scene);
  for (const ScrollInput& scroll : scrolls) {
    // Wheel away from the player shows what lies above: the content moves down.
    const Vec2 delta{-scroll.notches.x * WheelStep, -scroll.notches.y * WheelStep};
    Node* hit = Raycast(scroll.position);
    if (!hit) hit = ScrollViewportAt(scene, scroll.position);
    for (Node* n = hit; n && n->Parent(); n = n->Parent()) {
      ScrollView* view = n->GetComponent<ScrollView>();
      // A view that returns false from ScrollBy does not end the climb, which is how the wheel
      // reaches an outer list.
      if (view && view->IsActiveAndEnabled() && view->ScrollBy(delta)) break;
    }
  }
}

Node* EventSystem::ScrollViewportAt(const Scene& scene, Vec2 point) {
  scrollViews_.clear();
  for (Node* root : scene.Roots()) root->GetComponentsInChildren(scrollViews_);
  // Backwards, so that of several viewports holding the point the last in tree order wins.
  for (auto it = scrollViews_.rbegin(); it != scrollViews_.rend(); ++it) {
    Node* viewport = (*it)->Viewport();
    if (viewport && viewport->ActiveInHierarchy() && WorldBounds(*viewport).Contains(point)) return viewport;
  }
  return nullptr;
}

DialogKeys* EventSystem::TopmostDialog(Scene& scene) {
  CollectUiElements(scene.Roots(), elements_);
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    // What lies off the screen belongs to a closed panel.
    if (!Overlap(WorldBounds(*it->graphic->GetNode()), ScreenOf(*it->graphic->GetNode()))) continue;
    // An element with no active DialogKeys above it does not end the search: the next one down is
    // tried, so a plain overlay on top does not cut a dialog off from the keys.
    for (Node* n = it->graphic->GetNode(); n && n->Parent(); n = n->Parent()) {
      DialogKeys* keys = n->GetComponent<DialogKeys>();
      if (keys && keys->IsActiveAndEnabled()) return keys;
    }
  }
  return nullptr;
}

void EventSystem::ProcessKeys(Scene& scene, const Input& input) {
  const bool cancel = input.GetKeyDown("Escape") || input.GetKeyDown("Back");
  const bool submit = input.GetKeyDown("Return") || input.GetKeyDown("Keypad Enter") || input.GetKeyDown("Space");
  if (!cancel && !submit) return;
  DialogKeys* dialog = TopmostDialog(scene);
  if (!dialog) return;
  // Cancel wins when both kinds of key go down in one frame. The result is ignored, so a key that
  // the topmost dialog refuses is not offered to one beneath it.
  if (cancel) dialog->Cancel();
  else dialog->Submit();
}

void EventSystem::Down(const PointerInput& input) {
  Press& press = presses_[input.pointerId];
  Node* hit = Raycast(input.position);
  Node* handler = NearestUpwards(hit, &Component::HandlesPointer);
  // The hit is kept even when no handler was found, since a drag may still start from it. It also
  // differs from the handler when the press lands on a child of the handling node.
  press.hit = hit;
  press.handler = handler;
  press.pressPosition = press.lastPosition = input.position;
  PointerEvent e{input.pointerId, input.position, input.position, {}, false};
  Send(handler, &Component::HandlesPointer, &Component::OnPointerDown, e);
}

void EventSystem::Move(int pointerId, Press& press, Vec2 position) {
  PointerEvent e{pointerId, position, press.pressPosition, position - press.lastPosition, press.dragging};
  // Updated only after the event above has taken its delta from the old value.
  press.lastPosition = position;
  if (!press.dragging) {
    // Measured from where the press began, not from the last move, so slow wandering adds up. From
    // (100, 100), a move to (106, 108) is exactly 10 away and still a tap; (107, 108) is about
    // 10.6 away and starts a drag.
    if (Distance(position, press.pressPosition) <= DragThreshold) return;
    // The event was built before the drag was recognised, so its flag is set along with the
    // press's.
    press.dragging = e.dragging = true;
    // If the node that was hit has been destroyed since, the search starts from the handler
    // instead.
    Node* from = press.hit.Get() ? press.hit.Get() : press.handler.Get();
    press.dragNode = NearestUpwards(from, &Component::HandlesDrag);
    Send(press.dragNode.Get(), &Component::HandlesDrag, &Component::OnBeginDrag, e);
  }
  Send(press.dragNode.Get(), &Component::HandlesDrag, &Component::OnDrag, e);
}

void EventSystem::Up(int pointerId, Press& press, Vec2 position, bool allowClick) {
  PointerEvent e{pointerId, position, press.pressPosition, position - press.lastPosition, press.dragging};
  Node* handler = press.handler.Get();
  Send(handler, &Component::HandlesPointer, &Component::OnPointerUp, e);
  // The release point is cast afresh and the handler nodes are compared, not the hits: pressing a
  // button's label and releasing on its icon still clicks.
  if (allowClick && !press.dragging && handler &&
      NearestUpwards(Raycast(position), &Component::HandlesPointer) == handler)
    Send(handler, &Component::HandlesPointer, &Component::OnPointerClick, e);
  if (press.dragging) Send(press.dragNode.Get(), &Component::HandlesDrag, &Component::OnEndDrag, e);
}

}  // namespace platform
