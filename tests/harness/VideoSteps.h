#pragma once
// Rewarded videos in a running game scene, as a player meets them: the scripted ad SDK starts
// and fills a video, the player watches it (to the end or not). The ad adapter hands the SDK's
// events to the game from threads of its own; every step waits for them and lets two frames
// pass so their queued work has run.

#include "tests/harness/EngineHarness.h"

namespace harness {

// The SDK has started and a rewarded video is ready (AdsManager::IsLoaded).
void LoadRewardedVideo(EngineHarness& game);
// The video on screen opens, is watched (`earned`: to its reward) and closes. The opening is
// settled before the close, so a late opening cannot pause the game clock again afterwards.
void WatchVideo(EngineHarness& game, bool earned = true);
void SettleAds(EngineHarness& game);

}  // namespace harness
