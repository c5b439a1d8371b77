/*
 * Checks the easing curves as plain functions from progress to eased value. One table pins points
 * inside the range to six decimals, and a second suite checks the two ends and the clamping for
 * the same five curves.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace platform {

// Failures name the curve; found by argument lookup, so it stays in the curve's namespace.
static void PrintTo(Ease ease, std::ostream* os) {
  // Indexed by the enum's numeric value, so the order must match Ease, and a new curve needs its
  // name here before it is printed.
  constexpr const char* Names[] = {"Linear", "InSine", "OutSine", "OutBack", "OutQuad"};
  *os << Names[static_cast<int>(ease)];
}

namespace {

struct EasePoint {
  Ease ease;
  double t;
  double expected;
};
void PrintTo(const EasePoint& p, std::ostream* os) { *os << ::testing::PrintToString(p.ease) << " at " << p.t; }

class EaseValueTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValueTest, MapsProgress) {
  const EasePoint p = GetParam();
  EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-6);
}

// OutQuad at 0.25 is 1 - 0.75² = 0.4375. OutBack passes 1 on its way (1.0876975 at 0.5), so
// results must not be clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValueTest,
    ::testing::Values(EasePoint{Ease::Linear, 0.25, 0.25}, EasePoint{Ease::Linear, 0.75, 0.75},
                      EasePoint{Ease::InSine, 0.25, 0.0761205}, EasePoint{Ease::InSine, 0.5, 0.2928932},
                      EasePoint{Ease::OutSine, 0.25, 0.3826834}, EasePoint{Ease::OutSine, 0.5, 0.7071068},
                      EasePoint{Ease::OutBack, 0.25, 0.8174097}, EasePoint{Ease::OutBack, 0.5, 1.0876975},
                      EasePoint{Ease::OutBack, 0.75, 1.0641366}, EasePoint{Ease::OutQuad, 0.25, 0.4375},
                      EasePoint{Ease::OutQuad, 0.5, 0.75}, EasePoint{Ease::OutQuad, 0.75, 0.9375}));

class EaseEndsTest : public ::testing::TestWithParam<Ease> {};

// The ends are compared exactly, without tolerance, so a finished tween lands on its target.
TEST_P(EaseEndsTest, StartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
  EXPECT_EQ(EaseValue(GetParam(), 0), 0);
  EXPECT_EQ(EaseValue(GetParam(), 1), 1);
  EXPECT_EQ(EaseValue(GetParam(), -0.5), 0);
  EXPECT_EQ(EaseValue(GetParam(), 1.5), 1);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseEndsTest,
                         ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::OutBack,
                                           Ease::OutQuad),
                         [](const ::testing::TestParamInfo<Ease>& info) { return ::testing::PrintToString(info.param); });

}  // namespace
}  // namespace platform
