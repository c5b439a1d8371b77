/*
 * Plays the ad SDK's part in a rewarded video, settling after each event so that its effects are
 * in place before the next.
 */
#include "tests/harness/VideoSteps.h"

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "core/GameManager.h"

#include <gtest/gtest.h>

namespace harness {

void SettleAds(EngineHarness& game) {
  if (GameManager::instance)
    if (auto* network = GameManager::instance->GetComponent<AdNetworkManager>()) network->JoinHandOffs();
  // Stepped after the join, so work the threads queued is there to run.
  game.Step(2);
}

void LoadRewardedVideo(EngineHarness& game) {
  game.Ads().CompleteInitialize();
  SettleAds(game);
  // A reload waits a few seconds after the previous video closed.
  for (int i = 0; i < 600 && !game.Ads().IsLoading(platform::AdFormat::Rewarded); ++i) game.Step();
  // The wait ends after 600 frames, ten seconds at the default frame time, so a missing reload
  // cannot hang the test.
  ASSERT_TRUE(game.Ads().CompleteLoad(platform::AdFormat::Rewarded));
  SettleAds(game);
  ASSERT_TRUE(AdsManager::instance && AdsManager::instance->IsLoaded());
}

void WatchVideo(EngineHarness& game, bool earned) {
  ASSERT_TRUE(game.Ads().Display());
  SettleAds(game);
  if (earned) {
    ASSERT_TRUE(game.Ads().EarnReward());
  }
  ASSERT_TRUE(game.Ads().Close());
  SettleAds(game);
}

}  // namespace harness
