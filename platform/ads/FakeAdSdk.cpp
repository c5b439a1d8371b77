/*
 * Imitates an ad SDK one step at a time: Load and Show move a per-format slot between Empty,
 * Loading and Loaded, and the script calls decide when an outcome arrives. State is checked and
 * changed under mutex_, which is released before RaiseEvents runs the handlers, so a handler can
 * call back into the object. An ad on screen lives apart from its slot, in showing_, so the next
 * ad of its format can load meanwhile.
 */
#include "platform/ads/FakeAdSdk.h"

#include <utility>

namespace platform {

AdUnitIds FakeAdSdk::FakeUnitIds() {
  AdUnitIds ids;
  ids.production = {"prod/banner", "prod/interstitial", "prod/rewarded"};
  ids.test = {"test/banner", "test/interstitial", "test/rewarded"};
  return ids;
}

FakeAdSdk::FakeAdSdk(AdUnitIds units) : units_(std::move(units)) {}

void FakeAdSdk::Initialize(std::function<void()> onInitialized) {
  hub_.SetInitialized(std::move(onInitialized));
  std::lock_guard lock(mutex_);
  ++initializeCount_;
}

void FakeAdSdk::SetEvents(AdFormat format, AdEvents events) { hub_.Set(format, std::move(events)); }

void FakeAdSdk::ClearEvents() { hub_.Clear(); }

// Starts over from any state: a loaded ad is dropped, and IsReady stays false until CompleteLoad.
// Two Loads in a row leave one load in flight, while LoadCount reports 2.
void FakeAdSdk::Load(AdFormat format, const std::string& unitId) {
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[AdFormatIndex(format)];
  slot.state = SlotState::Loading;
  slot.unitId = unitId;
  ++slot.loads;
}

// Cancels a load in flight, so a later CompleteLoad or FailLoad returns false. The unit and the
// counts stay for the observers, and an ad already on screen stays there.
void FakeAdSdk::Destroy(AdFormat format) {
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[AdFormatIndex(format)];
  slot.state = SlotState::Empty;
  ++slot.destroys;
  if (format == AdFormat::Banner) bannerShown_ = false;
}

bool FakeAdSdk::IsReady(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return slots_[AdFormatIndex(format)].state == SlotState::Loaded;
}

void FakeAdSdk::Show(AdFormat format) {
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[AdFormatIndex(format)];
  // A refused Show leaves the slot as it was, so an ad loaded behind another one can still be
  // shown after Close.
  if (format == AdFormat::Banner || showing_ || slot.state != SlotState::Loaded) {
    ++failedShows_;
    return;
  }
  slot.state = SlotState::Empty;
  ++slot.shows;
  showing_ = format;
  // Copied because a Load during the ad overwrites slot.unitId, and Display must still report
  // revenue for the unit on screen.
  showingUnit_ = slot.unitId;
}

void FakeAdSdk::ShowBanner() {
  std::lock_guard lock(mutex_);
  bannerShown_ = true;
}

void FakeAdSdk::HideBanner() {
  std::lock_guard lock(mutex_);
  bannerShown_ = false;
}

bool FakeAdSdk::IsNetworkReachable() const {
  std::lock_guard lock(mutex_);
  return reachable_;
}

void FakeAdSdk::RunOnMainThread(std::function<void()> action) { hub_.Post(std::move(action)); }

// The elapsed time is ignored, since outcomes here come from the script and not from a clock.
void FakeAdSdk::Tick(double) { hub_.RunPosted(); }

void FakeAdSdk::CompleteInitialize() {
  RaiseEvents([this] { hub_.RaiseInitialized(); });
}

bool FakeAdSdk::CompleteLoad(AdFormat format) {
  {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[AdFormatIndex(format)];
    if (slot.state != SlotState::Loading) return false;
    slot.state = SlotState::Loaded;
  }
  // The slot is already Loaded here, so an onLoaded handler sees IsReady true and may call Show.
  RaiseEvents([this, format] { hub_.Raise(format, &AdEvents::onLoaded); });
  return true;
}

bool FakeAdSdk::FailLoad(AdFormat format, AdError error) {
  {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[AdFormatIndex(format)];
    if (slot.state != SlotState::Loading) return false;
    slot.state = SlotState::Empty;
  }
  // Capturing error by reference works because RaiseEvents returns only after the handlers have
  // run, even on another thread.
  RaiseEvents([this, format, &error] { hub_.Raise(format, &AdEvents::onLoadFailed, error); });
  return true;
}

bool FakeAdSdk::Display() {
  AdFormat format;
  std::string unitId;
  {
    std::lock_guard lock(mutex_);
    if (!showing_) return false;
    format = *showing_;
    unitId = showingUnit_;
  }
  RaiseEvents([this, format, &unitId] {
    hub_.Raise(format, &AdEvents::onDisplayed);
    hub_.Raise(format, &AdEvents::onRevenuePaid, AdRevenue{0.01, "USD", unitId});
  });
  return true;
}

bool FakeAdSdk::EarnReward(AdReward reward) {
  {
    std::lock_guard lock(mutex_);
    // An empty optional also differs from Rewarded, so this covers both no ad and an interstitial.
    if (showing_ != AdFormat::Rewarded) return false;
  }
  RaiseEvents([this, &reward] { hub_.Raise(AdFormat::Rewarded, &AdEvents::onRewardEarned, reward); });
  return true;
}

bool FakeAdSdk::Close() {
  AdFormat format;
  {
    std::lock_guard lock(mutex_);
    if (!showing_) return false;
    format = *showing_;
    // Off screen before the event, as with a real network: a handler may show the next ad.
    showing_.reset();
  }
  RaiseEvents([this, format] { hub_.Raise(format, &AdEvents::onHidden); });
  return true;
}

bool FakeAdSdk::WatchShownAd(bool earned) {
  if (!Display()) return false;
  if (earned) EarnReward();
  return Close();
}

void FakeAdSdk::RaiseOnOwnThread(bool ownThread) {
  std::lock_guard lock(mutex_);
  ownThread_ = ownThread;
}

void FakeAdSdk::SetReachable(bool reachable) {
  std::lock_guard lock(mutex_);
  reachable_ = reachable;
}

int FakeAdSdk::InitializeCount() const {
  std::lock_guard lock(mutex_);
  return initializeCount_;
}

int FakeAdSdk::LoadCount(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return slots_[AdFormatIndex(format)].loads;
}

std::string FakeAdSdk::LastLoadedUnit(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return slots_[AdFormatIndex(format)].unitId;
}

bool FakeAdSdk::IsLoading(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return slots_[AdFormatIndex(format)].state == SlotState::Loading;
}

int FakeAdSdk::DestroyCount(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return slots_[AdFormatIndex(format)].destroys;
}

int FakeAdSdk::ShowCount(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return slots_[AdFormatIndex(format)].shows;
}

int FakeAdSdk::FailedShowCount() const {
  std::lock_guard lock(mutex_);
  return failedShows_;
}

std::optional<AdFormat> FakeAdSdk::Showing() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

bool FakeAdSdk::BannerShown() const {
  std::lock_guard lock(mutex_);
  return bannerShown_;
}

std::thread::id FakeAdSdk::LastEventThread() const {
  std::lock_guard lock(mutex_);
  return lastEventThread_;
}

// Reads the thread choice once, before raising, so a handler that calls RaiseOnOwnThread affects
// the next raise and not this one.
void FakeAdSdk::RaiseEvents(const std::function<void()>& raise) {
  [[maybe_unused]] bool ownThread;
  {
    std::lock_guard lock(mutex_);
    ownThread = ownThread_;
  }
  auto run = [this, &raise] {
    {
      // Recorded before the handlers run, so they can already read LastEventThread; the lock ends
      // before raise().
      std::lock_guard lock(mutex_);
      lastEventThread_ = std::this_thread::get_id();
    }
    raise();
  };
#ifndef PASTURE_NO_THREADS
  if (ownThread) {
    std::thread thread(run);
    thread.join();
    return;
  }
#endif
  run();
}

}  // namespace platform
