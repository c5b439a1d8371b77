#pragma once
// The one place where the game meets advertising. Features ask for a rewarded video for a
// purpose (RewardAdType); when it closes with the reward earned, the callback registered for
// that purpose runs on the main thread. Cow and factory upgrades go through the interstitial
// policy and complete through their registered callback, at once or when the interstitial
// closes. It also keeps whether a rewarded ad is ready and owns the main-thread queue through
// which the ad adapter hands SDK events back to the game.
//
// Lifecycle: Awake publishes `instance` (a second AdsManager destroys its own node); Start runs
// the adapter's Init; Update drains the main-thread queue every frame, also at time scale 0.
//
// Threads: everything is main-thread only except QueueOnMainThread with delay 0 (any thread) and
// HandleShowResult (the SDK's event thread; it only sets `isFinish`).
//
// Properties (scene content):
//   IsFormalADs  bool, default true: production ad units (false: the network's test units)
//   adNetwork    the AdNetworkManager component ("Path/To/Node"); default: the one on this node

#include "ads/MainThreadQueue.h"
#include "ads/RewardAdType.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <any>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

class AdNetworkManager;

class AdsManager : public platform::ComponentOf<AdsManager> {
 public:
  static AdsManager* instance;

  AdsManager();
  // A copy (Instantiate) takes the settings, not the state: it gets a fresh queue and table.
  AdsManager(const AdsManager& other);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Load(platform::PropertyReader& reader) override;

  // --- reward dispatch -------------------------------------------------------------------------
  // The operation that pays out (0-11) or completes the upgrade (12, 13) of `type`, on the main
  // thread. The feature that owns the purpose registers it once, on its first frame; a later
  // registration replaces the earlier one, and a callback whose `owner` is gone is skipped.
  void SetRewardCallback(RewardAdType type, const platform::Trackable* owner, std::function<void()> callback);
  bool HasRewardCallback(RewardAdType type) const;

  // Background music, as the audio feature plays and stops it; the ad flow stops it while an
  // ad covers the game and restarts it afterwards. Unset: ads run silent of music changes.
  void SetBackgroundAudio(const platform::Trackable* owner, std::function<void()> play, std::function<void()> stop);
  void PlayBackgroundAudio();
  void StopBackgroundAudio();

  // --- requests --------------------------------------------------------------------------------
  // A rewarded ad is loaded and ready to show.
  bool IsLoaded() const { return isLoaded; }
  // Records the purpose and asks the adapter to show its rewarded ad (nothing when none loaded).
  void ShowRewardedAd(RewardAdType type);
  // Stops the music, records the purpose and asks the adapter to show its interstitial.
  void ShowInterstitialAd(RewardAdType type);
  bool InterstitialAdIsLoad() const;
  // The interstitial policy of an upgrade of `type` (UpgradeCow or UpgradeFactory): when an
  // interstitial is due, more than 120 s of game time have passed since the last one and one is
  // loaded, it is shown and the game timer restarts, and the upgrade completes when it closes;
  // otherwise the upgrade is counted and its callback runs at once.
  void RequestUpgrade(RewardAdType type);

  // --- adapter events (main thread unless said) ---------------------------------------------
  // The user earned the reward of the showing ad. Any thread.
  void HandleShowResult() { isFinish.store(true, std::memory_order_release); }
  void HandleRewardedAdClosed();
  void HandleInterstitialAdClosed();
  void HandleLoaded();
  void HandleFailedToLoad();
  // Passes the banner height (canvas units) to the listener the interface registered; no ad
  // event calls it today.
  void OnBannerAdsLoaded(float height);
  void SetBannerLoadedListener(const platform::Trackable* owner, std::function<void(float)> listener);
  void ShowBanner();
  void HideBanner();
  // Runs the adapter's initialisation again; the argument is not used.
  void SwitchAdType(const std::string& adType);

  // --- main-thread queue -----------------------------------------------------------------------
  // Queues `action` for the next drain; any thread.
  void QueueOnMainThread(QueueAction action, std::any param);
  // With `time` != 0 the action waits until the game clock has advanced `time` seconds from
  // now; that form reads the game clock and is for the main thread only.
  void QueueOnMainThread(QueueAction action, std::any param, float time);
  // The queue itself, for hand-off threads that may outlive this component.
  const std::shared_ptr<MainThreadQueue>& Queue() const { return queue_; }

  // Scene setting: production (true) or test (false) ad units; read by the adapter per request.
  bool IsFormalADs = true;
  AdNetworkManager* adNetwork = nullptr;
  // Purpose of the ad showing or shown last; only the close handlers read it.
  RewardAdType rewardAdType = RewardAdType::DoubleIncomeFiveMinute;
  // Reward earned by the showing rewarded ad; set on the SDK's thread, read after the close
  // has come through the queue, cleared once the close is handled.
  std::atomic<bool> isFinish{false};

 private:
  struct Registered {
    platform::Handle<const platform::Trackable> owner;
    bool hasOwner = false;
    std::function<void()> callback;
    bool Alive() const { return callback && (!hasOwner || owner.Get() != nullptr); }
  };
  static Registered MakeRegistered(const platform::Trackable* owner, std::function<void()> callback);
  // Calls the callback of `type`; a missing one is logged once per purpose (and false).
  bool Dispatch(RewardAdType type);
  AdNetworkManager* Network();

  bool isLoaded = false;
  std::shared_ptr<MainThreadQueue> queue_;
  std::array<Registered, RewardAdTypeCount> rewardCallbacks_;
  Registered playAudio_, stopAudio_;
  platform::Handle<const platform::Trackable> bannerListenerOwner_;
  bool bannerListenerHasOwner_ = false;
  std::function<void(float)> bannerListener_;
  platform::Handle<AdNetworkManager> network_;
};
