/*
 * Records what an ad is for, has the adapter show it, and pays out once the close event comes back
 * through the queue. A rewarded request stores its purpose in rewardAdType; the earned-reward
 * event sets isFinish from the SDK's thread, and the close step, run by the drain in Update,
 * checks both before it dispatches the matching callback. Upgrades take a similar route through an
 * interstitial, or dispatch at once when none is to be shown. Awake must have claimed the instance
 * before Start and Update do anything, and a callback must be registered before its purpose is
 * dispatched.
 */
#include "ads/AdsManager.h"

#include "ads/AdNetworkManager.h"
#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/scene/Scene.h"
#include "platform/time/GameTime.h"

#include <fmt/format.h>

#include <utility>

AdsManager* AdsManager::instance = nullptr;

namespace {
// Game time that must pass between two upgrade interstitials, seconds.
constexpr float InterstitialGameTimeGap = 120.0f;
}  // namespace

AdsManager::AdsManager() : queue_(std::make_shared<MainThreadQueue>()) {}

// Members are listed by hand because the atomic flag cannot be copied. network_ stays empty, so
// the copy looks up its adapter itself.
AdsManager::AdsManager(const AdsManager& other)
    : ComponentOf(other),
      IsFormalADs(other.IsFormalADs),
      adNetwork(other.adNetwork),
      queue_(std::make_shared<MainThreadQueue>()) {}

void AdsManager::Awake() {
  if (instance && instance != this) {
    platform::LogWarning("a second AdsManager on {} removed; the first one stays", GetNode()->Path());
    if (platform::Scene* scene = GetNode()->GetScene()) scene->MarkForDestroy(GetNode());
    return;
  }
  instance = this;
}

void AdsManager::OnDestroy() {
  // The adapter holds a raw pointer to this object for the earned-reward event, so its handlers
  // must be gone before this object is.
  if (AdNetworkManager* network = Network()) network->Shutdown();
  // A removed duplicate must not clear the pointer to the manager that stays.
  if (instance == this) instance = nullptr;
}

void AdsManager::Load(platform::PropertyReader& reader) {
  reader.Read("IsFormalADs", IsFormalADs);
  if (reader.Has("adNetwork")) reader.ReadComponent("adNetwork", adNetwork);
}

void AdsManager::Start() {
  // A duplicate turned away in Awake must not start the SDK through its own adapter.
  if (instance != this) return;
  if (AdNetworkManager* network = Network()) {
    network->Init();
  } else {
    platform::LogError("AdsManager on {}: no AdNetworkManager (property adNetwork); ads stay off",
                       GetNode()->Path());
  }
}

void AdsManager::Update() {
  if (instance != this) return;
  queue_->Drain(platform::Time().TimeSinceStart());
}

AdNetworkManager* AdsManager::Network() {
  if (!network_) {
    // The scene property wins over a component on the same node.
    AdNetworkManager* found = adNetwork ? adNetwork : GetComponent<AdNetworkManager>();
    if (found) network_ = platform::Handle<AdNetworkManager>(found);
  }
  return network_.Get();
}

// --- reward dispatch ---------------------------------------------------------------------------

AdsManager::Registered AdsManager::MakeRegistered(const platform::Trackable* owner, std::function<void()> callback) {
  Registered registered;
  // A null handle alone cannot tell a registration without an owner from one whose owner was
  // destroyed; with this flag the first still runs and the second is skipped.
  registered.hasOwner = owner != nullptr;
  if (owner) registered.owner = platform::Handle<const platform::Trackable>(owner);
  registered.callback = std::move(callback);
  return registered;
}

void AdsManager::SetRewardCallback(RewardAdType type, const platform::Trackable* owner, std::function<void()> callback) {
  int index = RewardAdTypeIndex(type);
  if (index < 0 || index >= RewardAdTypeCount) {
    platform::LogError("reward callback for unknown ad purpose {} ignored", index);
    return;
  }
  rewardCallbacks_[index] = MakeRegistered(owner, std::move(callback));
}

bool AdsManager::HasRewardCallback(RewardAdType type) const {
  int index = RewardAdTypeIndex(type);
  return index >= 0 && index < RewardAdTypeCount && rewardCallbacks_[index].Alive();
}

bool AdsManager::Dispatch(RewardAdType type) {
  int index = RewardAdTypeIndex(type);
  if (index >= 0 && index < RewardAdTypeCount && rewardCallbacks_[index].Alive()) {
    // A copy: the callback may register a new one for its own purpose.
    std::function<void()> callback = rewardCallbacks_[index].callback;
    callback();
    return true;
  }
  // The index is part of the log key, so each purpose gets its own single report. Returning false
  // keeps the close handler from counting a watched video.
  platform::LogOnce(platform::LogLevel::Error, fmt::format("ads.no-callback.{}", index),
                    fmt::format("no callback registered for ad purpose {}; nothing paid out", RewardAdTypeName(type)));
  return false;
}

