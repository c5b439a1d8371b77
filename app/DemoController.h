#pragma once
// The engine's own show scene (assets/scenes/Demo.json): a cow that strolls to and fro under a
// looping tween and a button that counts its taps. It proves the window, text, art, tweens and
// input end to end before the game's scenes exist.

#include "platform/scene/Component.h"

class DemoController : public platform::ComponentOf<DemoController> {
 public:
  static DemoController* instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Bound to the scene's "Demo.Tap".
  void Tap();
  int Taps() const { return taps_; }

 private:
  void ShowTaps();
  int taps_ = 0;
};
