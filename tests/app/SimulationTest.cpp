// The balance simulator through its command: a run is reproducible for its seed, and what it
// reports is what the game stored.

#include "app/Simulation.h"

#include "app/BalanceReport.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "platform/core/Assets.h"
#include "platform/files/AtomicFile.h"
#include "platform/scene/Node.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::testing::TempFolder;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

std::string LastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// A CSV as its header's names to each row's fields.
struct Series {
  explicit Series(const std::string& csv) {
    std::stringstream in(csv);
    std::string line;
    std::getline(in, line);
    header = Fields(line);
    while (std::getline(in, line))
      if (!line.empty()) rows.push_back(Fields(line));
  }
  double Number(size_t row, const std::string& name) const {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return std::stod(rows.at(row).at(i));
    ADD_FAILURE() << "no column " << name;
    return 0;
  }
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// Runs `pasture simulate ARGS` and returns its CSV, failing the test if it does not succeed.
std::string SimulateWith(std::vector<std::string> args, const TempFolder& folder,
                         std::string* errText = nullptr) {
  std::ostringstream out, err;
  const std::string csv = (folder / "series.csv").string();
  args.insert(args.end(), {"--csv", csv, "--data-dir", (folder / "data").string()});
  EXPECT_EQ(RunSimulation(args, out, err), 0) << err.str();
  if (errText) *errText = err.str();
  return platform::ReadFile(csv).value_or("");
}

// Runs a few minutes of a saving player into `folder`; returns the CSV.
std::string Simulate(const TempFolder& folder, const std::string& seed) {
  std::ostringstream out, err;
  const std::string csv = (folder / "series.csv").string();
  EXPECT_EQ(RunSimulation({"--hours", "0.05", "--strategy", "best", "--seed", seed, "--sample", "30", "--csv", csv,
                           "--milestones", (folder / "milestones.md").string(), "--data-dir",
                           (folder / "data").string()},
                          out, err),
            0)
      << err.str();
  return platform::ReadFile(csv).value_or("");
}

TEST(Simulation, ARunIsReproducibleForItsSeedAndReportsWhatTheGameStored) {
  TempFolder first, second;
  const std::string series = Simulate(first, "7");
  ASSERT_FALSE(series.empty());
  EXPECT_EQ(Simulate(second, "7"), series);

  const std::vector<std::string> header = Fields(series.substr(0, series.find('\n')));
  const std::vector<std::string> last = Fields(LastLine(series));
  ASSERT_EQ(last.size(), header.size());
  auto column = [&](const char* name) {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return last[i];
    ADD_FAILURE() << "no column " << name;
    return std::string();
  };
  platform::SqlitePrefsStore stored(first / "data");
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
  std::optional<std::string> wrong = ParseSimulationOptions({"--hours", "0.05", "--seed", "3", "--sample", "30"}, options);
  ASSERT_FALSE(wrong) << *wrong;
  std::string error;
  std::unique_ptr<Simulation> simulation = Simulation::Start(options, error);
  ASSERT_TRUE(simulation) << error;
  // Spans that end between looks and between samples; the last one asks for more than the run has.
  for (double until = 7.3; until < 200; until += 7.3) {
    ASSERT_TRUE(simulation->PlayUntil(until, error)) << error;
    ASSERT_GE(simulation->Played(), std::min(until, 180.0));
  }
  simulation->Finish();
  std::ostringstream spans;
  WriteBalanceCsv(simulation->Samples(), spans);
  EXPECT_EQ(spans.str(), through);
}

TEST(Simulation, TheEarnedColumnAddsUpToTheStoredGoldOfARunWithoutPurchases) {
  TempFolder folder;
  const Series series(SimulateWith({"--hours", "0.1", "--strategy", "idle", "--sample", "30"}, folder));
  ASSERT_GT(series.rows.size(), 10u);
  double earned = 0;
  for (size_t i = 1; i < series.rows.size(); ++i) {
    ASSERT_EQ(series.Number(i, "purchases"), 0);
    earned += series.Number(i, "earned_per_second") *
              (series.Number(i, "game_seconds") - series.Number(i - 1, "game_seconds"));
  }
  const double stored = std::stod(platform::SqlitePrefsStore(folder / "data").GetString(Key::GoldNum));
  ASSERT_GT(stored, 0) << "the cows sell milk while nobody plays";
  // The rows carry six digits and whole seconds.
  EXPECT_NEAR(earned, stored - series.Number(0, "gold"), stored * 1e-3);
}

TEST(Simulation, ARunWithBreaksKeepsCountingAndSamplesOnlyTheRunningGame) {
  TempFolder folder;
  const Series series(SimulateWith(
      {"--hours", "0.15", "--strategy", "best", "--sample", "30", "--away", "0.05:2", "--away", "0.1:8"},
      folder));
  ASSERT_GT(series.rows.size(), 10u);
  for (size_t i = 1; i < series.rows.size(); ++i) {
    SCOPED_TRACE("row at " + series.rows[i][0] + " s");
    EXPECT_GE(series.Number(i, "purchases"), series.Number(i - 1, "purchases"));
    // A game read before its scene starts shows level 1 and no gold.
    EXPECT_GE(series.Number(i, "player_level"), series.Number(i - 1, "player_level"));
    EXPECT_GT(series.Number(i, "gold") + series.Number(i, "purchases"), 0);
  }
  EXPECT_GT(series.Number(series.rows.size() - 1, "purchases"),
            series.Number(series.rows.size() / 2, "purchases"))
      << "the player buys on after the breaks";
}

TEST(Simulation, ContentComesFromTheAssetsFolderGiven) {
  const std::string before = platform::AssetsDir();
  TempFolder plain, changed, content;
  const Series usual(SimulateWith({"--hours", "0.01", "--strategy", "idle"}, plain));
  // The same content with the first species bred to level 5 from the start.
  std::filesystem::copy(before, content.Path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path roster = content / "data/TaskData.json";
  std::string text = platform::ReadFile(roster).value_or("");
  const size_t level = text.find("\"level\": 1,");
  ASSERT_NE(level, std::string::npos);
  text.replace(level, 11, "\"level\": 5,");
  ASSERT_TRUE(platform::WriteFileAtomically(roster.string(), text));
  const Series bred(
      SimulateWith({"--hours", "0.01", "--strategy", "idle", "--assets", content.Path().string()}, changed));
  platform::SetAssetsDir(before);
  ASSERT_FALSE(usual.rows.empty());
  ASSERT_FALSE(bred.rows.empty());
  EXPECT_GT(bred.Number(0, "milk_per_second"), usual.Number(0, "milk_per_second"));

  TempFolder empty;
  std::ostringstream out, err;
  EXPECT_EQ(RunSimulation({"--hours", "0.01", "--assets", empty.Path().string()}, out, err), 2);
  platform::SetAssetsDir(before);
  EXPECT_NE(err.str().find("no game content"), std::string::npos) << err.str();
}

TEST(Simulation, StandardErrorCarriesProgressOnlyOnATerminalAndNoRoutineLines) {
  for (bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "terminal" : "not a terminal");
    TempFolder folder;
    std::ostringstream out, err;
    ::testing::internal::CaptureStderr();
    const int code =
        RunSimulation({"--hours", "0.05", "--strategy", "engaged", "--data-dir", (folder / "data").string()},
                      out, err, terminal);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(logged.find("[info]"), std::string::npos) << logged;
    EXPECT_EQ(err.str().find("h of 0.05 h played") != std::string::npos, terminal) << err.str();
  }
}

TEST(Simulation, AnEngagedPlayerTapsTheFallingCrateAndTakesTheSpeedBuff) {
  SimulationOptions options;
  std::optional<std::string> wrong = ParseSimulationOptions({"--hours", "0.12", "--strategy", "engaged"}, options);
  ASSERT_FALSE(wrong) << *wrong;
  std::string error;
  std::unique_ptr<Simulation> simulation = Simulation::Start(options, error);
  ASSERT_TRUE(simulation) << error;
  // The crate falls once in five minutes; its dialog stays up while the video for its doubled
  // prize plays, so a look each second sees it.
  bool crateOpened = false, buffRan = false;
  for (double until = 1; until <= 0.12 * 3600; until += 1) {
    ASSERT_TRUE(simulation->PlayUntil(until, error)) << error;
    GameManager* game = GameManager::instance;
    ASSERT_NE(game, nullptr);
    platform::Node* root = game->GetNode();
    while (root->Parent()) root = root->Parent();
    platform::Node* dialog = root->Find("Canvas/Dialogs/AirdropDialog");
    crateOpened = crateOpened || (dialog && dialog->ActiveInHierarchy());
    buffRan = buffRan || game->GameData().buffTime > 0;
  }
  simulation->Finish();
  EXPECT_TRUE(crateOpened);
  EXPECT_TRUE(buffRan);
}

TEST(BalanceChart, TimeIsLabelledAtRoundIntervalsOfTheSpan) {
  struct Case {
    const char* name;
    double hours;
    double step;
  };
  const Case cases[] = {
      {"an hour", 1, 0.25}, {"a day", 24, 2}, {"a week", 168, 24}, {"six weeks", 1000, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BalanceSample> samples(2);
    samples[1].seconds = c.hours * 3600;
    std::ostringstream chart;
    WriteBalanceChart(samples, "t", chart);
    const std::string svg = chart.str();
    const std::regex label("text-anchor=\"middle\">([0-9.]+)h<");
    std::vector<double> hours;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), label); it != std::sregex_iterator(); ++it)
      hours.push_back(std::stod((*it)[1]));
    ASSERT_GE(hours.size(), 2u * 2);  // two panels
    EXPECT_LE(hours.size(), 2u * 13);
    for (double h : hours) EXPECT_DOUBLE_EQ(std::fmod(h, c.step), 0) << h;
    EXPECT_DOUBLE_EQ(hours[1] - hours[0], c.step);
  }
}

TEST(Simulation, ABadCommandLineIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* messagePart;
  };
  const Case cases[] = {
      {"unknown option", {"--fast"}, "unknown option '--fast'"},
      {"no hours", {"--hours", "0"}, "--hours needs"},
      {"too many hours", {"--hours", "5000"}, "--hours needs"},
      {"unknown strategy", {"--strategy", "random"}, "--strategy needs"},
      {"away without its length", {"--away", "1"}, "--away needs AT:FOR"},
      {"csv without a path", {"--csv"}, "--csv needs a path"},
      {"assets without a path", {"--assets"}, "--assets needs a path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulation(c.args, out, err), 2);
    EXPECT_NE(err.str().find(c.messagePart), std::string::npos) << err.str();
  }
}

}  // namespace
