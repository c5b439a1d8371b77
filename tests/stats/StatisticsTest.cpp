// The statistics through the real game scene: the tallies against the task list's counts, the
// chart's samples across a restart and a week, garbled stored values, the day's turn and the
// number notation.

#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/NumberNotation.h"
#include "core/Tally.h"
#include "core/TaskData.h"
#include "engagement/TaskManager.h"
#include "farm/CowManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/Text.h"
#include "stats/StatisticsManager.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Panel = "Canvas/Dialogs/StatsDialog";
constexpr const char* Plot = "Canvas/Dialogs/StatsDialog/Content/Chart/Plot";
constexpr const char* List = "Canvas/Dialogs/StatsDialog/Content/List";

// The target of a million lies far above what a test does (seven taps, two upgrades), so the
// task's progress keeps running beside the tally and never ends in a completed task.
TaskDataDetails Counted(TaskType type) {
  TaskDataDetails task;
  task.type = type;
  task.numberOfTimes = 1'000'000;
  task.rewardNum = 1;
  return task;
}

class StatisticsTest : public testing::Test {
 protected:
  // The sink is set in the constructor body, when `logged` already exists, because the lambda
  // captures `this` and appends to it. Info lines are dropped, so Logged() sees only the other
  // levels.
  StatisticsTest() : game(harness::GameOptions()) {
    platform::SetLogSink([this](platform::LogLevel level, std::string_view line) {
      if (level != platform::LogLevel::Info) logged.emplace_back(line);
    });
  }
  // The notation is a process-wide setting, so it is put back for the tests that follow. The sink
  // must go here too: members are destroyed after this body, `logged` before `game`, and a line
  // logged while the game shuts down would otherwise be appended to a dead vector.
  ~StatisticsTest() override {
    NumberNotations::SetCurrent(NumberNotation::Units);
    platform::SetLogSink({});
  }

