// The balance simulator through its command: a run is reproducible for its seed, and what it
// reports is what the game stored.

#include "app/Simulation.h"

#include "core/Key.h"
#include "platform/files/AtomicFile.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::testing::TempFolder;

// Splits at every comma and knows no quoting. An empty field at the very end is dropped, so "a,b,"
// gives two fields; the size check against the header would catch that.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// Skips newlines at the end, then takes what follows the newline before. For "h\n1\n2\n" the end
// is 4 and the newline before it is at 3, which leaves "2". Text without any newline is returned
// whole, and empty text gives an empty string because npos + 1 wraps to 0.
std::string LastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Runs a few minutes of a saving player into `folder`; returns the CSV.
std::string Simulate(const TempFolder& folder, const std::string& seed) {
  std::ostringstream out, err;
  const std::string csv = (folder / "series.csv").string();
  // 0.05 hours are 180 seconds of play, sampled every 30. EXPECT is used because ASSERT cannot be
  // used in a function that returns a value.
  EXPECT_EQ(RunSimulation({"--hours", "0.05", "--strategy", "best", "--seed", seed, "--sample", "30", "--csv", csv,
                           "--milestones", (folder / "milestones.md").string(), "--data-dir",
                           (folder / "data").string()},
                          out, err),
            0)
      << err.str();
  // A missing CSV becomes an empty string, so callers check for that first: two failed runs would
  // otherwise compare as equal.
  return platform::ReadFile(csv).value_or("");
}

TEST(Simulation, ARunIsReproducibleForItsSeedAndReportsWhatTheGameStored) {
  TempFolder first, second;
  const std::string series = Simulate(first, "7");
  ASSERT_FALSE(series.empty());
  // The second run has its own folder, so it starts afresh instead of from the store the first one
  // left.
  EXPECT_EQ(Simulate(second, "7"), series);

  const std::vector<std::string> header = Fields(series.substr(0, series.find('\n')));
  const std::vector<std::string> last = Fields(LastLine(series));
  // The lookup below uses the header's index on the last row, so both must have the same number of
  // fields.
  ASSERT_EQ(last.size(), header.size());
  auto column = [&](const char* name) {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return last[i];
    // An unknown column fails the test but still returns a value, so the remaining comparisons go
    // on.
    ADD_FAILURE() << "no column " << name;
    return std::string();
  };
  platform::SqlitePrefsStore stored(first / "data");
  // Gold is stored as text and compared as text, so no digits are lost in a conversion. The levels
  // are integers and read as 1 if the run never stored them.
  EXPECT_EQ(stored.GetString(Key::GoldNum), column("gold"));
  EXPECT_EQ(std::to_string(stored.GetInt(Key::GameLevel, 1)), column("player_level"));
  EXPECT_EQ(std::to_string(stored.GetInt(Key::FactoryLevel, 1)), column("factory_level"));
  EXPECT_GT(std::stoi(column("purchases")), 0) << "a saving player buys something in three minutes";
  EXPECT_NE(platform::ReadFile(first / "milestones.md").value_or("").find("| player level |"), std::string::npos);
}

TEST(Simulation, ARunPlayedInSpansIsTheRunPlayedThrough) {
  // The benchmark times a run in spans of play; the spans must not change the game.
  TempFolder folder;
  const std::string through = Simulate(folder, "3");
  ASSERT_FALSE(through.empty());

  SimulationOptions options;
  // No strategy is given here, while Simulate() asks for "best", so the equality at the end also
  // depends on the default playing the same way.
  std::optional<std::string> wrong = ParseSimulationOptions({"--hours", "0.05", "--seed", "3", "--sample", "30"}, options);
  ASSERT_FALSE(wrong) << *wrong;
  std::string error;
  std::unique_ptr<Simulation> simulation = Simulation::Start(options, error);
  ASSERT_TRUE(simulation) << error;
  // Spans that end between looks and between samples; the last one asks for more than the run has.
  for (double until = 7.3; until < 200; until += 7.3) {
    ASSERT_TRUE(simulation->PlayUntil(until, error)) << error;
    // The run is 180 seconds long. The 24th span ends at 175.2 and the 25th asks for 182.5, so
    // from there on reaching 180 is enough.
    ASSERT_GE(simulation->Played(), std::min(until, 180.0));
  }
  // Ends the run before its samples are read, so that they can be compared with the CSV of a
  // completed run.
  simulation->Finish();
  std::ostringstream spans;
  WriteBalanceCsv(simulation->Samples(), spans);
  EXPECT_EQ(spans.str(), through);
}

TEST(Simulation, ABadCommandLineIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* messagePart;
  };
  // The two bad hour values lie on either side of the accepted range, and the last two cases have
  // an option whose value is incomplete or absent.
  const Case cases[] = {
      {"unknown option", {"--fast"}, "unknown option '--fast'"},
      {"no hours", {"--hours", "0"}, "--hours needs"},
      {"too many hours", {"--hours", "5000"}, "--hours needs"},
      {"unknown strategy", {"--strategy", "random"}, "--strategy needs"},
      {"away without its length", {"--away", "1"}, "--away needs AT:FOR"},
      {"csv without a path", {"--csv"}, "--csv needs a path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    // A refused command line exits with 2, unlike the 0 of a completed run, and the reason goes to
    // the error stream.
    EXPECT_EQ(RunSimulation(c.args, out, err), 2);
    EXPECT_NE(err.str().find(c.messagePart), std::string::npos) << err.str();
  }
}

}  // namespace
