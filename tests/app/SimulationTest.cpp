// The balance simulator through its command: a run is reproducible for its seed, and what it
// reports is what the game stored.

#include "app/Simulation.h"

#include "app/BalanceReport.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/Tally.h"
#include "factory/MilkFactoryManager.h"
#include "farm/CowManager.h"
#include "platform/core/Assets.h"
#include "platform/files/AtomicFile.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/scene/Node.h"
#include "tests/platform/files/FileTestSupport.h"
#include "treasure/TreasureHuntManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::testing::TempFolder;

// Splits at commas and knows no quoting, so a field must not hold a comma. Empty fields are kept
// except after a trailing comma: "a,,b," gives "a", "" and "b".
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// Newlines at the end are passed over first: in "a\nb\n" the last other character is at 2 and the
// newline before it at 1, so one character from 2 is returned, "b". Text of a single line comes
// back from its start.
std::string LastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// A CSV as its header's names to each row's fields.
struct Series {
  // The first line gives the column names and blank lines are dropped. Fields stay text until
  // Number converts them, so columns that are not numbers do no harm.
  explicit Series(const std::string& csv) {
    std::stringstream in(csv);
    std::string line;
    std::getline(in, line);
    header = Fields(line);
    while (std::getline(in, line))
      if (!line.empty()) rows.push_back(Fields(line));
  }
  // Finds the column by name, so the tests do not depend on column order. An unknown name fails
  // the test and gives 0, while a missing row or a row that is too short throws from at().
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
  // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded and
  // the function goes on. A CSV that cannot be read then comes back as an empty string.
  EXPECT_EQ(RunSimulation(args, out, err), 0) << err.str();
  if (errText) *errText = err.str();
  return platform::ReadFile(csv).value_or("");
}

// Runs a few minutes of a saving player into `folder`; returns the CSV.
std::string Simulate(const TempFolder& folder, const std::string& seed) {
  std::ostringstream out, err;
  const std::string csv = (folder / "series.csv").string();
  // 0.05 h is 180 s of play, sampled every 30 s. The data folder lies inside the given folder, so
  // a test can open the stored game afterwards, and runs in different folders do not share a save.
  EXPECT_EQ(RunSimulation({"--hours", "0.05", "--strategy", "best", "--seed", seed, "--sample", "30", "--csv",
                           csv, "--milestones", (folder / "milestones.md").string(), "--data-dir",
                           (folder / "data").string()},
                          out, err),
            0)
      << err.str();
  return platform::ReadFile(csv).value_or("");
}

