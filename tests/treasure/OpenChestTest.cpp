// Opening a chest through the real game scene: the rewards by quality, crediting before the
// reveal, the reveal one card per tap, the bonus pair for a video, and a restart mid-reveal.

#include "tests/treasure/TreasureTestSupport.h"

#include "core/BaseUtils.h"
#include "core/ValueUtils.h"
#include "factory/MilkFactoryManager.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/engine/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace treasure_testing;

// What `rewards` [from, to) add to the balances with one bottle worth `bottle`.
Balances Sum(const std::vector<TreasureHuntRewardData>& rewards, int from, int to, const BigInt& bottle) {
  Balances sum;
  for (int i = from; i < to; ++i) {
    const TreasureHuntRewardData& r = rewards[i];
    // Gold rewards count bottles while money and fragments are plain amounts, so only gold is
    // multiplied: 40 gold at a bottle worth 10 adds 400. Converting to BigInt first keeps the
    // product out of int range limits.
    if (r.type == SignInRewardType::Gold) sum.gold += BigInt(r.num) * bottle;
    if (r.type == SignInRewardType::Money) sum.money += r.num;
    if (r.type == SignInRewardType::Fragment) sum.fragments += r.num;
  }
  return sum;
}

// Works on its own copy of `a`, so a test can add to `before` again and again without changing it.
Balances Plus(Balances a, const Balances& b) {
  a.gold += b.gold;
  a.money += b.money;
  a.fragments += b.fragments;
  return a;
}

class OpenChestTest : public TreasureScene {
 protected:
  // Today's hunt with chest `level` ready, the game started and that chest tapped.
  void OpenReadyChest(int level, int factoryLevel = 1) {
    // The level has to be stored before StartGame, and a test that passes one must pass the same
    // level to Bottle, or its expected gold is computed from another bottle.
    game.Prefs().SetInt("factoryLevel", factoryLevel);
    // Hunted time equal to Times[level] is exactly what makes that chest ready, so the tap below
    // opens it instead of being ignored.
    Store(Record(60, Times[level], level));
    StartGame();
    // Taken after the start and before the tap, so the difference from a later reading holds what
    // the chest paid.
    before = CurrentBalances();
    game.Tap(Chest(level));
    ASSERT_TRUE(Active(ChestPanel));
    // Indexes 0 to 2 are credited at the opening and 3 and 4 are the bonus pair; the ranges given
    // to Sum rely on this order.
    ASSERT_EQ(Chests().RewardData().size(), 5u);
  }
  const std::vector<TreasureHuntRewardData>& Rewards() { return Chests().RewardData(); }
  BigInt Bottle(int factoryLevel = 1) { return ValueUtils::GetFactoryCapacityForLevel(factoryLevel); }
  void TapTimes(int taps) {
    for (int i = 0; i < taps; ++i) {
      game.Tap(TapArea);
      game.Wait(0.4);
    }
  }
  int Cards(const std::string& holder) { return game.Find(holder)->ChildCount(); }

  Balances before;
};

