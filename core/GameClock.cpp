#include "core/GameClock.h"

#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/time/GameTime.h"
#include "platform/time/WallClock.h"

#include <algorithm>
#include <cmath>

namespace {

// Unscaled seconds since the engine started; 0 where no engine runs (a lone test).
double RealSeconds() {
  const platform::GameTime* time = platform::InstalledServices().time;
  return time ? time->UnscaledTimeSinceStart() : 0.0;
}

// The years 1 to 9999 of the calendar, as Unix seconds: a stored time outside them is garbage.
constexpr std::int64_t FirstSecond = -62135596800;
constexpr std::int64_t LastSecond = 253402300799;

}  // namespace

double GameClock::NowSeconds() {
  const double wall = platform::Wall().Now();
  const double real = RealSeconds();
  if (!loaded_) {
    loaded_ = true;
    stored_ = PlayerPrefsUtils::GetLong(Key::LatestTimeSeen, 0);
    if (stored_ < FirstSecond || stored_ > LastSecond) {
      platform::LogError("preference {} holds {}, outside the calendar; counting from the clock",
                         Key::LatestTimeSeen, stored_);
      stored_ = 0;
    }
    latest_ = double(stored_);
    realAt_ = real;
    if (wall < latest_)
      platform::LogWarning(
          "the clock reads {:.0f}, {:.0f} s behind the latest time seen; counting from that time", wall,
          latest_ - wall);
  }
  // Only a clock gone back is replaced by real time: one that stands still (a test's) is not.
  latest_ = wall < latest_ ? std::max(wall, latest_ + std::max(0.0, real - realAt_)) : wall;
  realAt_ = real;
  return latest_;
}

void GameClock::Remember() {
  // Whole seconds taken down, so a restart never finds the clock behind a time it never showed.
  const auto now = std::int64_t(std::floor(NowSeconds()));
  if (now == stored_) return;
  stored_ = now;
  PlayerPrefsUtils::SetLong(Key::LatestTimeSeen, now);
}
