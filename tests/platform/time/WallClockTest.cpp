/*
 * Checks two wall clocks: one that holds whatever number it is given, and one that follows the
 * system clock plus an adjustable offset. No fixed value can be expected of the second, so its
 * readings are bracketed: system time is taken just before and just after, and the clock must lie
 * between. The last test steps frames by hand, since a stepped clock holds one instant until the
 * next step.
 */
#include "platform/time/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

double SystemSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(ManualWallClockTest, MovesOnlyWhenToldBothWays) {
  // The fractions here are halves and quarters, which a double holds exactly, so exact equality is
  // fair.
  ManualWallClock clock(1700000000.0);
  EXPECT_EQ(clock.Now(), 1700000000.0);
  clock.Advance(86400.5);
  EXPECT_EQ(clock.Now(), 1700086400.5);
  clock.Advance(-3600.0);
  EXPECT_EQ(clock.Now(), 1700082800.5);
  clock.Set(42.25);
  EXPECT_EQ(clock.Now(), 42.25);
  EXPECT_EQ(ManualWallClock().Now(), 0.0);
}

TEST(SystemWallClockTest, ReadsUnixTimeWithFractions) {
  const SystemWallClock clock;
  const double before = SystemSeconds();
  const double now = clock.Now();
  const double after = SystemSeconds();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  EXPECT_GT(now, 1577836800.0);  // 2020-01-01: guards against a clock counted from another epoch
}

TEST(SystemWallClockTest, OffsetsAddUpAndShiftWhatIsRead) {
  SystemWallClock clock;
  clock.Offset(2 * 86400.0);
  clock.Offset(-3600.0);
  EXPECT_EQ(clock.OffsetSeconds(), 2 * 86400.0 - 3600.0);

  const double before = SystemSeconds();
  const double now = clock.Now();
  const double after = SystemSeconds();
  EXPECT_LE(before + clock.OffsetSeconds(), now);
  EXPECT_LE(now, after + clock.OffsetSeconds());

  clock.Offset(-clock.OffsetSeconds());
  EXPECT_EQ(clock.OffsetSeconds(), 0.0);
}

TEST(SystemWallClockTest, AFrameReadsOneInstantAndTheNextFrameReadsAgain) {
  SystemWallClock clock;
  clock.FrameStepped(1.0 / 60);
  const double first = clock.Now();
  // Without this wait the equality below could hold merely because no time had passed.
  while (SystemSeconds() <= first) {
    // until the system clock has moved on
  }
  EXPECT_EQ(clock.Now(), first) << "the same frame";
  clock.Offset(3600);
  EXPECT_EQ(clock.Now(), first + 3600) << "a shift shows at once";
  clock.Offset(-3600);
  const double before = SystemSeconds();
  clock.FrameStepped(1.0 / 60);
  const double next = clock.Now();
  EXPECT_LE(before, next);
  EXPECT_LE(next, SystemSeconds());
  // Strictly greater, because the loop above already ran past the held instant.
  EXPECT_GT(next, first);
}

}  // namespace
}  // namespace platform
