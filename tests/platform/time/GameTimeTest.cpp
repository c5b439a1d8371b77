/*
 * Checks how GameTime turns real frame lengths in seconds into fixed steps of 0.02 seconds and
 * into two clocks, one scaled and one real. BeginFrame scales the frame, returns the steps that
 * fell due and carries the remainder into the next frame. The time scale therefore has to be set
 * before the frames it should affect.
 */
#include "platform/time/GameTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct FixedStepCase {
  const char* name;
  std::vector<float> frames;
  float timeScale;
  int expectedSteps;
};
void PrintTo(const FixedStepCase& c, std::ostream* os) { *os << c.name; }

class FixedStepTest : public testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, CountsTheStepsThatFellDue) {
  const FixedStepCase& c = GetParam();
  GameTime time;
  time.SetTimeScale(c.timeScale);
  int steps = 0;
  for (float frame : c.frames) steps += time.BeginFrame(frame);
  EXPECT_EQ(steps, c.expectedSteps);
}

// Four frames of 0.015 make 0.06 seconds, so 3 steps. Sixty frames of 1/60 must give 50 although
// their float sum is not exact.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    testing::Values(FixedStepCase{"SixtyHertzSecond", std::vector<float>(60, 1.0f / 60), 1, 50},
                    FixedStepCase{"ExactMultiplesLoseNothing", {0.02f, 0.02f, 0.02f, 0.04f}, 1, 5},
                    FixedStepCase{"ShortFramesAccumulate", {0.015f, 0.015f, 0.015f, 0.015f}, 1, 3},
                    FixedStepCase{"OneLongFrameCatchesUp", {0.1f}, 1, 5},
                    FixedStepCase{"PausedGameHasNoSteps", {0.5f, 0.5f}, 0, 0},
                    FixedStepCase{"HalfSpeedHalvesSteps", std::vector<float>(60, 1.0f / 60), 0.5f, 25},
                    FixedStepCase{"NegativeFrameCountsAsNone", {-1.0f, 0.02f}, 1, 1}),
    [](const testing::TestParamInfo<FixedStepCase>& info) { return info.param.name; });

TEST(GameTimeTest, ScaledTimeStandsStillWhilePausedButRealTimeRuns) {
  GameTime time;
  time.BeginFrame(0.25f);
  time.SetTimeScale(0);
  time.BeginFrame(0.5f);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.25);
  EXPECT_DOUBLE_EQ(time.UnscaledTimeSinceStart(), 0.75);
  EXPECT_EQ(time.FrameCount(), 2);
}

TEST(GameTimeTest, NegativeTimeScaleIsTakenAsPause) {
  GameTime time;
  time.SetTimeScale(-2);
  // Clamped to zero rather than kept, so a whole second yields no steps where normal speed would
  // give 50.
  EXPECT_EQ(time.TimeScale(), 0);
  EXPECT_EQ(time.BeginFrame(1), 0);
}

}  // namespace
}  // namespace platform
