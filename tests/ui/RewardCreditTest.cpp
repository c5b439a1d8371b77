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
#include "tests/harness/EngineHarness.h"
#include "tests/harness/VideoSteps.h"
#include "treasure/OpenChestManager.h"
#include "treasure/TreasureHuntManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// What a player owns, as one comparable text.
std::string Holdings() {
  GameManager& game = *GameManager::instance;
  const GameData& data = game.GameData();
  std::string text = "level " + std::to_string(game.GameLevel()) + ", gold " + game.GoldNum().ToString() +
                     ", money " + std::to_string(game.GetMoneyValue()) + ", fragments " +
                     std::to_string(game.GeneFragmentValue()) + ", bag";
  for (const BagItemData& item : data.bagData)
    text += " " + std::to_string(item.multiple) + "x" + std::to_string(item.num);
  text += ", boosters " + std::to_string(data.doubledData.size()) + ", buff " + std::to_string(data.buffTime);
  return text;
}

template <typename T>
T& Manager() {
  return *GameManager::instance->GetComponent<T>();
}

struct RewardCase {
  const char* name;
  // Earns the reward; returns once it is earned, with its animation (if any) just begun.
  std::function<void(harness::EngineHarness&)> earn;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardCreditTest : public testing::TestWithParam<RewardCase> {
 protected:
  RewardCreditTest() : game(harness::GameOptions()) {}
  harness::EngineHarness game;
};

TEST_P(RewardCreditTest, IsStoredWhenEarnedNotWhenItsAnimationEnds) {
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Wait(1);
  GameManager::instance->AddMoneyValue(100);
  game.Step();
  const std::string before = Holdings();
  GetParam().earn(game);
  const std::string earned = Holdings();
  ASSERT_NE(earned, before) << "the reward was not earned";
  game.Restart();
  game.Step();
  EXPECT_EQ(Holdings(), earned) << "closed as the animation began";
}

void WatchRewardedVideo(harness::EngineHarness& game, const std::function<void()>& ask) {
  harness::LoadRewardedVideo(game);
  ask();
  harness::WatchVideo(game);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardCreditTest,
    testing::Values(RewardCase{"VideoBooster",
                               [](harness::EngineHarness& game) {
                                 WatchRewardedVideo(game, [] { Manager<ChipManager>().LookAdsAddChip(); });
                               }},
                    RewardCase{"SpeedBuff",
                               [](harness::EngineHarness& game) {
                                 WatchRewardedVideo(game, [] { Manager<AirdropManager>().ReceiveBuff(); });
                               }},
                    RewardCase{"MoneyVideo",
                               [](harness::EngineHarness& game) {
                                 WatchRewardedVideo(game, [] { GameManager::instance->LookAdsGetMoney(); });
                               }},
                    RewardCase{"Airdrop",
                               [](harness::EngineHarness& game) {
                                 Manager<AirdropManager>().ShowAirdropDialog();
                                 Manager<AirdropManager>().SetAirdropDialogData(BigInt(1000));
                                 game.Wait(0.4);
                                 game.Tap("Canvas/Dialogs/AirdropDialog/Content/Close");
                               }},
                    RewardCase{"OfflineRevenue",
                               [](harness::EngineHarness& game) {
                                 Manager<OfflineRevenueManager>().ShowOfflineRevenueDialog(BigInt(1000));
                                 game.Wait(0.4);
                                 game.Tap("Canvas/Dialogs/OfflineRevenueDialog/Content/Close");
                               }},
                    RewardCase{"ShopChip",
                               [](harness::EngineHarness&) {
                                 Manager<ShopManager>().BuyShopItemClickListener(0, 0);
                               }},
                    RewardCase{"LevelUp",
                               [](harness::EngineHarness&) {
                                 GameManager::instance->AddGoldValue(BigInt(100000000));
                                 GameManager::instance->UpgradeLevel(BigInt(500));
                               }},
                    RewardCase{"SignIn",
                               [](harness::EngineHarness& game) {
                                 Manager<SignInManager>().ShowSignInDialog();
                                 game.Wait(0.4);
                                 game.Tap("Canvas/Dialogs/SignInDialog/Content/Content/SignInContent/Day0");
                               }},
                    RewardCase{"OnlineGift",
                               [](harness::EngineHarness& game) {
                                 game.Wait(31);
                                 Manager<GeneticEngineeringManager>().ReceiveOnlineFragment();
                               }},
                    RewardCase{"TreasureChestForMoney",
                               [](harness::EngineHarness&) {
                                 Manager<TreasureHuntManager>().StartTreasureHuntCallback();
                                 Manager<TreasureHuntManager>().CostMoneyOpenBox();
                               }},
                    RewardCase{"Chest",
                               [](harness::EngineHarness&) {
                                 Manager<OpenChestManager>().ShowOpenChestPanel(ChestLevel::Rare);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
