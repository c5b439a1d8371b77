// Every reward is in the stores when it is earned (the video's payout, the tap that claims it):
// a game closed the moment after, while the reward's animation would still be playing, finds it
// after a restart. Each case earns one reward through the real game scene, lets only the frames
// pass that hand a video's payout to the game, restarts, and compares what was kept.

#include "ads/AdNetworkManager.h"
#include "boosters/ChipManager.h"
#include "boosters/ShopManager.h"
#include "core/GameManager.h"
#include "engagement/AirdropManager.h"
#include "engagement/GeneticEngineeringManager.h"
#include "engagement/OfflineRevenueManager.h"
#include "engagement/SignInManager.h"
#include "farm/CowManager.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/VideoSteps.h"
#include "treasure/OpenChestManager.h"
#include "treasure/TreasureHuntManager.h"
#include "ui/UiManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The part of a player's holdings a reward adds to.
enum class Kind { Level, Gold, Money, Fragments, Bag, Boosters, Buff, All };

// That part as a comparable text.
std::string Holding(Kind kind) {
  // Looked up on each call, so the same function describes the game before and after a restart.
  GameManager& game = *GameManager::instance;
  const GameData& data = game.GameData();
  std::string bag;
  // An item with multiple 2 and num 3 adds " 2x3", so both a new item and a changed number alter
  // the text.
  for (const BagItemData& item : data.bagData)
    bag += " " + std::to_string(item.multiple) + "x" + std::to_string(item.num);
  switch (kind) {
    case Kind::Level:
      return std::to_string(game.GameLevel());
    case Kind::Gold:
      return game.GoldNum().ToString();
    case Kind::Money:
      return std::to_string(game.GetMoneyValue());
    case Kind::Fragments:
      return std::to_string(game.GeneFragmentValue());
    case Kind::Bag:
      return bag;
    case Kind::Boosters:
      // Boosters are compared by the number of entries, so a reward shows here only when it adds
      // one.
      return std::to_string(data.doubledData.size());
    case Kind::Buff:
      return std::to_string(data.buffTime);
    // Leaves the switch for the loop below, which calls this function once for each single part.
    // All is not in that list, or the recursion would not end. A new Kind has to be added there
    // too, or the restart comparison would not cover it.
    case Kind::All:
      break;
  }
  std::string all;
  for (Kind part :
       {Kind::Level, Kind::Gold, Kind::Money, Kind::Fragments, Kind::Bag, Kind::Boosters, Kind::Buff})
    all += Holding(part) + "; ";
  return all;
}

// The component must sit on the GameManager's own node, since the result is dereferenced without a
// check.
template <typename T>
T& Manager() {
  return *GameManager::instance->GetComponent<T>();
}

// One way to earn a reward. The named part must change during earn, while prepare may change it
// freely because the first reading is taken afterwards.
struct RewardCase {
  const char* name;
  Kind reward;
  // Earns the reward; returns once it is earned, with its animation (if any) just begun.
  std::function<void(harness::EngineHarness&)> earn;
  // Brings the game to where the reward can be earned.
  std::function<void(harness::EngineHarness&)> prepare = [](harness::EngineHarness&) {};
};
// googletest finds this overload by argument type and prints the name in messages instead of the
// object's raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardCreditTest : public testing::TestWithParam<RewardCase> {
 protected:
  RewardCreditTest() : game(harness::GameOptions()) {}
  harness::EngineHarness game;
};

// Takes three readings: the one part before earning, everything right after earning, and
// everything again after a restart. The last two must be equal, so a reward that is lost, paid
// twice or paid only at the end of its animation fails.
TEST_P(RewardCreditTest, IsStoredWhenEarnedNotWhenItsAnimationEnds) {
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Wait(1);
  // Money for the cases that pay for something, given before the first reading so that it is not
  // taken for a reward.
  GameManager::instance->AddMoneyValue(100);
  GetParam().prepare(game);
  // One frame for whatever prepare has set off, so that it falls before the first reading and not
  // into the reward.
  game.Step();
  const std::string before = Holding(GetParam().reward);
  GetParam().earn(game);
  const std::string earned = Holding(Kind::All);
  // Stops here if nothing was credited, because the comparison after the restart would then pass
  // without having tested a reward.
  ASSERT_NE(Holding(GetParam().reward), before) << "not credited when earned";
  game.Restart();
  game.Step();
  EXPECT_EQ(Holding(Kind::All), earned) << "closed as the animation began";
}

