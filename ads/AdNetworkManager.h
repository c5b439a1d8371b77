#pragma once
// The only component that talks to the ad SDK (platform::Ads()). It starts the SDK, keeps one
// banner, one interstitial and one rewarded ad loaded, shows them when AdsManager asks, and
// turns SDK events into AdsManager calls on the main thread.
//
// Threads. SDK events may arrive on the SDK's own thread. Every event that changes game state is
// handed over: the handler starts a short-lived thread whose only work is to queue the step on
// AdsManager's main-thread queue, and returns. The earned-reward event sets the flag directly.
// The opening event's pause and music stop go through the same hand-off, because the engine's
// clock and audio are main-thread only; they are queued ahead of the opening's failure step.
// An event raised on the main thread itself (an SDK that raises them from its Tick, as the
// local network does in headless and script runs) is queued before the handler returns, so it
// reaches the game in the same frame every run.
//
// Lifetime. Shutdown (called from OnDestroy of this component or of AdsManager, whichever comes
// first) drops the SDK handlers, waits for them and for the hand-off threads, so no event reaches
// a destroyed component; steps already queued check that this component still lives.

#include "platform/ads/AdHandOff.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

#include <functional>
#include <memory>

#ifndef PASTURE_NO_THREADS
#include <thread>
#endif

class AdsManager;
class MainThreadQueue;

namespace platform {
class AdSdk;
enum class AdFormat;
}  // namespace platform

class AdNetworkManager : public platform::ComponentOf<AdNetworkManager> {
 public:
  AdNetworkManager();
  AdNetworkManager(const AdNetworkManager& other);
  ~AdNetworkManager() override;

  void OnDestroy() override;

  // --- called by AdsManager (main thread) -------------------------------------------------------
  // Starts the SDK, then at once requests the interstitial and the rewarded ad.
  void Init();
  // Stops the music and shows the loaded rewarded ad; nothing when none is loaded.
  void ShowRewardedAd();
  // The same for the interstitial.
  void ShowInterstitialAd();
  void ShowBanner();
  void HideBanner();
  bool InterstitialIsLoaded() const;
  bool RewardedIsLoaded() const;
  // Drops the SDK handlers and waits for the hand-off threads; idempotent.
  void Shutdown();
  // Waits until every event handed over so far sits in the queue: lets tests and scripted runs
  // step frames deterministically.
  void JoinHandOffs() { handOff_->JoinAll(); }

  // --- requests (main thread) -------------------------------------------------------------------
  void RequestBannerAd();
  void RequestAndLoadInterstitialAd();
  void RequestAndLoadRewardedAd();

  // --- SDK event handlers (the SDK's event thread) ----------------------------------------------
  void HandleInitCompleteAction();
  void HandleLoaded();
  void HandleFailedToLoad();
  void HandleAdsOpen();
  void HandleShowResult();
  void HandleRewardedAdClosed();
  void HandleInterstitialAdClosed();

  // Waits about 5 s of game time, then requests a new rewarded ad. Each start runs on its own.
  static platform::Routine RewardIsLoad(AdNetworkManager* self);
  // After a load failed offline: once the network is reachable again, loads what is missing.
  static platform::Routine ReloadWhenReachable(AdNetworkManager* self);

  // Whether the banner object of this run exists (the SDK has started and it was requested).
  bool HasBannerView() const { return bannerView_; }

 private:
  // Main-thread step of a failed rewarded load: schedules the reload when the network is
  // reachable, then marks the ad not ready.
  void FailedToLoadStep();
  // Hands `step` to the main thread through a short-lived thread; `step` runs only while this
  // component lives.
  void HandOver(std::function<void()> step);
  std::string UnitFor(platform::AdFormat format) const;
  AdsManager* Ads() const;

  platform::AdSdk* sdk_ = nullptr;  // the engine's, looked up at Init
  // Set once at Init on the main thread, before any handler exists; read by SDK and hand-off
  // threads. Shutdown runs before the AdsManager they point at goes away.
  std::shared_ptr<MainThreadQueue> queue_;
  AdsManager* rewardTarget_ = nullptr;
  platform::Handle<AdNetworkManager> self_;
  std::unique_ptr<platform::AdHandOff> handOff_;
#ifndef PASTURE_NO_THREADS
  // The thread of Init: the game's main thread.
  std::thread::id mainThread_;
#endif
  bool bannerView_ = false;
};
