/*
 * Checks the gold offered for time spent away, first as a plain calculation and then through the
 * running game. The calculation takes whole bottles only, multiplies them by the capacity and pays
 * 40%, with nothing below five minutes and no more than two hours counted. The scene tests play a
 * first session that stores its time, move the wall clock, restart and then act on the dialog.
 * Preferences carry the time, the gold and an unanswered offer from one session to the next, so
 * what is set before a start decides what the dialog shows.
 */
#include "engagement/OfflineRevenueManager.h"

#include "core/BaseUtils.h"
#include "core/BigInt.h"
#include "core/GameManager.h"
#include "platform/prefs/PrefsTable.h"
#include "tests/engagement/TasksTestSupport.h"
#include "tests/harness/VideoSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace {

constexpr const char* Dialog = "Canvas/Dialogs/OfflineRevenueDialog";
constexpr const char* Content = "Canvas/Dialogs/OfflineRevenueDialog/Content";
// 600 s at level 1: 600 / 1.2 in single precision is 499.99997, so 499 bottles of 4 gold, 40%.
constexpr int TenMinutesAtLevelOne = 798;

// --- the amount ----------------------------------------------------------------------------------

struct AmountCase {
  const char* name;
  // Seconds away; negative when the clock was set back between sessions.
  std::int64_t elapsed;
  float secondsPerBottle;
  // Gold per bottle: 600 s at 1.5 s is 400 bottles, and 400 x 1000 x 0.4 = 160000.
  int capacity;
  std::optional<std::int64_t> amount;  // none: no dialog
};
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

class OfflineAmountTest : public testing::TestWithParam<AmountCase> {};

TEST_P(OfflineAmountTest, PaysFortyPercentOfTheBottlesOfUpToTwoHours) {
  const AmountCase& c = GetParam();
  const std::optional<BigInt> amount = OfflineRevenueManager::GetOfflineRevenue(c.elapsed, c.secondsPerBottle, c.capacity);
  // Asserted before the amount is read, as dereferencing an empty optional is undefined.
  ASSERT_EQ(amount.has_value(), c.amount.has_value());
  if (c.amount) {
    EXPECT_EQ(*amount, BigInt(*c.amount));
  }
}