// The video has to be loaded before ask runs: a request such as LookAdsGetMoney does nothing while
// none is ready. Watching it then triggers the payout.
void WatchRewardedVideo(harness::EngineHarness& game, const std::function<void()>& ask) {
  harness::LoadRewardedVideo(game);
  ask();
  harness::WatchVideo(game);
}

// The names become part of the test names, so they must be unique and contain only characters that
// googletest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardCreditTest,
    testing::Values(
        RewardCase{"VideoBooster", Kind::Boosters,
                   [](harness::EngineHarness& game) {
                     WatchRewardedVideo(game, [] { Manager<ChipManager>().LookAdsAddChip(); });
                   }},
        RewardCase{"SpeedBuff", Kind::Buff,
                   [](harness::EngineHarness& game) {
                     WatchRewardedVideo(game, [] { Manager<AirdropManager>().ReceiveBuff(); });
                   }},
        RewardCase{"MoneyVideo", Kind::Money,
                   [](harness::EngineHarness& game) {
                     WatchRewardedVideo(game, [] { UiManager::instance->LookAdsGetMoney(); });
                   }},
        RewardCase{"Airdrop", Kind::Gold,
                   [](harness::EngineHarness& game) {
                     Manager<AirdropManager>().ShowAirdropDialog();
                     // The amount is set once the dialog is shown, and the tap on Close is what
                     // claims it.
                     Manager<AirdropManager>().SetAirdropDialogData(BigInt(1000));
                     game.Wait(0.4);
                     game.Tap("Canvas/Dialogs/AirdropDialog/Content/Close");
                   }},
        RewardCase{"OfflineRevenue", Kind::Gold,
                   [](harness::EngineHarness& game) {
                     Manager<OfflineRevenueManager>().ShowOfflineRevenueDialog(BigInt(1000));
                     // Longer than the 0.3 s a dialog takes to open, since a tap on Close before
                     // that would be ignored and nothing claimed.
                     game.Wait(0.4);
                     game.Tap("Canvas/Dialogs/OfflineRevenueDialog/Content/Close");
                   }},
        RewardCase{"ShopChip", Kind::Bag,
                   [](harness::EngineHarness&) { Manager<ShopManager>().BuyShopItemClickListener(0, 0); }},
        RewardCase{"LevelUp", Kind::Level,
                   [](harness::EngineHarness&) { UiManager::instance->UpgradeGameLevel(BigInt(500)); },
                   [](harness::EngineHarness&) { GameManager::instance->AddGoldValue(BigInt(100000000)); }},
        RewardCase{"CowMaximumLevel", Kind::Money,
                   [](harness::EngineHarness&) { Manager<CowManager>().CowUpgradeClickListener(0); },
                   [](harness::EngineHarness&) {
                     // A reference, because the change must reach the live roster and not a copy.
                     CowData& first = Manager<CowManager>().CowDatas().cowDatas[0];
                     // One level below the maximum, so that the single click in earn reaches it
                     // and brings the money reward.
                     first.level = first.maxLevel - 1;
                     // 10 to the power of 30, far beyond 64 bits, hence parsed from text. It is
                     // there so that the price of the last level cannot stop the upgrade.
                     GameManager::instance->AddGoldValue(BigInt::Parse("1000000000000000000000000000000"));
                   }},
        RewardCase{"SignIn", Kind::Gold,
                   [](harness::EngineHarness& game) {
                     Manager<SignInManager>().ShowSignInDialog();
                     game.Wait(0.4);
                     // The dialog must be open before the day can be tapped. The tap itself earns
                     // the gold.
                     game.Tap("Canvas/Dialogs/SignInDialog/Content/Content/SignInContent/Day0");
                   }},
        RewardCase{
            "OnlineGift", Kind::Fragments,
            [](harness::EngineHarness&) { Manager<GeneticEngineeringManager>().ReceiveOnlineFragment(); },
            [](harness::EngineHarness& game) { game.Wait(31); }},
        RewardCase{"TreasureChestForMoney", Kind::All,
                   [](harness::EngineHarness&) {
                     // Starts the hunt first, then opens its box for part of the money that the
                     // test body has handed out.
                     Manager<TreasureHuntManager>().StartTreasureHuntCallback();
                     Manager<TreasureHuntManager>().CostMoneyOpenBox();
                   }},
        RewardCase{"Chest", Kind::All,
                   [](harness::EngineHarness&) {
                     // The case names no single holding for what a chest contains, so all of them
                     // are compared.
                     Manager<OpenChestManager>().ShowOpenChestPanel(ChestLevel::Rare);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
