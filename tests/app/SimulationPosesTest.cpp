// Headless play leaves animator poses unwritten until something looks at the nodes, and lets
// working cows sleep through the frames in which nothing happens to them; a run must come out
// byte for byte as one that writes every pose and steps every cow every frame, as a drawn run does.

#include "app/BalanceReport.h"
#include "app/Simulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

std::string Series(SimulationOptions options) {
  std::string error;
  std::unique_ptr<Simulation> simulation = Simulation::Start(options, error);
  EXPECT_TRUE(simulation) << error;
  if (!simulation) return "";
  EXPECT_TRUE(simulation->PlayUntil(options.hours * 3600, error)) << error;
  simulation->Finish();
  std::ostringstream csv;
  WriteBalanceCsv(simulation->Samples(), csv);
  return csv.str();
}

struct PlayCase {
  const char* name;
  Strategy strategy;
  double hours;
};
void PrintTo(const PlayCase& c, std::ostream* os) {
  *os << c.name;
}

class SkippedPoses : public ::testing::TestWithParam<PlayCase> {};

TEST_P(SkippedPoses, ChangeNothingThePlayerGets) {
  SimulationOptions options;
  options.strategy = GetParam().strategy;
  options.hours = GetParam().hours;
  options.seed = 11;
  options.sampleSeconds = 20;
  const std::string skipped = Series(options);
  options.posesEveryFrame = true;
  const std::string written = Series(options);
  ASSERT_NE(skipped.find('\n'), skipped.rfind('\n')) << "the run took samples";
  EXPECT_EQ(skipped, written);
}

class SleepingCows : public ::testing::TestWithParam<PlayCase> {};

TEST_P(SleepingCows, ChangeNothingThePlayerGets) {
  SimulationOptions options;
  options.strategy = GetParam().strategy;
  options.hours = GetParam().hours;
  options.seed = 12;
  options.sampleSeconds = 20;
  const std::string sleeping = Series(options);
  options.cowsEveryFrame = true;
  const std::string stepped = Series(options);
  ASSERT_NE(sleeping.find('\n'), sleeping.rfind('\n')) << "the run took samples";
  EXPECT_EQ(sleeping, stepped);
}

// The engaged player taps through dialogs, videos and tasks (pulsing buttons, the guide hand);
// the saving one scrolls the species list for the row it buys.
const PlayCase PlayCases[] = {
    {"Engaged", Strategy::Engaged, 0.25},
    {"Saving", Strategy::Best, 0.25},
};
INSTANTIATE_TEST_SUITE_P(Players, SkippedPoses, ::testing::ValuesIn(PlayCases),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return info.param.name; });
// The engaged player also taps cows (their timers from outside), takes the speed buff and
// watches videos (the game pauses); the saving one buys upgrades that change milking times.
INSTANTIATE_TEST_SUITE_P(Players, SleepingCows, ::testing::ValuesIn(PlayCases),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return info.param.name; });

}  // namespace
