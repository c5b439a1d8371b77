#include "core/GameClock.h"

#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Services.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/time/GameTime.h"
#include "platform/time/WallClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double Start = 1767225600.0;  // 2026-01-01 00:00 UTC
constexpr double Day = 86400.0;

// One game run after another on the same store; real time passes only through frames.
class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services services;
    services.wallClock = &wall;
    services.time = &time;
    services.prefs = &prefs;
    previous = platform::InstallServices(services);
    Restart();
  }
  void TearDown() override { platform::InstallServices(previous); }

  // A new run: a fresh clock and engine time, the store kept.
  void Restart() {
    time = platform::GameTime();
    clock = std::make_unique<GameClock>();
    clock->Remember();
  }
  // `seconds` of play; the wall clock moves with it unless it is told not to.
  void Play(double seconds, bool wallMoves = true) {
    for (double left = seconds; left > 0; left -= 1) {
      time.BeginFrame(1);
      if (wallMoves) wall.Advance(1);
      clock->Remember();
    }
  }
  double Now() { return clock->NowSeconds(); }

  platform::ManualWallClock wall{Start};
  platform::GameTime time;
  platform::MemoryPrefsStore prefs;
  std::unique_ptr<GameClock> clock;
  platform::Services previous;
};

TEST_F(GameClockTest, FollowsAClockThatRunsOrIsMovedForward) {
  Play(10);
  EXPECT_EQ(Now(), Start + 10);
  wall.Advance(3 * 3600);
  EXPECT_EQ(Now(), Start + 10 + 3 * 3600) << "moving the clock forward is the player's business";
  Restart();
  wall.Advance(Day);
  EXPECT_EQ(Now(), Start + 10 + 3 * 3600 + Day)
      << "time closed counts once the clock is past the latest seen";
}

// Each case moves the clock while the game runs (or between runs) and checks what the game clock
// reads after a restart with the clock put right again: never more than the real time played.
struct BackCase {
  std::string name;
  bool restartWhileBack;
  double playedWhileBack;
};

class ClockSetBackTest : public GameClockTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ClockSetBackTest, NeverGoesBackAndPaysNothingWhenRestored) {
  const BackCase& c = GetParam();
  Play(60);
  const double latest = Now();
  wall.Advance(-Day);
  if (c.restartWhileBack) Restart();
  EXPECT_EQ(Now(), latest) << "a clock set back is not followed";
  Play(c.playedWhileBack);
  EXPECT_NEAR(Now(), latest + c.playedWhileBack, 1) << "while it is behind, the game clock runs on real time";
  wall.Advance(Day);
  Restart();
  EXPECT_NEAR(Now(), latest + c.playedWhileBack, 1) << "restored, it has gained nothing";
  EXPECT_NEAR(double(PlayerPrefsUtils::GetLong(Key::LatestTimeSeen)), latest + c.playedWhileBack, 1);
}

INSTANTIATE_TEST_SUITE_P(Clock, ClockSetBackTest,
                         ::testing::Values(BackCase{"BackWhileRunning", false, 0},
                                           BackCase{"BackWhileClosed", true, 0},
                                           BackCase{"BackAndPlayedAnHour", false, 3600},
                                           BackCase{"BackClosedAndPlayedAnHour", true, 3600}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameClockTest, AfterAClockThatRanAheadIsCorrectedTheDayTurnsWithinADayOfPlay) {
  wall.Advance(365 * Day);
  Play(1);
  const double ahead = Now();
  wall.Advance(-365 * Day);
  Restart();
  EXPECT_EQ(Now(), ahead);
  Play(Day, true);
  EXPECT_NEAR(Now(), ahead + Day, 1);
}

TEST_F(GameClockTest, AClockThatStandsStillIsNotRunAhead) {
  Play(120, false);
  EXPECT_EQ(Now(), Start);
}

TEST_F(GameClockTest, AStoredTimeOutsideTheCalendarIsIgnored) {
  for (const char* text : {"99999999999999", "-99999999999999", "soon"}) {
    prefs.SetString(std::string(Key::LatestTimeSeen), text);
    Restart();
    EXPECT_EQ(Now(), Start) << text;
  }
}

}  // namespace
