#include "platform/time/GameTime.h"

namespace platform {

int GameTime::BeginFrame(float unscaledSeconds) {
  if (unscaledSeconds < 0) unscaledSeconds = 0;
  unscaledDelta_ = unscaledSeconds;
  deltaTime_ = unscaledSeconds * timeScale_;
  unscaledTime_ += unscaledSeconds;
  time_ += deltaTime_;
  ++frameCount_;
  // Fixed steps follow scaled time, so physics stands still while the game is paused.
  // The accumulator is kept in double and compared with a small tolerance so that a frame
  // sequence of exact multiples (0.02 + 0.02) does not lose a step to rounding.
  fixedAccumulator_ += deltaTime_;
  int steps = 0;
  const double step = fixedDeltaTime_;
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    ++steps;
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  return steps;
}

}  // namespace platform
