#include "ads/AdNetworkManager.h"

#include "ads/AdsManager.h"
#include "ads/MainThreadQueue.h"
#include "core/BaseUtils.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/time/GameTime.h"

#include <string>
#include <utility>

namespace {
// Game time between a failed rewarded load and the retry, seconds.
constexpr double RewardReloadSeconds = 5.0;
// Game time between two looks at the network after a load failed offline, seconds.
constexpr float ReachabilityPollSeconds = 1.0f;
constexpr const char* ReloadWhenReachableRoutine = "ReloadWhenReachable";
}  // namespace

AdNetworkManager::AdNetworkManager() : handOff_(std::make_unique<platform::AdHandOff>()) {}

AdNetworkManager::AdNetworkManager(const AdNetworkManager& other)
    : ComponentOf(other), handOff_(std::make_unique<platform::AdHandOff>()) {}

AdNetworkManager::~AdNetworkManager() { Shutdown(); }

void AdNetworkManager::OnDestroy() { Shutdown(); }

void AdNetworkManager::Shutdown() {
  if (sdk_) sdk_->ClearEvents();
  sdk_ = nullptr;
  // No handler runs any more, so no new hand-off can start while we wait.
  handOff_->JoinAll();
}

AdsManager* AdNetworkManager::Ads() const { return AdsManager::instance; }

std::string AdNetworkManager::UnitFor(platform::AdFormat format) const {
  AdsManager* ads = Ads();
  bool production = !ads || ads->IsFormalADs;
  return sdk_->UnitIds().For(format, production);
}

void AdNetworkManager::Init() {
  AdsManager* ads = Ads();
  if (!ads) {
    platform::LogError("AdNetworkManager on {}: no AdsManager; ads stay off", GetNode()->Path());
    return;
  }
  // Set once: SDK handlers read these from their own thread, and a second Init (SwitchAdType)
  // finds the same queue and SDK anyway.
  if (!sdk_) {
    queue_ = ads->Queue();
    rewardTarget_ = ads;
    self_ = platform::Handle<AdNetworkManager>(this);
    sdk_ = &platform::Ads();
#ifndef PASTURE_NO_THREADS
    mainThread_ = std::this_thread::get_id();
#endif
  }
  sdk_->Initialize([this] { HandleInitCompleteAction(); });
  RequestAndLoadInterstitialAd();
  RequestAndLoadRewardedAd();
}

void AdNetworkManager::ShowRewardedAd() {
  if (!RewardedIsLoaded()) return;
  if (AdsManager* ads = Ads()) ads->StopBackgroundAudio();
  sdk_->Show(platform::AdFormat::Rewarded);
}

void AdNetworkManager::ShowInterstitialAd() {
  if (!InterstitialIsLoaded()) return;
  if (AdsManager* ads = Ads()) ads->StopBackgroundAudio();
  sdk_->Show(platform::AdFormat::Interstitial);
}

void AdNetworkManager::ShowBanner() {
  if (sdk_ && bannerView_) sdk_->ShowBanner();
}

void AdNetworkManager::HideBanner() {
  if (sdk_ && bannerView_) sdk_->HideBanner();
}

bool AdNetworkManager::InterstitialIsLoaded() const {
  return sdk_ && sdk_->IsReady(platform::AdFormat::Interstitial);
}

bool AdNetworkManager::RewardedIsLoaded() const { return sdk_ && sdk_->IsReady(platform::AdFormat::Rewarded); }

// --- requests ----------------------------------------------------------------------------------

void AdNetworkManager::RequestBannerAd() {
  if (!sdk_) return;
  if (bannerView_) sdk_->Destroy(platform::AdFormat::Banner);
  // The banner's loaded event is left without a handler: nothing in the game waits for it.
  sdk_->SetEvents(platform::AdFormat::Banner, platform::AdEvents{});
  sdk_->Load(platform::AdFormat::Banner, UnitFor(platform::AdFormat::Banner));
  bannerView_ = true;
  sdk_->HideBanner();
}

void AdNetworkManager::RequestAndLoadInterstitialAd() {
  if (!sdk_) return;
  platform::AdEvents events;
  events.onHidden = [this] { HandleInterstitialAdClosed(); };
  sdk_->SetEvents(platform::AdFormat::Interstitial, std::move(events));
  sdk_->Load(platform::AdFormat::Interstitial, UnitFor(platform::AdFormat::Interstitial));
}

