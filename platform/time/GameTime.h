#pragma once
// Game time: the frame's scaled and unscaled durations, the time scale and the fixed step.
// Scaled time stands still while the time scale is 0 (a rewarded video pauses the game that way).

namespace platform {

class GameTime {
 public:
  static constexpr float DefaultFixedDeltaTime = 0.02f;

  // Starts a frame of `unscaledSeconds` of real time; returns how many fixed steps fall due in it.
  int BeginFrame(float unscaledSeconds);

  float DeltaTime() const { return deltaTime_; }              // scaled frame time, seconds
  float UnscaledDeltaTime() const { return unscaledDelta_; }  // real frame time, seconds
  double TimeSinceStart() const { return time_; }             // scaled seconds since start
  double UnscaledTimeSinceStart() const { return unscaledTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  long long FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  // Negative scales are treated as 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }

 private:
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDelta_ = 0;
  float fixedDeltaTime_ = DefaultFixedDeltaTime;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedAccumulator_ = 0;
  long long frameCount_ = 0;
};

}  // namespace platform
