#pragma once
// Fits the interface to the screen's shape when created and whenever that shape changes (a
// window resized or turned fullscreen): screens narrower than 9:16 keep the reference width
// (everything fits across), wider ones keep the reference height.
//
// Needs a CanvasScaler on the same node (logged and left alone without one).

#include "platform/scene/Component.h"

namespace platform {
class CanvasScaler;
}

class Adaptive : public platform::ComponentOf<Adaptive> {
 public:
  // Width / height of a 9:16 screen.
  static constexpr float NarrowestMatchedHeight = 0.5625f;

  void Awake() override;
  void Update() override;
  void UiAdaptive();
  // 0 (match the width) below 9:16, else 1 (match the height).
  static float MatchFor(platform::Vec2 screen);

 private:
  platform::CanvasScaler* uiCanvas = nullptr;
  platform::Vec2 fittedScreen_;
};
