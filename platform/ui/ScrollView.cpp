/*
 * Moves a content node behind a viewport, with all scroll arithmetic done in viewport space.
 * Measure turns both nodes into rectangles there, OffsetOf and RangeOf derive the scroll offset
 * and its limit, and MoveContent converts a shift back into the content's anchored position.
 * OnDrag, ScrollBy and LateUpdate move first and then let Clamp pull the content back, while
 * SetNormalizedPosition limits its input instead. During a drag LateUpdate derives velocity_ from
 * the content's movement between frames; once dragging_ is false, that velocity drives the glide.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Below this glide speed (viewport units per second) the content stops.
constexpr float MinGlideSpeed = 1;
// Position differences below this are rounding, not something to clamp.
constexpr float Tolerance = 0.001f;

// Takes the extremes of all four transformed corners, because under rotation or a negative scale
// any corner can become the lowest or highest.
Rect BoundsIn(const Node& node, const Affine& toSpace) {
  Rect r = node.LocalRect();
  Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  Vec2 lo = toSpace.Apply(corners[0]), hi = lo;
  for (Vec2 c : corners) {
    Vec2 p = toSpace.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Offset from the start along each axis: how far the content top sits above the viewport top,
// and how far the content's left edge sits left of the viewport's.
Vec2 OffsetOf(const Rect& content, const Rect& view) {
  // With y up, a view spanning 0..100 and a content spanning -150..150 give a vertical offset of
  // 50; RangeOf gives 200, so the normalized position is 1 - 50 / 200 = 0.75.
  return {view.x - content.x, content.Max().y - view.Max().y};
}

// Zero or negative along an axis where the content fits, so callers test for > 0 before dividing
// or scrolling.
Vec2 RangeOf(const Rect& content, const Rect& view) { return content.Size() - view.Size(); }

float UnscaledFrameSeconds() {
  GameTime* time = InstalledServices().time;
  return time ? time->UnscaledDeltaTime() : 0.0f;
}

}  // namespace

Node* ScrollView::Viewport() const {
  Node* viewport = viewport_.Get();
  return viewport ? viewport : GetNode();
}

void ScrollView::SetViewport(Node* viewport) {
  viewport_.Set(viewport);
  if (viewport && !viewport->GetComponent<RectMask>()) viewport->AddComponent<RectMask>();
}

// The fallback is looked up on every call, so it also takes over when a linked content node has
// been destroyed.
Node* ScrollView::Content() const {
  if (Node* content = content_.Get()) return content;
  Node* viewport = Viewport();
  return viewport ? viewport->GetChild(0) : nullptr;
}

void ScrollView::SetDecelerationRate(float rate) { decelerationRate_ = std::clamp(rate, 0.0f, 1.0f); }

bool ScrollView::Measure(Rect& content, Rect& view) const {
  Node* viewport = Viewport();
  Node* node = Content();
  if (!viewport || !node) return false;
  view = viewport->LocalRect();
  content = BoundsIn(*node, viewport->WorldToLocal() * node->LocalToWorld());
  return true;
}

void ScrollView::MoveContent(Vec2 delta) {
  Node* viewport = Viewport();
  Node* content = Content();
  if (!viewport || !content || !content->Parent()) return;
  // The shift goes through world space into the space of the content's parent, where anchored
  // positions live. ApplyVector is used because a shift must not pick up the nodes' translations.
  Vec2 world = viewport->LocalToWorld().ApplyVector(delta);
  Vec2 local = content->Parent()->WorldToLocal().ApplyVector(world);
  content->SetAnchoredPosition(content->AnchoredPosition() + local);
}

// An offset of 230 over a range of 200 has the target 200, so vertically the move is -30 and the
// content comes down by 30.
Vec2 ScrollView::Clamp() {
  Rect content, view;
  if (!Measure(content, view)) return {};
  Vec2 offset = OffsetOf(content, view), range = RangeOf(content, view);
  auto target = [](float value, float limit) { return limit > 0 ? std::clamp(value, 0.0f, limit) : 0.0f; };
  Vec2 move;
  if (horizontal_) move.x = offset.x - target(offset.x, range.x);  // content right lowers the offset
  if (vertical_) move.y = target(offset.y, range.y) - offset.y;    // content up raises it
  if (std::abs(move.x) < Tolerance) move.x = 0;
  if (std::abs(move.y) < Tolerance) move.y = 0;
  if (move.x != 0 || move.y != 0) MoveContent(move);
  return {move.x != 0 ? 1.0f : 0.0f, move.y != 0 ? 1.0f : 0.0f};
}

bool ScrollView::ScrollBy(Vec2 delta) {
  if (!horizontal_) delta.x = 0;
  if (!vertical_) delta.y = 0;
  StopMovement();
  // Compared after Clamp, so a push against an end, or along an axis with no range, reports no
  // movement.
  const Vec2 before = NormalizedPosition();
  MoveContent(delta);
  Clamp();
  // Forgets the old position so that this jump is not measured as drag speed by the next
  // LateUpdate.
  hasLastPosition_ = false;
  return NormalizedPosition() != before;
}

Vec2 ScrollView::NormalizedPosition() const {
  Rect content, view;
  if (!Measure(content, view)) return {0, 1};
  Vec2 offset = OffsetOf(content, view), range = RangeOf(content, view);
  return {range.x > 0 ? offset.x / range.x : 0.0f, range.y > 0 ? 1 - offset.y / range.y : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  // The range depends on the content's size, so a pending layout has to be applied before Measure.
  if (Node* content = Content()) RebuildLayout(*content);
  Rect content, view;
  if (!Measure(content, view)) return;
  Vec2 offset = OffsetOf(content, view), range = RangeOf(content, view);
  Vec2 move;
  if (range.x > 0) move.x = offset.x - std::clamp(position.x, 0.0f, 1.0f) * range.x;
  if (range.y > 0) move.y = (1 - std::clamp(position.y, 0.0f, 1.0f)) * range.y - offset.y;
  MoveContent(move);
  StopMovement();
  hasLastPosition_ = false;
}

// Feeds the other axis its own current value, since the shared setter positions both.
void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

Vec2 ScrollView::ToViewport(Vec2 worldPoint) const {
  Node* viewport = Viewport();
  return viewport ? viewport->WorldToLocal().Apply(worldPoint) : worldPoint;
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  StopMovement();
  // From the press, not from where the threshold was crossed: the content keeps to the finger.
  dragStartPointer_ = ToViewport(e.pressPosition);
  dragMoved_ = {};
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_) return;
  Vec2 moved = ToViewport(e.position) - dragStartPointer_;
  if (!horizontal_) moved.x = 0;
  if (!vertical_) moved.y = 0;
  // Increments of the finger's way, so after pushing against an end the content answers the
  // very first movement back.
  MoveContent(moved - dragMoved_);
  // Stores the finger's whole travel, including what Clamp takes back. If the finger goes 40 units
  // past an end and returns to 38, the next increment is -2 and takes effect at once.
  dragMoved_ = moved;
  Clamp();
}

void ScrollView::Awake() {
  content_.Link();
  viewport_.Link();
  Node* viewport = Viewport();
  if (viewport && !viewport->GetComponent<RectMask>()) viewport->AddComponent<RectMask>();
}

void ScrollView::OnDisable() {
  // A drag cut off by disabling may get no end event here, so its state is dropped along with the
  // speed.
  dragging_ = false;
  StopMovement();
  hasLastPosition_ = false;
}

void ScrollView::LateUpdate() {
  float dt = UnscaledFrameSeconds();
  Rect content, view;
  if (!Measure(content, view)) return;
  Vec2 position = content.Min();
  // A frame without elapsed time leaves the speed alone and avoids dividing by zero, but the
  // content is still clamped below.
  if (dt > 0) {
    // The blend weight is dt * 10, capped at 1: a frame of 0.02 s moves the speed a fifth of the
    // way to the newly measured one.
    if (dragging_) {
      // Smoothed, so one uneven frame at release does not fling the list.
      if (hasLastPosition_) velocity_ = Lerp(velocity_, (position - lastContentPosition_) / dt, std::min(1.0f, dt * 10));
    } else if (inertia_ && (velocity_.x != 0 || velocity_.y != 0)) {
      MoveContent(velocity_ * dt);
      // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
      // 1000 falls to 135 after one second, however many frames that took. A rate of 0 ends the
      // glide after one step.
      velocity_ = velocity_ * std::pow(decelerationRate_, dt);
      if (velocity_.Length() < MinGlideSpeed) velocity_ = {};
    } else {
      // With inertia off, this discards the speed gathered during the drag.
      velocity_ = {};
    }
  }
  // An axis that had to be pulled back loses its speed, so a glide ends at the edge while the
  // other axis runs on.
  Vec2 clamped = Clamp();
  if (clamped.x != 0) velocity_.x = 0;
  if (clamped.y != 0) velocity_.y = 0;
  // Measured again after gliding and clamping, so the next difference starts from where the
  // content really ended up.
  if (Measure(content, view)) lastContentPosition_ = content.Min();
  hasLastPosition_ = true;
}

void ScrollView::RemapReferences(const NodeRemap& remap) {
  content_.Remap(remap);
  viewport_.Remap(remap);
}

void ScrollView::Load(PropertyReader& reader) {
  reader.ReadNode("content", content_.bound);
  reader.ReadNode("viewport", viewport_.bound);
  reader.Read("horizontal", horizontal_);
  reader.Read("vertical", vertical_);
  reader.Read("inertia", inertia_);
  float rate = decelerationRate_;
  reader.Read("decelerationRate", rate);
  // An out-of-range rate is reported first, then clamped by the setter, so pow never sees a
  // negative base.
  if (rate < 0 || rate > 1) reader.Error("decelerationRate", "must be 0..1");
  SetDecelerationRate(rate);
}

}  // namespace platform
