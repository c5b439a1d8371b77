// The daily treasure hunt through the real game scene: the day rule, progress in play time, the
// time video, the money path, chest taps, the end of the day's hunt and a garbled record.

#include "tests/treasure/TreasureTestSupport.h"

#include "platform/core/Services.h"
#include "platform/time/GameTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace treasure_testing;

class TreasureHuntTest : public TreasureScene {};

TEST_F(TreasureHuntTest, WithNoStoredRecordTheStartViewShows) {
  StartGame();
  EXPECT_TRUE(Active(StartView));
  EXPECT_FALSE(Active(RewardView));
  EXPECT_FALSE(Hunt().IsMove());
  EXPECT_EQ(Hunt().Data(), TreasureHuntData{});
}

TEST_F(TreasureHuntTest, YesterdaysUnfinishedHuntShowsStartAndTodaysStartDropsIt) {
  // Started 86,400 s ago, thus at this hour yesterday. 1,000 s hunted at stage 2 is past the
  // second chest's 900 s and short of the third's 1,800 s, so the hunt is unfinished.
  Store(Record(86400, 1000, 2));
  StartGame();
  EXPECT_TRUE(Active(StartView));
  EXPECT_FALSE(Hunt().IsMove()) << "yesterday's hunt does not advance today";

  StartHuntWithVideo();
  EXPECT_EQ(StoredRecord(), (TreasureHuntData{Now(), 0, 0, false}));
  EXPECT_FALSE(Active(StartView));
  EXPECT_TRUE(Active(RewardView));
  EXPECT_TRUE(Active(Btns));
  EXPECT_TRUE(Hunt().IsMove());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Active(Chest(i) + "/Mask")) << "chest " << i;
}

TEST_F(TreasureHuntTest, TheStartButtonDoesNothingWithoutALoadedVideo) {
  StartGame();
  // Calls the handler directly, without the LoadRewardedVideo step that WatchVideoFrom() takes
  // first; with no video to watch, the hunt must not begin.
  Hunt().StartTreasureHunt();
  game.Step();
  EXPECT_FALSE(game.Ads().Showing().has_value());
  EXPECT_TRUE(Active(StartView));
}

TEST_F(TreasureHuntTest, ADayChangeEndsTheRunningHuntAtTheNextRestart) {
  // 2026-01-01 08:00 in UTC+8: the day turns 16 hours later.
  StartGame();
  StartHuntWithVideo();
  game.Wall().Advance(15 * 3600);
  Restart();
  EXPECT_TRUE(Active(RewardView)) << "still the same calendar day";
  // 08:00 plus 15 hours is 23:00, and this hour reaches 00:00 of the next day. Only 16 hours have
  // passed since the start, so the rule goes by the calendar day and not by 24 hours elapsed.
  game.Wall().Advance(3600);
  Restart();
  EXPECT_TRUE(Active(StartView));
}

