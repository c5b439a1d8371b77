#pragma once
// A step of work done ahead of the frame that needs it (SdlDisplay::Prepare), bounded in time:
// once its deadline has passed, a cache asked for something it has not made yet leaves it for a
// later step, and the step ends unfinished. Outside a step nothing is ever left.

#include <chrono>
#include <optional>

namespace platform {

class PreparingStep {
 public:
  using Clock = std::chrono::steady_clock;

  void Begin(Clock::time_point deadline) {
    deadline_ = deadline;
    left_ = false;
  }
  // Ends the step; true when nothing was left for later.
  bool End() {
    deadline_.reset();
    return !left_;
  }
  bool Active() const { return deadline_.has_value(); }
  // True (and the work counted as left) when a step is under way and its time is up.
  bool Postpone() {
    if (deadline_ && (left_ || Clock::now() >= *deadline_)) left_ = true;
    return left_;
  }
  // Counts work as left for later (still under way elsewhere) while a step is under way.
  void Leave() {
    if (deadline_) left_ = true;
  }

 private:
  std::optional<Clock::time_point> deadline_;
  bool left_ = false;
};

}  // namespace platform
