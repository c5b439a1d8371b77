#pragma once
// A window (the viewport) onto a larger content node that the player drags to scroll. The
// content stays clamped: it never leaves a gap at either end, and a content no larger than the
// viewport along an axis sits at its start there (top, left). The viewport clips what it shows
// and the rays that reach into it (a RectMask is added to it when it has none).
// After a drag the content may glide on (inertia), slowing down in unscaled time, so it keeps
// working while the game is paused. A press stops the glide.
//
// Normalized position: per axis 0..1 over the scrollable range; vertical 1 = top, 0 = bottom;
// horizontal 0 = left, 1 = right. Along an axis with nothing to scroll it reads 1 (vertical)
// and 0 (horizontal), and setting it does nothing.
//
// Properties:
//   content           node of the scrolled content; default the viewport's first child
//   viewport          node of the window; default the scroll view's own node
//   horizontal        bool; default false
//   vertical          bool; default true
//   inertia           bool; default true
//   decelerationRate  share of the glide speed kept after one second, 0..1; default 0.135

#include "platform/scene/Component.h"
#include "platform/ui/NodeRef.h"

namespace platform {

class ScrollView : public ComponentOf<ScrollView> {
 public:
  Node* Content() const;
  void SetContent(Node* content) { content_.Set(content); }
  Node* Viewport() const;
  void SetViewport(Node* viewport);

  bool Horizontal() const { return horizontal_; }
  bool Vertical() const { return vertical_; }
  void SetAxes(bool horizontal, bool vertical) { horizontal_ = horizontal, vertical_ = vertical; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool inertia) { inertia_ = inertia; }
  float DecelerationRate() const { return decelerationRate_; }
  // Clamped to 0..1.
  void SetDecelerationRate(float rate);

  Vec2 NormalizedPosition() const;
  // Lays the content out first (so a freshly filled list scrolls right), moves it, then stops
  // any glide. Values are clamped to 0..1.
  void SetNormalizedPosition(Vec2 position);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  // Moves the content by `delta` viewport units (x right, y up) along the axes it scrolls, kept
  // in range, and stops any glide: the mouse wheel and touchpad. Returns whether it moved.
  bool ScrollBy(Vec2 delta);
  // Glide speed in viewport units per second.
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  bool HandlesPointer() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { StopMovement(); }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent&) override { dragging_ = false; }

  void Awake() override;
  void OnDisable() override;
  // Tracks the drag speed, glides, and re-clamps (content that shrank).
  void LateUpdate() override;
  void RemapReferences(const NodeRemap& remap) override;
  void Load(PropertyReader& reader) override;

 private:
  // The content's and the viewport's rectangles in viewport space; false without both nodes.
  bool Measure(Rect& content, Rect& view) const;
  // Moves the content by `delta` viewport units (x right, y up).
  void MoveContent(Vec2 delta);
  // Pulls the content back into range; returns per axis 1 when it had to move, else 0.
  Vec2 Clamp();
  Vec2 ToViewport(Vec2 worldPoint) const;

  NodeRef content_;
  NodeRef viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  bool dragging_ = false;
  Vec2 dragStartPointer_;  // viewport space
  Vec2 dragMoved_;         // viewport units moved so far by this drag
  Vec2 velocity_;          // viewport units per second
  Vec2 lastContentPosition_;  // viewport space, at the previous LateUpdate
  bool hasLastPosition_ = false;
};

}  // namespace platform
