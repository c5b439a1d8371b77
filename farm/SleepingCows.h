#pragma once
// Working cows that sleep through the frames in which nothing happens to them. A cow's frame is
// two float steps (its milking timer up, its time left to work down) and a look at whether either
// ran out; while the frame time and its species' milking time stay as they are, the frame in
// which one runs out is known in advance, so the cow plans it, leaves the frame passes until
// then (Component::SetFrameIdle) and, woken, takes the skipped steps in one go: the same float
// steps in the same order, so the yields, the departures and every random draw after them fall
// in the same frames as when it is stepped every frame.
//
// The manager runs BeginFrame first in each frame's update pass (before any cow): it wakes the
// cows whose planned frame came, and every cow whose plan no longer holds: the frame's time is
// not the one they planned with (a pause, a changed time scale, a window's uneven frames), or
// their species' milking time changed (a purchase, research, the speed buff starting or ending).
// A change of the roster within a frame wakes every sleeper at once (WakeAll). Cows plan only
// while frames keep one length (headless play); a window's frames step every cow. Main thread only.

#include <cstddef>
#include <functional>
#include <vector>

#include "farm/Cow.h"

class SleepingCows {
 public:
  // The longest sleep: a plan reaching further wakes at this many frames and plans again.
  static constexpr long long MaxFrames = 4096;
  // Seconds per milking cycle of a species this frame.
  using MilkingTimeOf = std::function<float(int species)>;

  SleepingCows() = default;
  // A copied manager starts with no sleepers of its own.
  SleepingCows(const SleepingCows&) : SleepingCows() {}
  SleepingCows& operator=(const SleepingCows&) = delete;
  // Cows that outlive it (a scene torn down) no longer look for it.
  ~SleepingCows();

  void BeginFrame(long long frame, float seconds, const MilkingTimeOf& milkingTime);
  void WakeAll();
  // Whether this frame's time equals the last frame's: only then do cows plan a sleep (a window's
  // frames differ a little every frame, and a plan would not last one).
  bool Steady() const { return steady_; }
  // `cow` skips the frames before `wakeFrame` (at most MaxFrames on), planned with frame time
  // `seconds` and its species' milking time `milkingTime`.
  void Add(Cow& cow, long long wakeFrame, int species, float seconds, float milkingTime);
  // `cow` sleeps no more (woken, gone, or changed from outside).
  void Remove(Cow& cow);

 private:
  struct Species {
    std::vector<Cow*> sleepers;
    float milkingTime = 0;  // the one they planned with
  };
  void WakeSpecies(Species& species);
  static void Wake(Cow& cow);
  static void TakeOut(std::vector<Cow*>& list, int& slot, int Cow::Sleep::*slotOfMoved);

  // By wake frame, modulo MaxFrames.
  std::vector<std::vector<Cow*>> dueIn_ = std::vector<std::vector<Cow*>>(MaxFrames);
  std::vector<Species> species_;
  float seconds_ = 0;  // the frame time every sleeper planned with
  float lastSeconds_ = -1;
  bool steady_ = false;
  std::size_t count_ = 0;
};
