/*
 * Simulates an ad network with a queue of jobs ordered by due time. Public calls change the slots
 * or the shown ad under mutex_ and post a job for the outcome; the worker thread, or Tick in
 * MainLoop mode, takes due jobs out and runs them with the mutex released. Handlers may therefore
 * call back into the network, and hub_ is called only without mutex_ held. A load passes through
 * Load, PostLocked and FinishLoad; a shown ad through Show, the countdown in Tick and PressClose.
 */
#include "platform/ads/LocalAdNetwork.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Nominal impression revenue, so revenue handlers see plausible figures.
constexpr const char* RevenueCurrency = "USD";
constexpr double InterstitialRevenue = 0.004;
constexpr double RewardedRevenue = 0.01;

const AdReward WatchedReward{"reward", 1};

// NaN and both infinities take the fallback, as std::clamp would pass NaN through. A fill rate of
// 1.7 becomes 1.0, whereas an infinite latency becomes the default and not the maximum.
double Clamped(double value, double min, double max, double fallback) {
  if (!std::isfinite(value)) return fallback;
  return std::clamp(value, min, max);
}

LocalAdNetworkSettings Sanitized(LocalAdNetworkSettings settings) {
  const LocalAdNetworkSettings defaults;
  settings.fillRate = Clamped(settings.fillRate, 0.0, 1.0, defaults.fillRate);
  settings.latencySeconds =
      Clamped(settings.latencySeconds, 0.0, LocalAdNetworkSettings::MaxSeconds, defaults.latencySeconds);
  settings.adSeconds = Clamped(settings.adSeconds, 0.0, LocalAdNetworkSettings::MaxSeconds, defaults.adSeconds);
  return settings;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(const AdSettings& settings, EventThread eventThread)
    : eventThread_(eventThread),
      units_(settings.units),
      settings_(Sanitized(settings.network)),
      fillRandom_(settings.network.seed) {
#ifndef PASTURE_NO_THREADS
  start_ = std::chrono::steady_clock::now();
  if (eventThread_ == EventThread::Worker) worker_ = std::thread([this] { WorkerLoop(); });
#endif
}

LocalAdNetwork::~LocalAdNetwork() {
#ifndef PASTURE_NO_THREADS
  if (worker_.joinable()) {
    {
      // Set under the lock so the worker cannot test stopping_ and then go to sleep past the
      // notification.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }
#endif
}

void LocalAdNetwork::Initialize(std::function<void()> onInitialized) {
  hub_.SetInitialized(std::move(onInitialized));
  std::lock_guard lock(mutex_);
  PostLocked(0.0, [this] { hub_.RaiseInitialized(); });
}

void LocalAdNetwork::SetEvents(AdFormat format, AdEvents events) { hub_.Set(format, std::move(events)); }

void LocalAdNetwork::ClearEvents() { hub_.Clear(); }

void LocalAdNetwork::Load(AdFormat format, const std::string& unitId) {
  if (unitId.empty()) {
    LogOnce(LogLevel::Warning, fmt::format("ads.no-unit.{}", AdFormatName(format)),
            fmt::format("{} ad requested without an ad unit; check the ad settings", AdFormatName(format)));
  }
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[AdFormatIndex(format)];
  slot.state = SlotState::Loading;
  slot.unitId = unitId;
  // The outcome job carries the number of its own Load. After two Loads numbered 1 and 2, the
  // first job finds 2 in the slot and returns, so one outcome is raised.
  std::uint64_t generation = ++slot.generation;
  // An empty unit skips the latency but still goes through the queue, so the failure comes from
  // the event thread and not from inside Load.
  double delay = unitId.empty() ? 0.0 : settings_.latencySeconds;
  PostLocked(delay, [this, format, generation] { FinishLoad(format, generation); });
}

void LocalAdNetwork::FinishLoad(AdFormat format, std::uint64_t generation) {
  AdError error;
  bool filled = false;
  {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[AdFormatIndex(format)];
    if (slot.generation != generation || slot.state != SlotState::Loading) return;
    // The fill is drawn last: a load that fails for its unit or for reachability uses up no random
    // number and leaves the seed's sequence where it was.
    if (slot.unitId.empty()) {
      error = {AdErrorCode::NoAdUnit, "no ad unit given"};
    } else if (!settings_.reachable) {
      error = {AdErrorCode::NetworkUnreachable, "the ad network cannot be reached"};
    } else if (DrawLocked() >= settings_.fillRate) {
      error = {AdErrorCode::NoFill, "no ad available"};
    } else {
      filled = true;
    }
    slot.state = filled ? SlotState::Loaded : SlotState::Empty;
  }
  // The slot is settled and the mutex free by now, so a handler can Show the ad or Load again at
  // once.
  if (filled) {
    hub_.Raise(format, &AdEvents::onLoaded);
  } else {
    hub_.Raise(format, &AdEvents::onLoadFailed, error);
  }
}

void LocalAdNetwork::Destroy(AdFormat format) {
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[AdFormatIndex(format)];
  slot.state = SlotState::Empty;
  // Makes a pending FinishLoad stale. An ad already on screen is kept in showing_ and plays on.
  ++slot.generation;
  if (format == AdFormat::Banner) bannerShown_ = false;
}

bool LocalAdNetwork::IsReady(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return slots_[AdFormatIndex(format)].state == SlotState::Loaded;
}

void LocalAdNetwork::Show(AdFormat format) {
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[AdFormatIndex(format)];
  AdError error;
  // The refusals leave the slot untouched: an ad loaded while another is on screen stays Loaded
  // and can be shown later.
  if (format == AdFormat::Banner) {
    error = {AdErrorCode::NotFullScreen, "banners are shown with ShowBanner"};
  } else if (showing_.active) {
    error = {AdErrorCode::AlreadyShowing, "another ad is on screen"};
  } else if (slot.state != SlotState::Loaded) {
    error = {AdErrorCode::NotReady, "no ad loaded"};
  } else {
    slot.state = SlotState::Empty;
    showing_ = {true, format, slot.unitId, settings_.adSeconds, settings_.adSeconds};
    // The unit is copied into the job, since a Load may overwrite the slot before the job runs.
    PostLocked(0.0, [this, format, unitId = slot.unitId] { RaiseDisplayed(format, unitId); });
    return;
  }
  PostLocked(0.0, [this, format, error] { hub_.Raise(format, &AdEvents::onDisplayFailed, error); });
}

void LocalAdNetwork::RaiseDisplayed(AdFormat format, const std::string& unitId) {
  hub_.Raise(format, &AdEvents::onDisplayed);
  double value = format == AdFormat::Rewarded ? RewardedRevenue : InterstitialRevenue;
  hub_.Raise(format, &AdEvents::onRevenuePaid, AdRevenue{value, RevenueCurrency, unitId});
}

// Sets only a wish: Snapshot reports the banner once its slot is also Loaded, so this may come
// before the load ends.
void LocalAdNetwork::ShowBanner() {
  std::lock_guard lock(mutex_);
  bannerShown_ = true;
}

void LocalAdNetwork::HideBanner() {
  std::lock_guard lock(mutex_);
  bannerShown_ = false;
}

bool LocalAdNetwork::IsNetworkReachable() const {
  std::lock_guard lock(mutex_);
  return settings_.reachable;
}

void LocalAdNetwork::RunOnMainThread(std::function<void()> action) { hub_.Post(std::move(action)); }

void LocalAdNetwork::Tick(double unscaledSeconds) {
  double seconds = std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0 ? unscaledSeconds : 0.0;
  {
    std::lock_guard lock(mutex_);
    // Stops at 0, where closing and the reward open up: 5 seconds left, after ticks of 2 and 4,
    // become 3 and then 0.
    if (showing_.active) showing_.secondsLeft = std::max(0.0, showing_.secondsLeft - seconds);
    tickSeconds_ += seconds;
  }
  if (eventThread_ == EventThread::MainLoop) RunDueJobs();
  hub_.RunPosted();
}

OverlayState LocalAdNetwork::Snapshot() const {
  std::lock_guard lock(mutex_);
  OverlayState state;
  state.visible = showing_.active;
  state.kind = showing_.format;
  state.lengthSeconds = showing_.active ? showing_.lengthSeconds : 0.0;
  state.secondsLeft = showing_.active ? showing_.secondsLeft : 0.0;
  state.canClose = CanCloseLocked();
  state.bannerVisible = bannerShown_ && slots_[AdFormatIndex(AdFormat::Banner)].state == SlotState::Loaded;
  return state;
}

void LocalAdNetwork::PressClose() {
  std::lock_guard lock(mutex_);
  if (!CanCloseLocked()) return;
  AdFormat format = showing_.format;
  // Decided before showing_ is reset, which clears the format and countdown. Resetting here and
  // not in the job lets an onHidden handler show the next ad.
  bool earned = format == AdFormat::Rewarded && showing_.secondsLeft <= 0.0;
  showing_ = Showing{};
  PostLocked(0.0, [this, format, earned] {
    if (earned) hub_.Raise(format, &AdEvents::onRewardEarned, WatchedReward);
    hub_.Raise(format, &AdEvents::onHidden);
  });
}

// A full-screen ad takes the press ahead of the banner; with neither visible the press is dropped.
void LocalAdNetwork::PressAd() {
  std::lock_guard lock(mutex_);
  AdFormat format = AdFormat::Banner;
  if (showing_.active) {
    format = showing_.format;
  } else if (!bannerShown_ || slots_[AdFormatIndex(AdFormat::Banner)].state != SlotState::Loaded) {
    return;
  }
  PostLocked(0.0, [this, format] { hub_.Raise(format, &AdEvents::onClicked); });
}

void LocalAdNetwork::SetReachable(bool reachable) {
  std::lock_guard lock(mutex_);
  settings_.reachable = reachable;
}

LocalAdNetworkSettings LocalAdNetwork::Settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

double LocalAdNetwork::NowLocked() const {
#ifndef PASTURE_NO_THREADS
  if (eventThread_ == EventThread::Worker) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
#endif
  return tickSeconds_;
}

// With a latency of 1.5, a load posted at 10.0 is due at 11.5, and a Show at 11.0 overtakes it.
// Jobs without delay keep their calling order.
void LocalAdNetwork::PostLocked(double delaySeconds, Job job) {
  jobs_.emplace(NowLocked() + delaySeconds, std::move(job));
#ifndef PASTURE_NO_THREADS
  // Notifying under the lock is fine here: the worker cannot miss it, and posts are rare.
  wake_.notify_one();
#endif
}

bool LocalAdNetwork::CanCloseLocked() const {
  // A rewarded ad may be left at any time (forfeiting the reward); an interstitial must run out.
  return showing_.active && (showing_.format == AdFormat::Rewarded || showing_.secondsLeft <= 0.0);
}

// The generator yields 0 to 4294967295, so the result is at least 0 and below 1. With the >= test
// in FinishLoad, a rate of 1 fills every time and 0 never does.
double LocalAdNetwork::DrawLocked() {
  // Scaled by hand rather than through a distribution, so a seed fills alike with every
  // standard library.
  return static_cast<double>(fillRandom_()) / 4294967296.0;
}

// Takes one job at a time and looks again after each, so a job posted without delay by a handler
// runs in this same call.
void LocalAdNetwork::RunDueJobs() {
  for (;;) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty() || jobs_.begin()->first > tickSeconds_) return;
      job = std::move(jobs_.begin()->second);
      jobs_.erase(jobs_.begin());
    }
    job();
  }
}

#ifndef PASTURE_NO_THREADS
void LocalAdNetwork::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      // Both waits go back to the loop head, so a stop, a newly posted earlier job or a spurious
      // wake is checked afresh.
      wake_.wait(lock);
      continue;
    }
    double due = jobs_.begin()->first;
    if (NowLocked() < due) {
      auto dueTime = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(due));
      wake_.wait_until(lock, dueTime);
      continue;
    }
    Job job = std::move(jobs_.begin()->second);
    jobs_.erase(jobs_.begin());
    lock.unlock();
    job();
    lock.lock();
  }
}
#endif

}  // namespace platform
