#pragma once
// A shine band that sweeps once across the Graphic of its node: Play moves the band from 0 to 1
// over `duration` seconds of game time, then removes it. The graphic draws the band
// (Graphic::SetShine); this component only moves it.
//
// Properties (scene content):
//   duration   seconds of one sweep, default 1

#include "platform/scene/Component.h"

namespace platform {

class Graphic;

class ShineEffect : public ComponentOf<ShineEffect> {
 public:
  // Between sweeps it has nothing to do in the frame.
  ShineEffect() { SetFrameIdle(true); }

  // Starts a sweep from the start (also when one is running).
  void Play();
  // Removes the band at once.
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Band position 0..1 while playing, −1 when there is none.
  float Position() const { return playing_ ? float(elapsed_ / duration_) : -1.0f; }

  float Duration() const { return duration_; }
  // Non-positive durations are taken as 0.01 s.
  void SetDuration(float seconds) { duration_ = seconds > 0.01f ? seconds : 0.01f; }

  void Update() override;
  void OnDisable() override;
  void Load(PropertyReader& reader) override;

 private:
  Graphic* Target() const;

  float duration_ = 1;
  double elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace platform
