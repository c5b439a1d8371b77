// The rewarded flow of the game scene on the real local ad network: its events come from its
// worker thread and reach the game through the hand-off threads and the main-thread queue.
// Real time passes here (the network's latency), so the ad is kept short.

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/LocalAdNetwork.h"
#include "tests/harness/EngineHarness.h"
#include "ui/UiManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

harness::HarnessOptions RealNetwork() {
  harness::HarnessOptions options = harness::GameOptions();
  options.makeAds = [] {
    platform::AdSettings settings;
    settings.network.latencySeconds = 0.05;
    settings.network.adSeconds = 0.5;
    return std::make_unique<platform::LocalAdNetwork>(settings);
  };
  return options;
}

// Steps frames of real length until `done` holds or the time runs out.
template <typename Condition>
bool StepUntil(harness::EngineHarness& game, Condition done, double seconds = 5) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    game.Step();
  }
  return true;
}

TEST(AdsThreadsRealNetwork, AWatchedVideoPaysTheMoneyOnceOnTheMainThread) {
  harness::EngineHarness game(RealNetwork());
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Step();
  GameManager& manager = *GameManager::instance;
  ASSERT_TRUE(StepUntil(game, [] { return AdsManager::instance->IsLoaded(); }));

  const int before = manager.GetMoneyValue();
  UiManager::instance->LookAdsGetMoney();
  platform::AdOverlay* overlay = game.AdNetwork().Overlay();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(StepUntil(game, [&] { return overlay->Snapshot().visible && overlay->Snapshot().secondsLeft <= 0; }));
  EXPECT_EQ(game.Engine().GetTime().TimeScale(), 0.0f) << "the game stands still under the ad";
  overlay->PressClose();
  ASSERT_TRUE(StepUntil(game, [&] { return manager.GetMoneyValue() != before; }));
  EXPECT_EQ(manager.GetMoneyValue(), before + 15);
  EXPECT_EQ(game.Engine().GetTime().TimeScale(), 1.0f);
  game.Wait(0.5);
  EXPECT_EQ(manager.GetMoneyValue(), before + 15) << "paid exactly once";
}

}  // namespace