struct RangeCase {
  const char* name;
  SignInRewardType type;
  ChestLevel level;
  int low, high;  // [low, high)
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RewardRangeTest : public testing::TestWithParam<RangeCase> {};

// The fixed seed repeats the same draws on each run. The widest range here has 20 values, so 3000
// draws leave practically no chance of missing either end.
TEST_P(RewardRangeTest, DrawsCoverTheRangeAndNeverItsUpperBound) {
  const RangeCase& c = GetParam();
  platform::Random random(3);
  platform::Services services;
  services.random = &random;
  const platform::Services previous = platform::InstallServices(services);
  // Both start just outside the range, 60 and 39 for CommonGold, so the first valid draw replaces
  // them. A draw of 60 would leave highest at 60 and fail against 59.
  int lowest = c.high, highest = c.low - 1;
  for (int i = 0; i < 3000; ++i) {
    const int num = OpenChestManager::GetRewardNum(c.type, c.level);
    lowest = std::min(lowest, num);
    highest = std::max(highest, num);
  }
  // `random` is local to this test, so the earlier services must be back in place before it goes
  // out of scope.
  platform::InstallServices(previous);
  EXPECT_EQ(lowest, c.low);
  EXPECT_EQ(highest, c.high - 1);
}

INSTANTIATE_TEST_SUITE_P(
    , RewardRangeTest,
    testing::Values(RangeCase{"CommonGold", SignInRewardType::Gold, ChestLevel::Common, 40, 60},
                    RangeCase{"LegendGold", SignInRewardType::Gold, ChestLevel::Legend, 80, 100},
                    RangeCase{"UncommonMoney", SignInRewardType::Money, ChestLevel::Uncommon, 2, 6},
                    RangeCase{"LegendMoney", SignInRewardType::Money, ChestLevel::Legend, 5, 15},
                    RangeCase{"RareFragments", SignInRewardType::Fragment, ChestLevel::Rare, 15, 30},
                    RangeCase{"EpicFragments", SignInRewardType::Fragment, ChestLevel::Epic, 20, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenChestTest, ALegendChestsGoldIsAtLeastEightyBottlesAndNeverAHundred) {
  OpenReadyChest(4, 12);
  // Many chests through the real opening, each one's gold against the bottle of level 12.
  for (int chest = 0; chest < 60; ++chest) {
    // Read anew for each chest, because the balance keeps growing over the 60 openings. Gold
    // rewards of one chest add up: 85 and 90 among the first three must credit 175 bottles.
    const Balances start = CurrentBalances();
    Chests().ShowOpenChestPanel(ChestLevel::Legend);
    const Balances credited = Sum(Rewards(), 0, 3, Bottle(12));
    EXPECT_EQ(CurrentBalances().gold - start.gold, credited.gold);
    // Covers all five rewards, so the bonus pair is held to the same range although it is not
    // credited here.
    for (const TreasureHuntRewardData& r : Rewards()) {
      if (r.type != SignInRewardType::Gold) continue;
      EXPECT_GE(r.num, 80);
      EXPECT_LT(r.num, 100);
    }
  }
}

TEST_F(OpenChestTest, TheThreeRewardsAreCreditedBeforeTheFirstTapAndClosingChangesNothing) {
  OpenReadyChest(2, 5);
  const Balances afterOpening = Plus(before, Sum(Rewards(), 0, 3, Bottle(5)));
  EXPECT_EQ(CurrentBalances(), afterOpening);
  TapTimes(2);
  EXPECT_EQ(CurrentBalances(), afterOpening);
  game.Tap(NoThanks);  // not shown yet: the tap lands on the tap area
  // Called directly because the decline button is not available yet; it closes the panel in the
  // middle of the reveal.
  Chests().HideOpenChestPanel();
  game.Step();
  EXPECT_FALSE(Active(ChestPanel));
  EXPECT_EQ(CurrentBalances(), afterOpening);
  EXPECT_EQ(Cards(RevealedCards), 0);
}

TEST_F(OpenChestTest, EachTapRevealsOneCardThenTheBonusPairAndLaterTapsDoNothing) {
  OpenReadyChest(0);
  EXPECT_EQ(game.TextAt(IconContent + "/Title"), "Common chest");
  EXPECT_EQ(game.TextAt(IconContent + "/RewardNumBg/Text"), "3");
  EXPECT_FALSE(Active(IconContent + "/Message"));
  // The number on the icon counts down while the message counts up: after the second tap they read
  // 1 and "Rewards received: 2".
  for (int tap = 1; tap <= 3; ++tap) {
    TapTimes(1);
    EXPECT_EQ(Cards(RevealedCards), tap);
    EXPECT_EQ(game.TextAt(IconContent + "/RewardNumBg/Text"), std::to_string(3 - tap));
    EXPECT_EQ(game.TextAt(IconContent + "/Message"), "Rewards received: " + std::to_string(tap));
  }
  const TreasureHuntRewardData& second = Rewards()[1];
  // A gold card shows its worth, bottles times bottle value, shortened with units; the other cards
  // show the bare number.
  const std::string shown = second.type == SignInRewardType::Gold
                                ? "+" + BaseUtils::GetLargeNumbersWithUnits(BigInt(second.num) * Bottle())
                                : "+" + std::to_string(second.num);
  const platform::Node* secondCard = game.Find(RevealedCards)->GetChild(1);
  EXPECT_EQ(platform::DisplayedText(*secondCard->Find("Content/Num")).value_or(""), shown);

  // The fourth tap lays out both bonus cards together and leaves NowOpenRewardNum at -1, the state
  // in which a further TapToContinue adds no card.
  TapTimes(1);
  EXPECT_EQ(Chests().NowOpenRewardNum(), -1);
  EXPECT_EQ(Cards(BonusCards), 2);
  game.Wait(1);
  EXPECT_FALSE(Active(TapArea));
  EXPECT_TRUE(Active(AddReward));
  EXPECT_TRUE(Active(NoThanks));
  // The tap area is inactive by now, so the method is called directly to reach its own guard.
  Chests().TapToContinue();
  EXPECT_EQ(Cards(BonusCards), 2) << "taps after the bonus is shown do nothing";
  EXPECT_EQ(CurrentBalances(), Plus(before, Sum(Rewards(), 0, 3, Bottle())));
  game.Wait(2);
  game.Tap(NoThanks);
  game.Step();
  EXPECT_FALSE(Active(ChestPanel));
  EXPECT_EQ(Cards(BonusCards), 0);
  EXPECT_EQ(CurrentBalances(), Plus(before, Sum(Rewards(), 0, 3, Bottle()))) << "declined: no bonus";
}

TEST_F(OpenChestTest, AGoldCardShowsTheBottleOfItsMomentWhileTheCreditKeptTheOpenings) {
  OpenReadyChest(0);
  // Chests again until the first reward is gold, so its card is the next one shown.
  Balances opened = before;
  // `opened` is reset before each new chest, so the credit checked below belongs to the last one
  // alone. If the first chest already leads with gold, it stays at `before`. The limit of 50 keeps
  // the loop finite.
  for (int tries = 0; tries < 50 && Rewards()[0].type != SignInRewardType::Gold; ++tries) {
    opened = CurrentBalances();
    Chests().ShowOpenChestPanel(ChestLevel::Common);
  }
  ASSERT_EQ(Rewards()[0].type, SignInRewardType::Gold);
  const Balances credited = CurrentBalances();
  EXPECT_EQ(credited.gold - opened.gold, Sum(Rewards(), 0, 3, Bottle(1)).gold);
  auto* factory = GameManager::instance->GetComponent<MilkFactoryManager>();
  // Five upgrades lead from level 1 to 6. With 45 bottles the credit stays 45 times Bottle(1),
  // while the card, built at the tap, shows 45 times Bottle(6).
  for (int i = 0; i < 5; ++i) factory->UpgradeFactoryLevel();
  TapTimes(1);
  const platform::Node* card = game.Find(RevealedCards)->GetChild(0);
  EXPECT_EQ(platform::DisplayedText(*card->Find("Content/Num")).value_or(""),
            "+" + BaseUtils::GetLargeNumbersWithUnits(BigInt(Rewards()[0].num) * Bottle(6)));
  EXPECT_EQ(CurrentBalances(), credited);
}

TEST_F(OpenChestTest, SpaceRevealsTheNextCardAndEscapeDeclinesOnlyOnceTheBonusIsOffered) {
  OpenReadyChest(0);
  game.Drive().PressKey("Space");
  game.Wait(0.4);
  EXPECT_EQ(Cards(RevealedCards), 1);
  game.Drive().PressKey("Escape");
  EXPECT_TRUE(Active(ChestPanel)) << "nothing to decline yet";
  // Two presses reveal the remaining cards and the third brings the bonus pair.
  for (int i = 0; i < 3; ++i) {
    game.Drive().PressKey("Space");
    game.Wait(0.4);
  }
  EXPECT_EQ(Cards(BonusCards), 2);
  game.Wait(3);
  game.Drive().PressKey("Escape");
  game.Step();
  EXPECT_FALSE(Active(ChestPanel));
  EXPECT_EQ(CurrentBalances(), Plus(before, Sum(Rewards(), 0, 3, Bottle())));
}

TEST_F(OpenChestTest, TheBonusVideoPaysTheLastTwoOnceAndClosesThePanel) {
  OpenReadyChest(3);
  TapTimes(4);
  game.Wait(1);
  WatchVideoFrom(AddReward);
  // `before` predates the opening, so the sum over all five holds the three opening rewards and
  // the bonus pair once each.
  const Balances all = Plus(before, Sum(Rewards(), 0, 5, Bottle()));
  EXPECT_EQ(CurrentBalances(), all);
  EXPECT_EQ(game.TextAt(IconContent + "/Message"), "Rewards received: 5");
  Chests().LookAdsAddMoreRewardCallback();
  EXPECT_EQ(CurrentBalances(), all) << "a second callback pays nothing";
  // The panel closes by itself after the bonus is paid; no button is tapped for it.
  game.Wait(3.2);
  EXPECT_FALSE(Active(ChestPanel));
  EXPECT_EQ(CurrentBalances(), all);
}

TEST_F(OpenChestTest, TheBonusButtonDoesNothingWithoutALoadedVideo) {
  OpenReadyChest(1);
  TapTimes(4);
  game.Wait(1);
  game.Tap(AddReward);
  EXPECT_FALSE(game.Ads().Showing().has_value());
  EXPECT_TRUE(Active(ChestPanel));
  EXPECT_EQ(CurrentBalances(), Plus(before, Sum(Rewards(), 0, 3, Bottle())));
}

TEST_F(OpenChestTest, ARestartDuringTheRevealKeepsTheRewardsAndNeverPaysAgain) {
  OpenReadyChest(1);
  TapTimes(1);
  const Balances credited = Plus(before, Sum(Rewards(), 0, 3, Bottle()));
  // The restart comes after one of three cards, so the balances can only match if the credit was
  // stored without waiting for the remaining taps.
  Restart();
  EXPECT_EQ(CurrentBalances(), credited);
  EXPECT_FALSE(Active(ChestPanel));
  // The stage moved from 1 to 2 at the opening, which is why the tap on chest 1 below finds it
  // already taken.
  EXPECT_EQ(Hunt().Data().stage, 2) << "the opened chest stays opened";
  EXPECT_TRUE(Active(Chest(1) + "/Mask"));
  game.Tap(Chest(1));
  EXPECT_FALSE(Active(ChestPanel));
  EXPECT_EQ(CurrentBalances(), credited);
}

}  // namespace