// Two runs with one seed in separate folders must give the same CSV text. The last row is then
// held against the values left in the data folder, so it must describe the state the game ended
// in.
TEST(Simulation, ARunIsReproducibleForItsSeedAndReportsWhatTheGameStored) {
  TempFolder first, second;
  const std::string series = Simulate(first, "7");
  ASSERT_FALSE(series.empty());
  EXPECT_EQ(Simulate(second, "7"), series);

  const std::vector<std::string> header = Fields(series.substr(0, series.find('\n')));
  const std::vector<std::string> last = Fields(LastLine(series));
  // The lookup below finds an index in the header and uses it on the last row, so both must have
  // the same length.
  ASSERT_EQ(last.size(), header.size());
  auto column = [&](const char* name) {
    for (size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return last[i];
    ADD_FAILURE() << "no column " << name;
    return std::string();
  };
  platform::SqlitePrefsStore stored(first / "data");
  // Gold is compared as text, so no digit is lost to a double. For the levels below, a key that
  // was never written counts as level 1.
  EXPECT_EQ(stored.GetString(Key::GoldNum), column("gold"));
  EXPECT_EQ(std::to_string(stored.GetInt(Key::GameLevel, 1)), column("player_level"));
  EXPECT_EQ(std::to_string(stored.GetInt(Key::FactoryLevel, 1)), column("factory_level"));
  EXPECT_GT(std::stoi(column("purchases")), 0) << "a saving player buys something in three minutes";
  EXPECT_NE(platform::ReadFile(first / "milestones.md").value_or("").find("| player level |"),
            std::string::npos);
}

TEST(Simulation, ARunPlayedInSpansIsTheRunPlayedThrough) {
  // The benchmark times a run in spans of play; the spans must not change the game.
  TempFolder folder;
  const std::string through = Simulate(folder, "3");
  ASSERT_FALSE(through.empty());

  SimulationOptions options;
  // No strategy is named here, so the comparison holds only while the default is the "best" that
  // Simulate asks for.
  std::optional<std::string> wrong =
      ParseSimulationOptions({"--hours", "0.05", "--seed", "3", "--sample", "30"}, options);
  ASSERT_FALSE(wrong) << *wrong;
  std::string error;
  std::unique_ptr<Simulation> simulation = Simulation::Start(options, error);
  ASSERT_TRUE(simulation) << error;
  // Spans that end between looks and between samples; the last one asks for more than the run has.
  for (double until = 7.3; until < 200; until += 7.3) {
    ASSERT_TRUE(simulation->PlayUntil(until, error)) << error;
    // The run has 0.05 h, or 180 s, but the marks go on through 182.5 and 189.8 to 197.1, so the
    // end of the run stands in for those. Play may pass a mark but must not stop short of it.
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
  // Each row's rate covers the time since the row before, so the sum starts at row 1 and gives the
  // gold earned after row 0. A rate of 2 over 30 s, for example, adds 60.
  for (size_t i = 1; i < series.rows.size(); ++i) {
    // A purchase would lower the stored gold but not the earned sum, and the two could no longer
    // be compared.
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
  // Each row is compared with the one before it, so a count that started again from zero after a
  // break would show as a fall.
  for (size_t i = 1; i < series.rows.size(); ++i) {
    SCOPED_TRACE("row at " + series.rows[i][0] + " s");
    EXPECT_GE(series.Number(i, "purchases"), series.Number(i - 1, "purchases"));
    // A game read before its scene starts shows level 1 and no gold.
    EXPECT_GE(series.Number(i, "player_level"), series.Number(i - 1, "player_level"));
    // Gold alone may be zero right after a purchase, so the purchases are added. A row with
    // neither would come from a game that is not yet running.
    EXPECT_GT(series.Number(i, "gold") + series.Number(i, "purchases"), 0);
  }
  // More than ten rows were asserted above, so the middle row and the last are different rows.
  EXPECT_GT(series.Number(series.rows.size() - 1, "purchases"),
            series.Number(series.rows.size() / 2, "purchases"))
      << "the player buys on after the breaks";
}

TEST(Simulation, ContentComesFromTheAssetsFolderGiven) {
  // The assets folder is a setting of the whole process, and a run with --assets changes it. It is
  // noted here and put back after each such run, or later tests would read the temporary folder.
  const std::string before = platform::AssetsDir();
  TempFolder plain, changed, content;
  const Series usual(SimulateWith({"--hours", "0.01", "--strategy", "idle"}, plain));
  // The same content with the first species bred to level 5 from the start.
  std::filesystem::copy(before, content.Path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path roster = content / "data/TaskData.json";
  std::string text = platform::ReadFile(roster).value_or("");
  const size_t level = text.find("\"level\": 1,");
  ASSERT_NE(level, std::string::npos);
  // The searched text is 11 characters long and ends in the comma, so a level such as 10 cannot
  // match by its first digit. Only the first match in the file is changed.
  text.replace(level, 11, "\"level\": 5,");
  ASSERT_TRUE(platform::WriteFileAtomically(roster.string(), text));
  const Series bred(
      SimulateWith({"--hours", "0.01", "--strategy", "idle", "--assets", content.Path().string()}, changed));
  platform::SetAssetsDir(before);
  ASSERT_FALSE(usual.rows.empty());
  ASSERT_FALSE(bred.rows.empty());
  // The raised level holds from the start, so the first row is enough to show the difference.
  EXPECT_GT(bred.Number(0, "milk_per_second"), usual.Number(0, "milk_per_second"));

  TempFolder empty;
  std::ostringstream out, err;
  // The folder exists but holds nothing. That must end in exit code 2, the same as a bad command
  // line, and not in a run without content.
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
    // The simulator writes its messages to the err stream it is given, while the capture takes
    // what reaches the real standard error of the process, such as log lines. The two are checked
    // apart.
    const int code =
        RunSimulation({"--hours", "0.05", "--strategy", "engaged", "--data-dir", (folder / "data").string()},
                      out, err, terminal);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(logged.find("[info]"), std::string::npos) << logged;
    // Whether progress text was found is compared with the flag itself, so it must be there on a
    // terminal and absent elsewhere.
    EXPECT_EQ(err.str().find("h of 0.05 h played") != std::string::npos, terminal) << err.str();
  }
}

// The shipped content with every shop item at 25 money, which a short run earns a few times over.
void WriteCheapShop(const std::filesystem::path& content) {
  std::filesystem::copy(platform::AssetsDir(), content, std::filesystem::copy_options::recursive);
  const std::filesystem::path data = content / "data/TaskData.json";
  const std::string text = platform::ReadFile(data).value_or("");
  // The pattern takes in all digits of a price, so 300 and 5000 both become 25.
  const std::string cheap =
      std::regex_replace(text, std::regex("\"costMoney\": [0-9]+"), "\"costMoney\": 25");
  // Equal texts would mean that no price matched, and the test would then run on the usual shop.
  ASSERT_NE(cheap, text);
  ASSERT_TRUE(platform::WriteFileAtomically(data.string(), cheap));
}

// What an engaged player was seen using in a run.
struct EngagedPlay {
  // Each flag that is watched during play stays set once it has been seen, so a state that has
  // passed by the next look still counts.
  bool crateOpened = false, buffRan = false, beltSpedUp = false, cowTapped = false, videoBooster = false;
  bool shopChipRan = false, welcomeChipUsed = false;
  int researched = 0;  // levels of all species' skills
  TreasureHuntData hunt;
  double chestsOpened = 0;
};

// Plays 0.3 h as the engaged player, from `assets` (empty: the shipped content).
EngagedPlay PlayEngaged(const std::string& assets) {
  EngagedPlay seen;
  const std::string before = platform::AssetsDir();
  std::vector<std::string> args{"--hours", "0.3", "--strategy", "engaged"};
  if (!assets.empty()) args.insert(args.end(), {"--assets", assets});
  SimulationOptions options;
  std::optional<std::string> wrong = ParseSimulationOptions(args, options);
  EXPECT_FALSE(wrong) << *wrong;
  std::string error;
  std::unique_ptr<Simulation> simulation = Simulation::Start(options, error);
  // Put back at once, even when Start has failed, so that no early return below leaves the changed
  // folder to later tests.
  platform::SetAssetsDir(before);
  EXPECT_TRUE(simulation) << error;
  if (!simulation) return seen;
  // The crate falls once in five minutes of play, and play stands still while a video runs;
  // its dialog stays up while the video for its doubled prize plays, and a belt burst lasts
  // under two seconds: a quarter-second watch sees both.
  for (double until = 0.25; until <= 0.3 * 3600; until += 0.25) {
    // 0.3 h is 1080 s, which makes 4320 looks. A quarter is exact in a double, so the marks do not
    // drift.
    EXPECT_TRUE(simulation->PlayUntil(until, error)) << error;
    // The game and its nodes are looked up again after each span, so no pointer is kept across
    // play.
    GameManager* game = GameManager::instance;
    if (!game) {
      ADD_FAILURE() << "the game is gone";
      return seen;
    }
    // The dialog's path starts at the top of the tree, so the search has to begin at the root and
    // not at the game's own node.
    platform::Node* root = game->GetNode();
    while (root->Parent()) root = root->Parent();
    platform::Node* dialog = root->Find("Canvas/Dialogs/AirdropDialog");
    // The dialog can be in the tree without showing, so finding it is not enough: it must be
    // active, and so must its parents.
    seen.crateOpened = seen.crateOpened || (dialog && dialog->ActiveInHierarchy());
    seen.buffRan = seen.buffRan || game->GameData().buffTime > 0;
    seen.beltSpedUp = seen.beltSpedUp || game->GetComponent<MilkFactoryManager>()->SpeedUpAddValue() > 0;
    // A tapped cow sends up a bubble.
    platform::Node* bubbles = game->BubbleContent() ? game->BubbleContent()->Parent() : nullptr;
    // The bubble content is itself one of its parent's children, so it is left out and only an
    // active sibling counts as a bubble.
    for (int i = 0; bubbles && i < bubbles->ChildCount(); ++i)
      seen.cowTapped = seen.cowTapped || (bubbles->GetChild(i) != game->BubbleContent() &&
                                          bubbles->GetChild(i)->ActiveInHierarchy());
    for (const DoubledData& booster : game->GameData().doubledData) {
      seen.videoBooster = seen.videoBooster || booster.isAds;
      // Only a chip from the shop runs at a multiple above the welcome chip's and the video's x2.
      seen.shopChipRan = seen.shopChipRan || (!booster.isAds && booster.multiple > 2);
    }
  }
  GameManager* game = GameManager::instance;
  if (!game) return seen;
  // The sign of a used welcome chip is an empty bag at the end, so any other item left in the bag
  // would clear this flag too.
  seen.welcomeChipUsed = game->GameData().bagData.empty();
  for (const CowData& data : game->GetComponent<CowManager>()->CowDatas().cowDatas)
    for (const CowGeneticResearchSkillItem& skill : data.cowGeneticResearch.skills)
      seen.researched += skill.level;
  // Taken while the simulation still runs. The hunt is kept by value, so the caller can read it
  // after this function has let the simulation go.
  seen.hunt = game->GetComponent<TreasureHuntManager>()->Data();
  seen.chestsOpened = game->GetComponent<Tally>()->Total(Tallied::ChestsOpened).ToDouble();
  simulation->Finish();
  return seen;
}

TEST(Simulation, AnEngagedPlayerUsesTheWholeGame) {
  const EngagedPlay seen = PlayEngaged("");
  EXPECT_TRUE(seen.welcomeChipUsed);
  EXPECT_TRUE(seen.crateOpened);
  EXPECT_TRUE(seen.buffRan);
  EXPECT_TRUE(seen.beltSpedUp) << "milk piles up before the first factory upgrades: a swipe helps";
  EXPECT_TRUE(seen.cowTapped);
  EXPECT_TRUE(seen.videoBooster);
  EXPECT_GT(seen.researched, 0) << "the fragment gift pays for a first research level";
  EXPECT_GT(seen.hunt.startTreasureHuntTime, 0) << "the day's hunt is started";
  // The videos that bring the next chest get it through all five in minutes.
  EXPECT_TRUE(seen.hunt.isReceivedBox);
  EXPECT_EQ(seen.chestsOpened, 5);
}

// The shipped chips cost more than a short run earns; at 25 money it buys and uses them.
TEST(Simulation, AnEngagedPlayerBuysChipsOnceItHasTheMoney) {
  TempFolder content;
  WriteCheapShop(content.Path());
  // A failed ASSERT leaves only the helper it stands in, so the test must ask for itself whether
  // the content was written.
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_TRUE(PlayEngaged(content.Path().string()).shopChipRan);
}

// Content whose first species starts at its maximum level and whose third starts unlocked and
// grown: the first's levels cost little beside what the third earns.
void WriteGrownFarm(const std::filesystem::path& content) {
  std::filesystem::copy(platform::AssetsDir(), content, std::filesystem::copy_options::recursive);
  const std::filesystem::path roster = content / "data/TaskData.json";
  std::string text = platform::ReadFile(roster).value_or("");
  for (const char* stage : {"\"stage\": 1, \"level\": 1,", "\"stage\": 3, \"level\": 1,"}) {
    const size_t at = text.find(stage);
    ASSERT_NE(at, std::string::npos) << stage;
    std::string grown = stage;
    // The search is for the whole level text, so the 1 in "stage": 1 stays as it is. The new text
    // has the old length, which lets the next line use its size for both.
    grown.replace(grown.find("\"level\": 1"), 10, "\"level\": 9");  // a digit for a digit
    text.replace(at, grown.size(), grown);
  }
  // The search starts at the third species' stage, so the first locked flag after it is taken as
  // that species' own. If the stage is missing, the search starts past the end, finds nothing, and
  // the next check stops the helper.
  const size_t unlock = text.find("\"unlock\": false", text.find("\"stage\": 3,"));
  ASSERT_NE(unlock, std::string::npos);
  // The old text has 15 characters. The space after true keeps the length and means nothing in
  // JSON.
  text.replace(unlock, 15, "\"unlock\": true ");
  // Maximum level 9 for every species: the first is at it from the start.
  text =
      std::regex_replace(text, std::regex("\"maxLevel\": [0-9]+, \"unlock\""), "\"maxLevel\": 9, \"unlock\"");
  ASSERT_TRUE(platform::WriteFileAtomically(roster.string(), text));
}

TEST(Simulation, TheStarsPlayerResetsASpeciesOnceItPaysAndTheBestPlayerNever) {
  const std::string before = platform::AssetsDir();
  TempFolder content;
  WriteGrownFarm(content.Path());
  if (::testing::Test::HasFatalFailure()) return;
  struct Case {
    const char* strategy;
    bool resets;
  };
  for (const Case& c : {Case{"stars", true}, Case{"best", false}, Case{"engaged", true}}) {
    SCOPED_TRACE(c.strategy);
    TempFolder folder;
    const Series series(SimulateWith(
        {"--hours", "0.02", "--strategy", c.strategy, "--sample", "10", "--assets", content.Path().string()},
        folder));
    // Put back before the ASSERT below, which can leave the test, and on each pass, so the next
    // strategy starts from the usual folder.
    platform::SetAssetsDir(before);
    ASSERT_FALSE(series.rows.empty());
    // The first row must show no stars, so stars in the last row were gained during play. For
    // "best" the last row must have none either.
    EXPECT_EQ(series.Number(series.rows.size() - 1, "stars") > 0, c.resets);
    EXPECT_EQ(series.Number(0, "stars"), 0);
  }
}

TEST(BalanceMilestones, ThePaceCountsUnchangedIncomeAndPurchasesThatRaiseIt) {
  struct Look {
    double seconds, income;
    int purchases;
  };
  // The expected numbers also fix the limits from both sides: 440 s without change is not yet a
  // long stretch but 700 s is, and a gap of 60 s is within the limit while 440 s is over it.
  struct Case {
    const char* name;
    std::vector<Look> looks;
    double longestFlat, flatInLongStretches, longestWithoutGain;
    int gapsOverLimit;
  };
  // In the second case income stays at 2 from 60 s to 500 s, which is 440 s both flat and without
  // gain, although a purchase falls at 400 s. In the fourth the drop at 700 s makes two flat
  // stretches, 700 s and 800 s, together 1500 s, while the first gain comes only with the purchase
  // at 1500 s.
  const Case cases[] = {
      {"income rising with every purchase", {{0, 1, 0}, {60, 2, 1}, {120, 3, 2}, {180, 4, 3}}, 60, 0, 60, 0},
      {"a purchase that raises nothing is no gain",
       {{0, 1, 0}, {60, 2, 1}, {400, 2, 2}, {500, 3, 3}},
       440,
       0,
       440,
       1},
      {"a long flat stretch, still open at the end", {{0, 1, 0}, {30, 2, 1}, {730, 2, 1}}, 700, 700, 700, 1},
      {"income that drops ends a flat stretch but is no gain",
       {{0, 4, 0}, {700, 2, 0}, {1400, 2, 0}, {1500, 3, 1}},
       800,
       1500,
       1500,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BalanceMilestones milestones;
    for (const Look& look : c.looks) {
      BalanceSample sample;
      sample.seconds = look.seconds;
      sample.incomePerSecond = look.income;
      sample.purchases = look.purchases;
      milestones.Note(sample);
    }
    // No call closes the series, so this must count the stretch that is still open at the last
    // look.
    const BalanceMilestones::Pace pace = milestones.PaceSoFar();
    EXPECT_DOUBLE_EQ(pace.longestFlat, c.longestFlat);
    EXPECT_DOUBLE_EQ(pace.flatInLongStretches, c.flatInLongStretches);
    EXPECT_DOUBLE_EQ(pace.longestWithoutGain, c.longestWithoutGain);
    EXPECT_EQ(pace.gapsOverLimit, c.gapsOverLimit);
  }
}

TEST(BalanceChart, TimeIsLabelledAtRoundIntervalsOfTheSpan) {
  struct Case {
    const char* name;
    double hours;
    double step;
  };
  // A day in steps of 2 h gives the labels 0 to 24, 13 in all, which is the most allowed per panel
  // below. An hour gives 5, a week 8, and 1000 h in steps of 96 gives 11, up to 960.
  const Case cases[] = {{"an hour", 1, 0.25}, {"a day", 24, 2}, {"a week", 168, 24}, {"six weeks", 1000, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two samples are enough to set the span: the first stays at 0 s and the second marks the end.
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
    // Quarters and whole hours are exact in a double, so the remainder can be compared with zero.
    for (double h : hours) EXPECT_DOUBLE_EQ(std::fmod(h, c.step), 0) << h;
    EXPECT_DOUBLE_EQ(hours[1] - hours[0], c.step);
  }
}

TEST(BalanceChart, RatesBeyondTheDoubleRangeLeaveTheAxisFinite) {
  // Gold past 10^308 makes the measured rate infinite, and a difference of two such totals undefined.
  for (double rate : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    std::vector<BalanceSample> samples(2);
    samples[1].seconds = 3600;
    // The gold is 10^400 written as text, since no double can hold it. The axis label must still
    // name it as 1e400.
    samples[1].gold = "1" + std::string(400, '0');
    samples[1].earnedPerSecond = rate;
    std::ostringstream chart;
    WriteBalanceChart(samples, "t", chart);
    EXPECT_NE(chart.str().find(">1e400<"), std::string::npos) << "the axis reaches the gold";
    // The whole drawing is searched, so the title passed above must not contain these letters
    // either.
    EXPECT_EQ(chart.str().find("inf"), std::string::npos);
    EXPECT_EQ(chart.str().find("nan"), std::string::npos);
  }
}

TEST(BalanceCsv, TheEarnedRateIsExactBeyondTheDoubleRange) {
  // A week of engaged play earns more than 10^308 gold in a row's minute.
  const BigInt huge = BigInt::Pow10(400);
  struct Case {
    const char* name;
    BigInt earned;
    double seconds;
    std::string column;
  };
  // The first rate is 1000001 / 7 = 142857.28, cut to six digits. The second divides 10^310, too
  // large for a double, by 1000 and gets 10^307, which fits. In the fifth, dividing by 0.25
  // multiplies by 4, so 7 * 10^400 + 3 becomes 28 * 10^400 + 12 with its last digits kept. The
  // last divides by 2^-100, which multiplies by 2^100 and carries 10^300 past the double range.
  const Case cases[] = {
      {"a rate a double holds keeps its six digits", 1000001, 7, "142857"},
      {"gold beyond a double, the rate within", huge / BigInt::Pow10(90), 1000, "1e+307"},
      {"beyond over whole seconds", huge * 60, 60, "1" + std::string(400, '0')},
      {"beyond over a fraction of a second", huge * 3, 1.5, "2" + std::string(400, '0')},
      {"beyond, truncated to whole gold", huge * 7 + 3, 0.25, "28" + std::string(398, '0') + "12"},
      {"a rate past a double from gold within one", BigInt::Pow10(300), std::ldexp(1.0, -100),
       (BigInt::Pow10(300) * BigInt::Pow2(100)).ToString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BalanceSample> samples(1);
    samples[0].SetEarned(c.earned, c.seconds);
    std::ostringstream csv;
    WriteBalanceCsv(samples, csv);
    std::istringstream lines(csv.str());
    std::string header, row, column;
    std::getline(lines, header);
    std::getline(lines, row);
    std::istringstream fields(row);
    // Five reads leave the fifth field in the variable, and that is the earned rate. A column
    // added before it would shift this count.
    for (int i = 0; i < 5; ++i) std::getline(fields, column, ',');
    EXPECT_EQ(column, c.column);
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
    // Exit code 2 stands for a refused command line and 0 for a finished run. The message must
    // name the option at fault.
    EXPECT_EQ(RunSimulation(c.args, out, err), 2);
    EXPECT_NE(err.str().find(c.messagePart), std::string::npos) << err.str();
  }
}

}  // namespace
