#pragma once
// The ad network a desktop player meets. A load gets its outcome after a set latency, filled at a
// set rate by seeded draws, or failed while the network is set unreachable. A shown interstitial
// or rewarded ad is a full-screen card that the engine draws from Snapshot(): a countdown of
// adSeconds real seconds and a close button. A rewarded ad closed before its countdown ends earns
// nothing; closed after it, it raises reward earned, then hidden. An interstitial closes only
// once its countdown has ended.
//
// Threads. With EventThread::Worker (the default) one worker thread, started by the constructor
// and joined by the destructor, raises every event in order; the latency runs on the steady real
// clock. With EventThread::MainLoop, the only mode of a build with PASTURE_NO_THREADS, there is no
// thread: events are raised inside Tick() on its caller's thread and the latency counts the time
// handed to Tick(). Either way the countdown of a shown ad advances only in Tick(), with unscaled
// time, so it runs while the game clock is paused. Events still pending at destruction are
// dropped. All operations are thread-safe.

#include "platform/ads/AdEventHub.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>

#ifndef PASTURE_NO_THREADS
#include <chrono>
#include <condition_variable>
#include <thread>
#endif

namespace platform {

class LocalAdNetwork final : public AdSdk, public AdOverlay {
 public:
  enum class EventThread {
    MainLoop,
#ifndef PASTURE_NO_THREADS
    Worker,
#endif
  };
#ifdef PASTURE_NO_THREADS
  static constexpr EventThread DefaultEventThread = EventThread::MainLoop;
#else
  static constexpr EventThread DefaultEventThread = EventThread::Worker;
#endif

  // Out-of-range settings are clamped into range (a fill rate above 1 fills every load).
  explicit LocalAdNetwork(const AdSettings& settings, EventThread eventThread = DefaultEventThread);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  // AdSdk. Events of each call, all on the event thread:
  //   Initialize   -> the callback, at once
  //   Load         -> loaded or load failed, latencySeconds later (at once for an empty unit)
  //   Show         -> displayed then revenue paid, or display failed; at once
  //   PressClose   -> reward earned (rewarded, countdown over) then hidden; at once
  //   PressAd      -> clicked; at once
  void Initialize(std::function<void()> onInitialized) override;
  void SetEvents(AdFormat format, AdEvents events) override;
  void ClearEvents() override;
  const AdUnitIds& UnitIds() const override { return units_; }
  void Load(AdFormat format, const std::string& unitId) override;
  void Destroy(AdFormat format) override;
  bool IsReady(AdFormat format) const override;
  void Show(AdFormat format) override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsNetworkReachable() const override;
  void RunOnMainThread(std::function<void()> action) override;
  // Advances the countdown; with EventThread::MainLoop also raises the events that fell due.
  // Then runs the main-thread actions. A negative or non-finite length counts as 0.
  void Tick(double unscaledSeconds) override;
  AdOverlay* Overlay() override { return this; }

  // AdOverlay.
  OverlayState Snapshot() const override;
  void PressClose() override;
  void PressAd() override;

  // Takes the network offline or back; loads already waiting see the new state at their end.
  void SetReachable(bool reachable);
  LocalAdNetworkSettings Settings() const;

 private:
  enum class SlotState { Empty, Loading, Loaded };
  struct Slot {
    SlotState state = SlotState::Empty;
    std::uint64_t generation = 0;  // bumped by every Load/Destroy, so stale outcomes are dropped
    std::string unitId;
  };
  struct Showing {
    bool active = false;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    double lengthSeconds = 0.0;
    double secondsLeft = 0.0;
  };
  using Job = std::function<void()>;

  // The *Locked helpers expect `mutex_` held; jobs run with it released.
  double NowLocked() const;
  void PostLocked(double delaySeconds, Job job);
  bool CanCloseLocked() const;
  double DrawLocked();
  void FinishLoad(AdFormat format, std::uint64_t generation);
  void RaiseDisplayed(AdFormat format, const std::string& unitId);
  void RunDueJobs();
#ifndef PASTURE_NO_THREADS
  void WorkerLoop();
#endif

  const EventThread eventThread_;
  const AdUnitIds units_;
  AdEventHub hub_;

  mutable std::mutex mutex_;  // guards every member below
  LocalAdNetworkSettings settings_;
  std::mt19937 fillRandom_;
  std::array<Slot, AdFormatCount> slots_;
  Showing showing_;
  bool bannerShown_ = false;
  // Pending events by due time on NowLocked()'s clock; equal times keep their posting order.
  std::multimap<double, Job> jobs_;
  double tickSeconds_ = 0.0;  // the MainLoop clock: time handed to Tick()
#ifndef PASTURE_NO_THREADS
  std::chrono::steady_clock::time_point start_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread worker_;  // started last, once everything it reads exists
#endif
};

}  // namespace platform