void AdsManager::SetBackgroundAudio(const platform::Trackable* owner, std::function<void()> play,
                                    std::function<void()> stop) {
  playAudio_ = MakeRegistered(owner, std::move(play));
  stopAudio_ = MakeRegistered(owner, std::move(stop));
}

void AdsManager::PlayBackgroundAudio() {
  if (playAudio_.Alive()) playAudio_.callback();
}

void AdsManager::StopBackgroundAudio() {
  if (stopAudio_.Alive()) stopAudio_.callback();
}

// --- requests ----------------------------------------------------------------------------------

void AdsManager::ShowRewardedAd(RewardAdType type) {
  rewardAdType = type;
  if (AdNetworkManager* network = Network()) network->ShowRewardedAd();
}

void AdsManager::ShowInterstitialAd(RewardAdType type) {
  StopBackgroundAudio();
  rewardAdType = type;
  if (AdNetworkManager* network = Network()) network->ShowInterstitialAd();
}

// The cast is needed because Network() stores the adapter it finds.
bool AdsManager::InterstitialAdIsLoad() const {
  AdNetworkManager* network = const_cast<AdsManager*>(this)->Network();
  return network && network->InterstitialIsLoaded();
}

void AdsManager::RequestUpgrade(RewardAdType type) {
  GameManager* game = GameManager::instance;
  // The gap must be exceeded: at exactly 120 the upgrade completes directly, at 120.5 a due and
  // loaded interstitial is shown. Readiness is tested here because on this path the upgrade
  // completes only in the close handler.
  if (ValueUtils::IsNeedLookAds() && game && game->Timer() > InterstitialGameTimeGap && InterstitialAdIsLoad()) {
    ShowInterstitialAd(type);
    game->SetTimer(0);
    return;
  }
  ValueUtils::AddUpgradeNum();
  Dispatch(type);
}

// --- adapter events ----------------------------------------------------------------------------

void AdsManager::HandleRewardedAdClosed() {
  // Undoes the pause made when the ad opened, whether or not the reward was earned.
  BaseUtils::StartGame();
  PlayBackgroundAudio();
  // The acquire pairs with the release in HandleShowResult on the SDK's thread.
  if (!isFinish.load(std::memory_order_acquire)) return;
  // A video that paid out counts for the tasks that ask the player to watch videos.
  if (!IsInterstitialPurpose(rewardAdType) && Dispatch(rewardAdType)) ValueUtils::AddTaskCount(TaskType::LookAds, 1, "0");
  // Cleared so that the next video, if closed early, does not pay out on this one's reward.
  isFinish.store(false, std::memory_order_release);
}

// The game is not restarted here, since the adapter pauses it only for rewarded ads.
void AdsManager::HandleInterstitialAdClosed() {
  PlayerPrefsUtils::SetInt(Key::LookAdsTime, int(BaseUtils::GetTimeStamp(true)));
  ValueUtils::ClearUpgradeNum();
  PlayBackgroundAudio();
  if (IsInterstitialPurpose(rewardAdType)) Dispatch(rewardAdType);
}

void AdsManager::HandleLoaded() {
  // Set before the listeners run, so one that asks IsLoaded() sees the new state.
  isLoaded = true;
  if (GameManager::instance) GameManager::instance->adsReadinessChanged.Raise(true);
}

void AdsManager::HandleFailedToLoad() {
  isLoaded = false;
  if (GameManager::instance) GameManager::instance->adsReadinessChanged.Raise(false);
}

void AdsManager::SetBannerLoadedListener(const platform::Trackable* owner, std::function<void(float)> listener) {
  bannerListenerOwner_ = owner ? platform::Handle<const platform::Trackable>(owner) : platform::Handle<const platform::Trackable>();
  bannerListenerHasOwner_ = owner != nullptr;
  bannerListener_ = std::move(listener);
}

void AdsManager::OnBannerAdsLoaded(float height) {
  if (bannerListener_ && (!bannerListenerHasOwner_ || bannerListenerOwner_.Get())) bannerListener_(height);
}

void AdsManager::ShowBanner() {
  if (AdNetworkManager* network = Network()) network->ShowBanner();
}

void AdsManager::HideBanner() {
  if (AdNetworkManager* network = Network()) network->HideBanner();
}

void AdsManager::SwitchAdType(const std::string&) {
  if (AdNetworkManager* network = Network()) network->Init();
}

// --- main-thread queue -------------------------------------------------------------------------

void AdsManager::QueueOnMainThread(QueueAction action, std::any param) {
  queue_->EnqueueImmediate(std::move(action), std::move(param));
}

// With the clock at 40 and a `time` of 2.5, the action runs at the first drain at or after 42.5. A
// negative `time` is already due and runs at the next drain.
void AdsManager::QueueOnMainThread(QueueAction action, std::any param, float time) {
  if (time == 0.0f) {
    queue_->EnqueueImmediate(std::move(action), std::move(param));
    return;
  }
  queue_->EnqueueDelayed(std::move(action), std::move(param), platform::Time().TimeSinceStart() + time);
}