void AdNetworkManager::RequestAndLoadRewardedAd() {
  if (!sdk_) return;
  platform::AdEvents events;
  events.onLoaded = [this] { HandleLoaded(); };
  events.onLoadFailed = [this](const platform::AdError&) { HandleFailedToLoad(); };
  events.onDisplayed = [this] { HandleAdsOpen(); };
  events.onRewardEarned = [this](const platform::AdReward&) { HandleShowResult(); };
  events.onHidden = [this] { HandleRewardedAdClosed(); };
  sdk_->SetEvents(platform::AdFormat::Rewarded, std::move(events));
  sdk_->Load(platform::AdFormat::Rewarded, UnitFor(platform::AdFormat::Rewarded));
}

// --- SDK events --------------------------------------------------------------------------------

void AdNetworkManager::HandOver(std::function<void()> step) {
  std::shared_ptr<MainThreadQueue> queue = queue_;
  if (!queue) return;
  handOff_->Start([queue, self = self_, step = std::move(step)] {
    queue->EnqueueImmediate(
        [self, step](const std::any&) {
          if (self) step();
        },
        {});
  });
#ifndef PASTURE_NO_THREADS
  if (std::this_thread::get_id() == mainThread_) handOff_->JoinAll();
#endif
}

void AdNetworkManager::HandleInitCompleteAction() {
  // The SDK's executor runs this on the main thread at its next Tick.
  if (sdk_) {
    sdk_->RunOnMainThread([self = self_] {
      if (self) self->RequestBannerAd();
    });
  }
}

void AdNetworkManager::HandleLoaded() {
  HandOver([this] {
    if (AdsManager* ads = Ads()) ads->HandleLoaded();
  });
}

void AdNetworkManager::FailedToLoadStep() {
  if (BaseUtils::CheckInternet()) {
    platform::Routines().Start(RewardIsLoad(this), "RewardIsLoad", this);
  } else {
    // Offline, a retry would only fail again; the network coming back is what to wait for.
    platform::Routines().StopAll(ReloadWhenReachableRoutine);
    platform::Routines().Start(ReloadWhenReachable(this), ReloadWhenReachableRoutine, this);
  }
  if (AdsManager* ads = Ads()) ads->HandleFailedToLoad();
}

void AdNetworkManager::HandleFailedToLoad() {
  HandOver([this] { FailedToLoadStep(); });
}

void AdNetworkManager::HandleAdsOpen() {
  HandOver([this] {
    BaseUtils::StopGame();
    if (AdsManager* ads = Ads()) ads->StopBackgroundAudio();
    FailedToLoadStep();
  });
}

void AdNetworkManager::HandleShowResult() {
  // Directly in the event: it only sets a flag, which the close reads after the queue.
  if (rewardTarget_) rewardTarget_->HandleShowResult();
}

void AdNetworkManager::HandleRewardedAdClosed() {
  HandOver([this] {
    if (AdsManager* ads = Ads()) ads->HandleRewardedAdClosed();
    RequestAndLoadRewardedAd();
  });
}

void AdNetworkManager::HandleInterstitialAdClosed() {
  HandOver([this] {
    if (AdsManager* ads = Ads()) ads->HandleInterstitialAdClosed();
    if (sdk_) sdk_->Destroy(platform::AdFormat::Interstitial);
    RequestAndLoadInterstitialAd();
  });
}

platform::Routine AdNetworkManager::RewardIsLoad(AdNetworkManager* self) {
  double elapsed = 0;
  while (true) {
    float frame = platform::Time().DeltaTime();
    elapsed += frame;
    co_await platform::WaitForSeconds(frame);
    if (elapsed >= RewardReloadSeconds) {
      self->RequestAndLoadRewardedAd();
      co_return;
    }
  }
}

// The interstitial's own failure has no handler, so an offline start left it empty as well.
platform::Routine AdNetworkManager::ReloadWhenReachable(AdNetworkManager* self) {
  while (!BaseUtils::CheckInternet()) co_await platform::WaitForSeconds(ReachabilityPollSeconds);
  if (!self->RewardedIsLoaded()) self->RequestAndLoadRewardedAd();
  if (!self->InterstitialIsLoaded()) self->RequestAndLoadInterstitialAd();
}
