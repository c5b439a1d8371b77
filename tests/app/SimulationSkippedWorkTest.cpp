// Headless play leaves animator poses unwritten until something looks at the nodes, and lets
// working cows sleep through the frames in which nothing happens to them; a run must come out
// byte for byte as one that writes every pose and steps every cow every frame, as a drawn run does.

#include "app/BalanceReport.h"
#include "app/Simulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>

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

// What headless play skips, and the option that makes a run do it every frame instead.
struct Skipping {
  const char* name;
  bool SimulationOptions::*everyFrame;
};
void PrintTo(const Skipping& s, std::ostream* os) {
  *os << s.name;
}

class SkippedWork : public ::testing::TestWithParam<std::tuple<PlayCase, Skipping>> {};

TEST_P(SkippedWork, ChangesNothingThePlayerGets) {
  const auto& [play, skipping] = GetParam();
  SimulationOptions options;
  options.strategy = play.strategy;
  options.hours = play.hours;
  options.seed = 11;
  options.sampleSeconds = 20;
  const std::string skipped = Series(options);
  options.*skipping.everyFrame = true;
  const std::string everyFrame = Series(options);
  ASSERT_NE(skipped.find('\n'), skipped.rfind('\n')) << "the run took samples";
  EXPECT_EQ(skipped, everyFrame);
}

// The engaged player taps through dialogs, videos and tasks (pulsing buttons, the guide hand),
// taps cows (their timers from outside), takes the speed buff and watches videos (the game
// pauses); the saving one scrolls the species list for the row it buys and buys upgrades that
// change milking times.
const PlayCase PlayCases[] = {
    {"Engaged", Strategy::Engaged, 0.25},
    {"Saving", Strategy::Best, 0.25},
};
const Skipping Skippings[] = {
    {"Poses", &SimulationOptions::posesEveryFrame},
    {"SleepingCows", &SimulationOptions::cowsEveryFrame},
};
INSTANTIATE_TEST_SUITE_P(Players, SkippedWork,
                         ::testing::Combine(::testing::ValuesIn(PlayCases), ::testing::ValuesIn(Skippings)),
                         [](const ::testing::TestParamInfo<SkippedWork::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