struct VideoCase {
  const char* name;
  int stage;
  std::int64_t hunted;
  std::int64_t huntedAfter;
  bool ready;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class TimeVideoTest : public TreasureHuntTest, public testing::WithParamInterface<VideoCase> {};

// The result is `hunted` + 1,800 s, capped at the time of chest `stage` in Times. At stage 3
// (3,600 s), 3,000 becomes 4,800 and is cut to 3,600, which makes the chest ready; 1,200 becomes
// 3,000, so the hunt moves on and the buttons stay.
TEST_P(TimeVideoTest, TheVideoAddsHalfAnHourButNeverPassesTheChest) {
  const VideoCase& c = GetParam();
  Store(Record(60, c.hunted, c.stage));
  StartGame();
  WatchVideoFrom(LookAds);
  EXPECT_EQ(Hunt().Data().treasureHuntingTime, c.huntedAfter);
  EXPECT_EQ(StoredRecord().treasureHuntingTime, c.huntedAfter);
  EXPECT_EQ(Active(OpenMessage), c.ready);
  EXPECT_EQ(Active(Btns), !c.ready);
  EXPECT_EQ(Active(Chest(c.stage) + "/BtnEffect"), c.ready);
  EXPECT_EQ(Hunt().IsMove(), !c.ready);
}

INSTANTIATE_TEST_SUITE_P(, TimeVideoTest,
                         testing::Values(VideoCase{"TenMinutesLeftMakesTheChestReadyExactly", 3, 3000, 3600, true},
                                         VideoCase{"FortyMinutesLeftLeavesTen", 3, 1200, 3000, false},
                                         VideoCase{"ExactlyHalfAnHourLeftReachesTheChest", 0, 0, 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PriceCase {
  const char* name;
  std::int64_t secondsLeft;
  std::int64_t price;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class PriceTest : public testing::TestWithParam<PriceCase> {};

// The price is the seconds left divided by 300, rounded up: 300 costs 1, 301 costs 2, 600 still 2
// and 601 costs 3. The function is static, so the fixture needs no scene.
TEST_P(PriceTest, OneMoneyPerStartedFiveMinutes) {
  EXPECT_EQ(TreasureHuntManager::GoNextChestNeedMoney(GetParam().secondsLeft), GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(, PriceTest,
                         testing::Values(PriceCase{"Nothing", 0, 0}, PriceCase{"OneSecond", 1, 1},
                                         PriceCase{"FiveMinutes", 300, 1}, PriceCase{"FiveMinutesAndASecond", 301, 2},
                                         PriceCase{"TenMinutes", 600, 2}, PriceCase{"TenMinutesAndASecond", 601, 3},
                                         PriceCase{"ElevenMinutes", 660, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreasureHuntTest, TheMoneyButtonShowsThePriceOfTheWayLeft) {
  // 599 s hunted towards the chest at 900 leave 301, just into a second step, hence 2. The margin
  // is that one second: with 300 left the price would be 1.
  Store(Record(60, 900 - 301, 1));
  StartGame();
  EXPECT_EQ(game.TextAt(UseMoney + "/Text"), "2");
}

TEST_F(TreasureHuntTest, PayingOpensTheChestAtOnceAndGoesOn) {
  Store(Record(60, 900 - 600, 1));
  StartGame();
  GameManager::instance->AddMoneyValue(5);
  const Balances before = CurrentBalances();
  game.Tap(UseMoney);
  EXPECT_TRUE(Active(ChestPanel));
  EXPECT_EQ(StoredRecord(), (TreasureHuntData{Now() - 60, 900, 2, false}));
  // The chest can itself pay money, so any money among the cards is added back after the 2 paid
  // for the 600 s left. The cards are credited when the chest opens, before they are revealed.
  int paidIn = 0;
  for (int i = 0; i < 3; ++i)
    if (Chests().RewardData()[i].type == SignInRewardType::Money) paidIn += Chests().RewardData()[i].num;
  EXPECT_EQ(CurrentBalances().money, before.money - 2 + paidIn);
  EXPECT_TRUE(Active(Chest(1) + "/Mask"));
  EXPECT_TRUE(Hunt().IsMove()) << "on to the third chest";
}

TEST_F(TreasureHuntTest, TooLittleMoneyOpensTheMoneyOfferAndChangesNothing) {
  // 299 s hunted leave 601 and a price of 3, one more than the 2 given below.
  Store(Record(60, 900 - 601, 1));
  StartGame();
  GameManager::instance->AddMoneyValue(2);
  const Balances before = CurrentBalances();
  game.Tap(UseMoney);
  game.Wait(0.5);
  EXPECT_TRUE(Active(MoneyDialog));
  EXPECT_FALSE(Active(ChestPanel));
  EXPECT_EQ(CurrentBalances(), before);
  // The hunt walks on in play time meanwhile; it must not have jumped to the chest.
  const TreasureHuntData stored = StoredRecord();
  EXPECT_EQ(stored.stage, 1);
  EXPECT_FALSE(stored.isReceivedBox);
  // From 299 the hunt may have walked on by up to two whole seconds; a jump to the chest would
  // read 900.
  EXPECT_LT(stored.treasureHuntingTime, 900 - 598);
  EXPECT_TRUE(Active(Btns));
}

TEST_F(TreasureHuntTest, TapsOnOtherOrUnreadyChestsDoNothing) {
  const TreasureHuntData travelling = Record(60, 500, 1);
  Store(travelling);
  StartGame();
  const Balances before = CurrentBalances();
  for (int i = 0; i < 5; ++i) game.Tap(Chest(i));
  EXPECT_FALSE(Active(ChestPanel));
  EXPECT_EQ(Hunt().Data(), travelling);
  EXPECT_EQ(CurrentBalances(), before);

  // Chest 1 reached: only it opens.
  Hunt().LookAdsAddTreasureHuntTimeCallback();
  // The callback above adds 1,800 s to 500, cut off at 900, which makes chest 1 ready without a
  // video being played.
  for (int i : {0, 2, 3, 4}) game.Tap(Chest(i));
  EXPECT_FALSE(Active(ChestPanel));
  EXPECT_EQ(Hunt().Data().stage, 1);
  game.Tap(Chest(1));
  EXPECT_TRUE(Active(ChestPanel));
  EXPECT_EQ(Hunt().Data().stage, 2);
}

TEST_F(TreasureHuntTest, TakingTheFifthChestEndsTheDaysHunt) {
  Store(Record(60, 7200, 4));
  StartGame();
  EXPECT_TRUE(Active(OpenMessage));
  game.Tap(Chest(4));
  EXPECT_TRUE(Active(ChestPanel));
  Chests().HideOpenChestPanel();
  game.Step();
  // Run before and after a restart, so the finished look has to come from the stored record too.
  // The stage stays at 4, the last chest's index, and isReceivedBox tells a finished hunt from a
  // last chest still waiting.
  const auto finished = [this] {
    EXPECT_EQ(Hunt().Data().stage, 4);
    EXPECT_TRUE(Hunt().Data().isReceivedBox);
    for (int i = 0; i < 5; ++i) {
      EXPECT_TRUE(Active(Chest(i) + "/Mask")) << "chest " << i;
      EXPECT_FALSE(Active(Chest(i) + "/BtnEffect")) << "chest " << i;
    }
    EXPECT_FALSE(Active(Btns));
    EXPECT_FALSE(Active(OpenMessage));
    EXPECT_FALSE(Hunt().IsMove());
  };
  finished();
  game.Tap(Chest(4));
  EXPECT_FALSE(Active(ChestPanel)) << "the last chest opens once";
  Restart();
  finished();
}

// The segments are not equal: the first ends at 0.1, the fourth at 0.7 and the fifth at 1. Within
// a segment the fill is linear: 600 s is halfway from 300 to 900 and gives 0.2, 5,400 is halfway
// from 3,600 to 7,200 and gives 0.85.
TEST_F(TreasureHuntTest, TheProgressBarHasOneSegmentPerChest) {
  EXPECT_FLOAT_EQ(TreasureHuntManager::ProgressFill(Times, 0, 150), 0.05f);
  EXPECT_FLOAT_EQ(TreasureHuntManager::ProgressFill(Times, 0, 300), 0.1f);
  EXPECT_FLOAT_EQ(TreasureHuntManager::ProgressFill(Times, 1, 600), 0.2f);
  EXPECT_FLOAT_EQ(TreasureHuntManager::ProgressFill(Times, 3, 3600), 0.7f);
  EXPECT_FLOAT_EQ(TreasureHuntManager::ProgressFill(Times, 4, 5400), 0.85f);
  EXPECT_FLOAT_EQ(TreasureHuntManager::ProgressFill(Times, 4, 7200), 1.0f);
}

// `keptAside` tells whether the stored text must be copied to "treasureHunt.corrupt". That holds
// for text that cannot be read as a record; one that reads but has values out of range is logged
// and not copied.
struct GarbledCase {
  const char* name;
  const char* stored;
  bool keptAside;
};
void PrintTo(const GarbledCase& c, std::ostream* os) { *os << c.name; }

class GarbledRecordTest : public TreasureHuntTest, public testing::WithParamInterface<GarbledCase> {};

TEST_P(GarbledRecordTest, IsLoggedAndANewHuntCanStart) {
  const GarbledCase& c = GetParam();
  game.Prefs().SetInt("moneyNum", 42);
  game.Prefs().SetString("goldNum", "12345");
  Store(c.stored);
  StartGame();
  EXPECT_FALSE(logged.empty()) << "nothing logged for " << c.stored;
  EXPECT_EQ(game.Prefs().GetString("treasureHunt.corrupt", ""), c.keptAside ? c.stored : "");
  EXPECT_EQ(GameManager::instance->GetMoneyValue(), 42);
  EXPECT_EQ(GameManager::instance->GoldNum(), 12345);
  StartHuntWithVideo();
  EXPECT_EQ(StoredRecord(), (TreasureHuntData{Now(), 0, 0, false}));
  EXPECT_TRUE(Hunt().IsMove());
}

INSTANTIATE_TEST_SUITE_P(
    , GarbledRecordTest,
    testing::Values(GarbledCase{"NotJson", "{\"startTreasureHuntTime\":17", true},
                    GarbledCase{"NotAnObject", "[1,2,3]", true},
                    GarbledCase{"StagePastTheLastChest", "{\"startTreasureHuntTime\":0,\"stage\":9}", false},
                    GarbledCase{"NegativeTime", "{\"treasureHuntingTime\":-50,\"stage\":-2}", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreasureHuntTest, AGarbledStageOfTodaysHuntIsBroughtIntoRange) {
  // Started a minute ago, so it counts as today's hunt and stays in use. Stage 7 becomes 4, and
  // 8,000 s is past the last chest's 7,200, so that chest is ready.
  Store("{\"startTreasureHuntTime\":" + std::to_string(Now() - 60) + ",\"treasureHuntingTime\":8000,\"stage\":7}");
  StartGame();
  EXPECT_EQ(Hunt().Data().stage, 4);
  EXPECT_TRUE(Active(OpenMessage)) << "the last chest is ready";
  game.Tap(Chest(4));
  EXPECT_TRUE(Hunt().Data().isReceivedBox);
}

// Frames of 0.1 s, so that hours of play stay quick to step.
class HuntProgressTest : public TreasureScene {
 protected:
  HuntProgressTest() : TreasureScene(0.1f) {}
};

TEST_F(HuntProgressTest, TheHuntAdvancesInPlayTimeAndStopsAtTheChest) {
  StartGame();
  StartHuntWithVideo();
  game.Wait(100);
  EXPECT_NEAR(double(StoredRecord().treasureHuntingTime), 100, 1);
  // The label shows the time hunted: 100 s is 00:01:40, while the way left would be 200 s,
  // 00:03:20.
  EXPECT_EQ(game.TextAt(Panel + "/Content/Time"), "00:01:40");
  game.Wall().Advance(3600);
  EXPECT_NEAR(double(StoredRecord().treasureHuntingTime), 100, 1) << "the wall clock does not move the hunt";

  // 100 + 250 would be 350, so the exact 300 proves the stop at the chest.
  game.Wait(250);
  EXPECT_EQ(StoredRecord().treasureHuntingTime, 300) << "the hunt waits at the first chest";
  EXPECT_FALSE(Hunt().IsMove());
  EXPECT_TRUE(Active(OpenMessage));
  EXPECT_TRUE(Active(Chest(0) + "/BtnEffect"));
  EXPECT_FALSE(Active(Btns));
  EXPECT_NEAR(game.FillAt(RewardView + "/ProgressBg/Progress"), 0.1f, 1e-4);

  game.Tap(Chest(0));
  Chests().HideOpenChestPanel();
  game.Wait(60);
  EXPECT_NEAR(double(StoredRecord().treasureHuntingTime), 360, 1) << "on towards the second chest";
  EXPECT_EQ(StoredRecord().stage, 1);
}

TEST_F(HuntProgressTest, ProgressSurvivesARestartAndHoldsWhileTheGameIsPaused) {
  StartGame();
  StartHuntWithVideo();
  game.Wait(50);
  Restart();
  const std::int64_t kept = Hunt().Data().treasureHuntingTime;
  EXPECT_NEAR(double(kept), 50, 1);
  EXPECT_TRUE(Hunt().IsMove());
  // With a time scale of 0 the frames still run but play time stands still, so the stored time
  // must match exactly. The scale goes back to 1 before the last wait, or the hunt would not move
  // on.
  platform::Time().SetTimeScale(0);
  game.Wait(30);
  EXPECT_EQ(StoredRecord().treasureHuntingTime, kept);
  platform::Time().SetTimeScale(1);
  game.Wait(30);
  EXPECT_NEAR(double(StoredRecord().treasureHuntingTime), double(kept) + 30, 1);
}

}  // namespace
