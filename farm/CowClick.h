#pragma once
// The tap area of a species row. A press released within TapThreshold canvas units of where it
// began is a tap (farther is a drag or a scroll and does nothing): it gives press feedback,
// counts a cow tap for the tasks, pops a bubble where the finger lifted, makes the row's tubes
// shine and adds TapBonus seconds to the timer of every cow in the row's slots.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class CowClick : public platform::ComponentOf<CowClick> {
 public:
  static constexpr float TapThreshold = 10.0f;
  static constexpr float TapBonus = 0.5f;
  static constexpr float BubbleSeconds = 0.35f;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnPointerUp(const platform::PointerEvent& event) override;

 private:
  void Tap(platform::Vec2 position);

  platform::Vec2 dowPos;
};
