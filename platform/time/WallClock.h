#pragma once
// The calendar clock the game reads for expiries, days and time away (Unix time), kept apart
// from the game-time frame clock so tests and scripts can move it without waiting.

#include <optional>

namespace platform {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Seconds since 1970-01-01 00:00:00 UTC, fractional.
  virtual double Now() const = 0;
  // Called by the engine once per frame with the frame's real length; only a clock that counts
  // stepped frames instead of real time moves by it.
  virtual void FrameStepped(double seconds) {}
};

// The real clock, optionally shifted: the script command that jumps days ahead or back moves
// only what the game reads, the real clock keeps running underneath. Once frames run it is read
// at the start of each frame: everything in a frame sees one instant, and the many readers of a
// frame (expiries, the calendar day, the store's commit interval) cost one read of the system
// clock. Before the first frame each read asks the system. Main thread only.
class SystemWallClock final : public WallClock {
 public:
  double Now() const override;
  void FrameStepped(double seconds) override;
  // Adds to the shift (negative moves back); shifts accumulate.
  void Offset(double seconds) { offsetSeconds += seconds; }
  double OffsetSeconds() const { return offsetSeconds; }

 private:
  double offsetSeconds = 0.0;
  std::optional<double> frameStart;  // the system clock when the running frame began
};

// A clock that moves only when told to, for tests and scripted runs.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(double startSeconds = 0.0) : nowSeconds(startSeconds) {}
  double Now() const override { return nowSeconds; }
  void Set(double seconds) { nowSeconds = seconds; }
  // Negative moves back.
  void Advance(double seconds) { nowSeconds += seconds; }

 private:
  double nowSeconds;
};

// A clock that runs with the frames stepped rather than with real time, from a chosen start: a
// simulation that runs far faster than real time still sees a day pass with a day of frames,
// and two runs from the same start read the same times.
class SteppedWallClock final : public WallClock {
 public:
  explicit SteppedWallClock(double startSeconds) : nowSeconds(startSeconds) {}
  double Now() const override { return nowSeconds; }
  void FrameStepped(double seconds) override { nowSeconds += seconds; }

 private:
  double nowSeconds;
};

}  // namespace platform
