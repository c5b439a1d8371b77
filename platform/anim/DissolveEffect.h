#pragma once
// Dissolves the Graphic of its node once: Play raises the dissolve amount from 0 (whole) to 1
// (gone) over `duration` seconds of game time, then calls the play's callback. A finished
// dissolve holds at 1 until it is played again or stopped. The graphic draws the effect
// (Graphic::SetDissolve); this component only drives the amount.
//
// Properties (scene content):
//   duration   seconds of the dissolve, default 1

#include "platform/anim/CodeCallback.h"
#include "platform/scene/Component.h"


namespace platform {

class Graphic;

class DissolveEffect : public ComponentOf<DissolveEffect> {
 public:
  // Starts from whole (also when a dissolve is running, whose callback is then dropped);
  // `onComplete` runs once the graphic is gone.
  void Play(SmallCallback onComplete = {});
  // Makes the graphic whole again at once; the running play's callback is dropped.
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Dissolve amount 0..1 as last applied.
  float Amount() const { return amount_; }

  float Duration() const { return duration_; }
  // Non-positive durations are taken as 0.01 s.
  void SetDuration(float seconds) { duration_ = seconds > 0.01f ? seconds : 0.01f; }

  void Update() override;
  // A dissolve cut short by deactivation is stopped (whole again, no callback).
  void OnDisable() override;
  void Load(PropertyReader& reader) override;

 private:
  void Apply(float amount);

  float duration_ = 1;
  double elapsed_ = 0;
  float amount_ = 0;
  bool playing_ = false;
  CodeCallback onComplete_;
};

}  // namespace platform