// 299 and 300 sit on both sides of the five-minute limit. A capacity of 1000 makes a lost bottle
// visible: 499 x 1000 x 0.4 = 199600, where 500 bottles would give 200000. Three hours count as
// 7200 s, so 4800 bottles pay 1920000.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineAmountTest,
    testing::Values(AmountCase{"JustUnderFiveMinutes", 299, 1.2f, 4, std::nullopt},
                    AmountCase{"FiveMinutes", 300, 1.2f, 4, 398},  // 249.99998: 249 bottles
                    AmountCase{"TenMinutesAtOnePointFive", 600, 1.5f, 1000, 160000},
                    AmountCase{"TenMinutesAtOnePointTwoTruncates", 600, 1.2f, 1000, 199600},
                    AmountCase{"ThreeHoursCountAsTwo", 3 * 3600, 1.5f, 1000, 1920000},
                    AmountCase{"ClockSetBack", -3600, 1.2f, 4, std::nullopt}),
    [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

// --- through the game ------------------------------------------------------------------------------

class OfflineRevenueTest : public tasks_testing::TasksScene {
 protected:
  // The flag is static and outlives the test; resetting it in the destructor also covers a test
  // that ended early on a failed assertion.
  ~OfflineRevenueTest() override { GameManager::devKeysEnabled = false; }

  // A first run past its start-up check, closed; the next start comes `away` seconds later.
  void ComeBackAfter(std::int64_t away) {
    Start();
    // The extra time past the check lets the once-a-second store write the time that the absence
    // is measured from.
    game.Wait(OfflineRevenueManager::StartCheckDelay + 1.1);
    // The clock moves after the last frame of the first session and before the restart, so the
    // whole step counts as absence.
    game.Wall().Advance(double(away));
    Restart();
    game.Wait(OfflineRevenueManager::StartCheckDelay + 0.4);
  }
  std::string Text(const std::string& child) { return game.TextAt(std::string(Content) + "/" + child); }
  // The wait lets the dialog finish closing, so its state can be checked directly afterwards.
  void Choose(const char* button) {
    game.Tap(std::string(Content) + "/" + button);
    game.Wait(0.4);
  }
};

TEST_F(OfflineRevenueTest, AFirstStartPaysNothingAndStoresTheTimeAsText) {
  Start();
  game.Wait(2);
  EXPECT_FALSE(game.ActiveAt(Dialog));
  const platform::PrefsValue* stored = game.Prefs().Find("lastGameTime");
  ASSERT_NE(stored, nullptr);
  // std::get throws if the value holds another type, so the type is asserted first.
  ASSERT_TRUE(std::holds_alternative<std::string>(*stored));
  EXPECT_EQ(std::get<std::string>(*stored), std::to_string(BaseUtils::GetTimeStamp(true)));
}

struct AwayCase {
  const char* name;
  std::int64_t away;
  std::optional<int> amount;  // none: no dialog
};
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

class OfflineAwayTest : public OfflineRevenueTest, public testing::WithParamInterface<AwayCase> {};

TEST_P(OfflineAwayTest, OpensTheDialogOnlyAfterFiveMinutesAway) {
  const AwayCase& c = GetParam();
  ComeBackAfter(c.away);
  ASSERT_EQ(game.ActiveAt(Dialog), c.amount.has_value());
  // With no offer the dialog is closed and its texts have nothing to show.
  if (!c.amount) return;
  const BigInt amount = *c.amount;
  EXPECT_EQ(Text("Money"), BaseUtils::GetLargeNumbersWithUnits(amount));
  // The video button offers double and the money button triple: for 398 these are 796 and 1194.
  EXPECT_EQ(Text("LookAd/Text"), "+" + BaseUtils::GetLargeNumbersWithUnits(amount * 2));
  EXPECT_EQ(Text("UseMoney/Text"), "+" + BaseUtils::GetLargeNumbersWithUnits(amount * 3));
  EXPECT_EQ(Text("UseMoney/Message/Message"), "10");
}

// The three-hour case comes out even: 7200 / 1.2 rounds to exactly 6000 in single precision, and
// 6000 x 4 x 0.4 = 9600, while the shorter absences each lose a bottle to rounding.
INSTANTIATE_TEST_SUITE_P(Away, OfflineAwayTest,
                         testing::Values(AwayCase{"JustUnderFiveMinutes", 299, std::nullopt},
                                         AwayCase{"FiveMinutes", 300, 398},
                                         AwayCase{"TenMinutes", 600, TenMinutesAtLevelOne},
                                         AwayCase{"ThreeHoursPaidAsTwo", 3 * 3600, 9600},
                                         AwayCase{"ClockSetBack", -3600, std::nullopt}),
                         [](const testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

TEST_F(OfflineRevenueTest, ClosingPaysThePlainAmountOnce) {
  ComeBackAfter(600);
  const BigInt gold = Game().GoldNum();
  game.Tap(std::string(Content) + "/Close");
  // The second tap comes without a wait, while the dialog may still be closing; it must not pay
  // again.
  game.Tap(std::string(Content) + "/Close");
  game.Wait(0.4);
  EXPECT_EQ(Game().GoldNum(), gold + TenMinutesAtLevelOne);
  EXPECT_FALSE(game.ActiveAt(Dialog));
}

// Tries the video button in three states in turn: no video loaded, a video closed early and a
// video watched to the end. Only the last pays, 2 x 798 = 1596, and only then does the dialog
// close.
TEST_F(OfflineRevenueTest, AWatchedVideoPaysTwiceTheAmountAndAnEarlyCloseNothing) {
  ComeBackAfter(600);
  const BigInt gold = Game().GoldNum();
  Choose("LookAd");
  EXPECT_TRUE(game.ActiveAt(Dialog)) << "no video loaded: nothing happens";
  harness::LoadRewardedVideo(game);
  Choose("LookAd");
  harness::WatchVideo(game, false);
  EXPECT_TRUE(game.ActiveAt(Dialog)) << "the three choices stay";
  EXPECT_EQ(Game().GoldNum(), gold);
  // The abandoned video is used up, so another has to be loaded before the next try.
  harness::LoadRewardedVideo(game);
  Choose("LookAd");
  harness::WatchVideo(game, true);
  game.Wait(0.4);
  EXPECT_EQ(Game().GoldNum(), gold + 2 * TenMinutesAtLevelOne);
  EXPECT_FALSE(game.ActiveAt(Dialog));
}

TEST_F(OfflineRevenueTest, TriplingCostsTenMoneyAndShortOfItOffersMoney) {
  // One short of the price of 10, so the single unit added later is exactly enough and leaves 0.
  game.Prefs().SetInt("moneyNum", 9);
  ComeBackAfter(600);
  const BigInt gold = Game().GoldNum();
  Choose("UseMoney");
  EXPECT_TRUE(game.ActiveAt("Canvas/Dialogs/GetMoneyDialog"));
  EXPECT_TRUE(game.ActiveAt(Dialog)) << "the offer stays under the money dialog";
  EXPECT_EQ(Game().GoldNum(), gold);
  EXPECT_EQ(Game().GetMoneyValue(), 9);
  game.Tap("Canvas/Dialogs/GetMoneyDialog/Content/Close");
  game.Wait(0.4);
  Game().AddMoneyValue(1);
  Choose("UseMoney");
  EXPECT_EQ(Game().GetMoneyValue(), 0);
  EXPECT_EQ(Game().GoldNum(), gold + 3 * TenMinutesAtLevelOne);
  EXPECT_FALSE(game.ActiveAt(Dialog));
}

// The wall clock does not move between the restarts, so the second dialog can only come from the
// stored offer. An amount still at 798 shows that the ten minutes were not added a second time.
TEST_F(OfflineRevenueTest, AGameClosedOverTheOfferOffersItAgainWithoutTheAbsenceTwice) {
  ComeBackAfter(600);
  ASSERT_TRUE(game.ActiveAt(Dialog));
  const BigInt gold = Game().GoldNum();
  Restart();  // within the first second, before the once-a-second store
  game.Wait(OfflineRevenueManager::StartCheckDelay + 0.4);
  ASSERT_TRUE(game.ActiveAt(Dialog)) << "the offer waits for a choice";
  EXPECT_EQ(game.TextAt(std::string(Content) + "/Money"), "798");
  Choose("Close");
  EXPECT_EQ(Game().GoldNum(), gold + TenMinutesAtLevelOne);
  // A further start shows that the choice removed the stored offer and that the gold paid was
  // saved.
  Restart();
  game.Wait(OfflineRevenueManager::StartCheckDelay + 0.4);
  EXPECT_FALSE(game.ActiveAt(Dialog)) << "taken once";
  EXPECT_EQ(Game().GoldNum(), gold + TenMinutesAtLevelOne);
}

TEST_F(OfflineRevenueTest, AGarbledStoredTimeIsLoggedAndPaysNothing) {
  game.Prefs().SetString("lastGameTime", "yesterday");
  // A known balance, so that any payment for the unreadable time would show.
  game.Prefs().SetString("goldNum", "5000");
  Start();
  game.Wait(1.5);
  EXPECT_TRUE(Logged("lastGameTime"));
  EXPECT_FALSE(game.ActiveAt(Dialog));
  EXPECT_EQ(Game().GoldNum(), 5000);
  // The unreadable text has been replaced by the current time, so the next absence can be measured
  // again.
  EXPECT_EQ(game.Prefs().GetString("lastGameTime"), std::to_string(BaseUtils::GetTimeStamp(true)));
}

// The offer comes without any absence, from a fixed amount, so the dialog can be opened without
// moving the clock.
TEST_F(OfflineRevenueTest, DeveloperKeyFourOffersABillion) {
  GameManager::devKeysEnabled = true;
  Start();
  game.Wait(1);
  game.Drive().PressKey("4");
  game.Wait(0.4);
  ASSERT_TRUE(game.ActiveAt(Dialog));
  EXPECT_EQ(Text("Money"), BaseUtils::GetLargeNumbersWithUnits(BigInt(OfflineRevenueManager::DevKeyAmount)));
}

}  // namespace