  // Stored values that a test wants loaded must be in Prefs() before this call. A failed ASSERT
  // here leaves only this helper; the test itself carries on.
  void Start() {
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Wait(0.5);  // the rows are built 0.02 s apart
  }
  Tally& Counts() { return *Tally::instance; }
  StatisticsManager& Stats() { return *GameManager::instance->GetComponent<StatisticsManager>(); }
  // Moves the wall clock a minute on and runs a frame, which samples the minute just ended.
  void NextMinute() {
    game.Wall().Advance(60);
    game.Step();
  }
  void OpenPanel() {
    game.Tap("Canvas/TopBg/SettingBtn");
    game.Wait(0.5);
    game.Tap("Canvas/Dialogs/SettingDialog/Content/Features/Statistics");
    game.Wait(0.5);
    ASSERT_TRUE(game.ActiveAt(Panel));
  }
  std::string RowText(std::string_view tally, std::string_view column) {
    return game.TextAt(std::string(List) + "/" + std::string(tally) + "/" + std::string(column));
  }
  bool Logged(std::string_view part) const {
    for (const std::string& line : logged)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  harness::EngineHarness game;
  std::vector<std::string> logged;
};

// One place counts: four tasks with targets no game reaches count through a played game, and
// each reads what the tally beside it reads.
TEST_F(StatisticsTest, TheTalliesAgreeWithTheTasksCountsAfterAScriptedGame) {
  // Money progress is kept as decimal text, since this target is too large for a 64-bit integer;
  // the check below therefore goes through BigInt::Parse.
  TaskDataDetails money = Counted(TaskType::MakeMoney);
  money.money = "1000000000000000000000000000000";
  money.progressMoney = "0";
  const std::vector<TaskDataDetails> tasks = {Counted(TaskType::ClickCow), Counted(TaskType::SellMilk),
                                              Counted(TaskType::Upgrade), money};
  // Written before Start() so that the game loads these four tasks. Their order here is the order
  // of `active` below: taps, milk sold, upgrades, money.
  game.Prefs().SetString("taskingData", JsonUtils::ToJson(tasks));
  game.Prefs().SetInt("taskIndex", 4);
  Start();

  for (int i = 0; i < 7; ++i) game.Tap("Canvas/Field/FarmField/Scroll/Content/Row0/TapArea");
  game.Wait(20);
  GameManager::instance->AddGoldValue(BigInt(100000));
  game.Drive().Tap(
      *GameManager::instance->GetComponent<CowManager>()->Row(0)->Find("TitleBg/UpgradeContent/Upgrade"));
  game.Wait(0.4);
  for (int i = 0; i < 2; ++i) game.Tap("Canvas/Dialogs/CowUpgradeDialog/Content/Upgrade");
  game.Tap("Canvas/Dialogs/CowUpgradeDialog/Content/CloseBtn");
  game.Wait(10);

  const std::vector<TaskDataDetails>& active =
      GameManager::instance->GetComponent<TaskManager>()->TaskingData();
  ASSERT_EQ(active.size(), 4u);
  // Agreement alone would also hold if both sides stayed at zero, so known counts follow: seven
  // taps, two upgrades and more than zero bottles.
  EXPECT_EQ(BigInt(active[0].progressNumberOfTimes), Counts().Total(Tallied::Taps));
  EXPECT_EQ(BigInt(active[1].progressNumberOfTimes), Counts().Total(Tallied::BottlesSold));
  EXPECT_EQ(BigInt(active[2].progressNumberOfTimes), Counts().Total(Tallied::Upgrades));
  EXPECT_EQ(BigInt::Parse(active[3].progressMoney), Counts().Total(Tallied::GoldEarned));
  EXPECT_EQ(active[0].progressNumberOfTimes, 7);
  EXPECT_GT(active[1].progressNumberOfTimes, 0) << "the factory sold bottles";
  EXPECT_EQ(active[2].progressNumberOfTimes, 2);
  EXPECT_GT(Counts().Total(Tallied::GoldSpent), BigInt(0)) << "the upgrades were paid in gold";
  EXPECT_GT(Counts().Total(Tallied::MilkMade), BigInt(0));
  for (Tallied what : {Tallied::Taps, Tallied::BottlesSold, Tallied::Upgrades, Tallied::GoldEarned})
    EXPECT_EQ(Counts().Today(what), Counts().Total(what)) << Tally::Name(what) << ": all of it today";

  OpenPanel();
  EXPECT_EQ(RowText("taps", "Total"), "7");
  EXPECT_EQ(RowText("upgrades", "Today"), "2");
}

TEST_F(StatisticsTest, TheChartsSamplesSurviveARestart) {
  Start();
  // Each NextMinute() closes one minute, so five calls leave five samples in the hour's window.
  // `now` is the wall clock in whole minutes, the unit Window() is asked in.
  for (int i = 0; i < 5; ++i) NextMinute();
  const std::int64_t now = BaseUtils::GetTimeStamp(true) / 60;
  ASSERT_EQ(Stats().Samples().Window(ChartSpan::Hour, now).size(), 5u);
  const std::string stored = game.Prefs().GetString(std::string(StatisticsManager::SamplesKey));

  game.Restart();
  game.Wait(0.5);
  // Compares the encoded text whole: the restart and the half second after it may neither drop a
  // sample nor add one.
  EXPECT_EQ(Stats().Samples().Encode(), stored);
  OpenPanel();
  const auto* line = game.Find(std::string(Plot) + "/Line")->GetComponent<platform::LineGraph>();
  EXPECT_EQ(line->Points().size(), 5u);
  EXPECT_FALSE(game.ActiveAt(std::string(Plot) + "/Empty"));
  EXPECT_EQ(game.TextAt(std::string(Plot) + "/XRight"), "now");
  EXPECT_EQ(game.TextAt(std::string(Plot) + "/XLeft"), "60 min ago");
}

// A week played in hours (one frame an hour, a sample each) and a last hour in minutes: the
// stored samples keep to their bound and the week's chart to its hours.
TEST_F(StatisticsTest, ASimulatedWeekKeepsTheStoredSamplesBounded) {
  Start();
  // Eight days make 192 hourly samples, more than the 168 hours of a week, so the oldest have to
  // give way to newer ones.
  for (int hour = 0; hour < 8 * 24; ++hour) {
    game.Wall().Advance(3600);
    game.Step();
  }
  for (int i = 0; i < 90; ++i) NextMinute();
  const std::string stored = game.Prefs().GetString(std::string(StatisticsManager::SamplesKey));
  EXPECT_LE(stored.size(), SampleRing::EncodedSize);
  const std::int64_t now = BaseUtils::GetTimeStamp(true) / 60;
  EXPECT_EQ(Stats().Samples().Window(ChartSpan::Hour, now).size(), 60u);
  EXPECT_LE(Stats().Samples().Window(ChartSpan::Week, now).size(), std::size_t(SampleRing::HourSlots));
  // A ring that lost most of its hours would still pass the upper bound, hence this lower one,
  // with two slots of slack.
  EXPECT_GE(Stats().Samples().Window(ChartSpan::Week, now).size(), std::size_t(SampleRing::HourSlots - 2));
  EXPECT_GE(Counts().Total(Tallied::DaysPlayed), BigInt(8));

  OpenPanel();
  game.Tap(std::string(Panel) + "/Content/Chart/Week");
  game.Tap(std::string(Panel) + "/Content/Chart/Gold");
  const auto* line = game.Find(std::string(Plot) + "/Line")->GetComponent<platform::LineGraph>();
  EXPECT_LE(line->Points().size(), std::size_t(StatisticsManager::MaxChartPoints));
  EXPECT_GE(line->Points().size(), std::size_t(SampleRing::HourSlots - 2));
  EXPECT_EQ(game.TextAt(std::string(Plot) + "/XLeft"), "7 d ago");
}

TEST_F(StatisticsTest, GarbledStoredSamplesGiveALogLineAndAnEmptyChartThatSaysSo) {
  // Both broken values are stored before Start(), next to a sound goldNum of 500. Each must fall
  // back alone: no samples, a best income of 0, and the gold untouched.
  game.Prefs().SetString(std::string(StatisticsManager::SamplesKey), "1;29450000;not base64 at all;!!");
  game.Prefs().SetString(std::string(StatisticsManager::BestIncomeKey), "12x");
  game.Prefs().SetString("goldNum", "500");
  Start();
  EXPECT_TRUE(Logged("\"statisticsSamples\" cannot be read"));
  EXPECT_TRUE(Logged("\"statisticsBestIncome\""));
  EXPECT_EQ(game.Prefs().GetString("statisticsSamples.corrupt"), "1;29450000;not base64 at all;!!");
  EXPECT_TRUE(Stats().Samples().Empty());
  EXPECT_EQ(Stats().BestIncome(), BigInt(0));
  EXPECT_EQ(GameManager::instance->GoldNum(), BigInt(500)) << "nothing earned is lost";

  OpenPanel();
  EXPECT_TRUE(game.ActiveAt(std::string(Plot) + "/Empty"));
  EXPECT_EQ(game.Find(std::string(Plot) + "/Empty")->GetComponent<platform::Text>()->Term(),
            "Stats_ChartReset");
  NextMinute();
  game.Wait(1.1);
  EXPECT_FALSE(game.ActiveAt(std::string(Plot) + "/Empty")) << "the first new sample starts the chart again";
}

TEST_F(StatisticsTest, GarbledStoredTalliesAreKeptAsideAndCountingStartsAgain) {
  // This is well-formed JSON, so it is refused for its content, not its syntax. The whole text
  // must then be found unchanged under CorruptKey.
  const std::string garbled = R"({"day": 20454, "total": {"taps": "-5"}, "today": {}})";
  game.Prefs().SetString(std::string(Tally::StoreKey), garbled);
  game.Prefs().SetString("goldNum", "500");
  Start();
  EXPECT_TRUE(Logged("\"statistics\" cannot be read"));
  EXPECT_EQ(game.Prefs().GetString(std::string(Tally::CorruptKey)), garbled);
  EXPECT_EQ(GameManager::instance->GoldNum(), BigInt(500));
  game.Tap("Canvas/Field/FarmField/Scroll/Content/Row0/TapArea");
  // One, not -4: nothing of the refused record is carried into the new count.
  EXPECT_EQ(Counts().Total(Tallied::Taps), BigInt(1));
}

// The harness starts at 08:00 of a day in UTC+8; sixteen hours on, the next day begins.
TEST_F(StatisticsTest, ANewDayStartsTodaysValuesAgainAndKeepsTheTotals) {
  Start();
  for (int i = 0; i < 3; ++i) game.Tap("Canvas/Field/FarmField/Scroll/Content/Row0/TapArea");
  game.Wall().Advance(16 * 3600);
  game.Wait(1.1);
  EXPECT_EQ(Counts().Total(Tallied::Taps), BigInt(3));
  EXPECT_EQ(Counts().Today(Tallied::Taps), BigInt(0));
  // Two days in total, the one the game started on and the one just begun; today's value is 1
  // because the new day counts itself once.
  EXPECT_EQ(Counts().Total(Tallied::DaysPlayed), BigInt(2));
  EXPECT_EQ(Counts().Today(Tallied::DaysPlayed), BigInt(1));
  game.Tap("Canvas/Field/FarmField/Scroll/Content/Row0/TapArea");

  game.Restart();
  game.Wait(0.5);
  // Three taps on the first day and one on the second. After the restart the stored day must be
  // recognised as the current one; otherwise today's tap would be lost and a third day counted.
  EXPECT_EQ(Counts().Total(Tallied::Taps), BigInt(4));
  EXPECT_EQ(Counts().Today(Tallied::Taps), BigInt(1));
  EXPECT_EQ(Counts().Total(Tallied::DaysPlayed), BigInt(2)) << "a restart on the same day is the same day";
}

TEST_F(StatisticsTest, TheRowsFollowTheNumberNotation) {
  Start();
  GameManager::instance->AddGoldValue(BigInt(1'500'000));
  OpenPanel();
  EXPECT_EQ(RowText("goldEarned", "Total"), "1.5M");
  NumberNotations::SetCurrent(NumberNotation::Scientific);
  // The test steps no frame after SetCurrent(), so the change itself has to rewrite the rows of
  // the open panel. 1,500,000 reads 1.5M in units and 1.50e6 in scientific notation.
  EXPECT_EQ(RowText("goldEarned", "Total"), "1.50e6");
  EXPECT_EQ(RowText("goldEarned", "Today"), "1.50e6");
}

}  // namespace
