#pragma once
// The swipe area over the factory: a press arms it, and the first drag of more than
// SwipeDistance canvas units to the right since the press starts one speed-up burst of the
// factory on the root object. A press fires at most one burst; moving left never fires.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class SpeedUpTouch : public platform::ComponentOf<SpeedUpTouch> {
 public:
  // Rightward movement (canvas units) a swipe must exceed.
  static constexpr float SwipeDistance = 100.0f;

  // Both: presses come through the pointer route, drags through the drag route.
  bool HandlesPointer() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const platform::PointerEvent& event) override;
  void OnDrag(const platform::PointerEvent& event) override;

 private:
  platform::Vec2 downPos;
  bool isCanMove = false;
};
