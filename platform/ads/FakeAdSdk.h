#pragma once
// A scripted ad SDK for tests. The SDK operations only record what was asked and move the ad
// slots; no event is raised until the test's script says so. Each script call raises its events
// before it returns, on the calling thread, so a test picks the event thread by calling from it
// (or with RaiseOnOwnThread, on a fresh thread of the fake's own). Main-thread actions run in
// Tick(), as with every backend. All operations are thread-safe.

#include "platform/ads/AdEventHub.h"
#include "platform/ads/AdSdk.h"

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform {

class FakeAdSdk final : public AdSdk {
 public:
  explicit FakeAdSdk(AdUnitIds units = FakeUnitIds());
  FakeAdSdk(const FakeAdSdk&) = delete;
  FakeAdSdk& operator=(const FakeAdSdk&) = delete;

  // Distinct, recognisable identifiers ("prod/banner", "test/rewarded", ...).
  static AdUnitIds FakeUnitIds();

  // AdSdk.
  void Initialize(std::function<void()> onInitialized) override;
  void SetEvents(AdFormat format, AdEvents events) override;
  void ClearEvents() override;
  const AdUnitIds& UnitIds() const override { return units_; }
  void Load(AdFormat format, const std::string& unitId) override;
  void Destroy(AdFormat format) override;
  bool IsReady(AdFormat format) const override;
  // Takes the loaded ad out of its slot and puts it on screen; Display() then raises displayed.
  // With nothing loaded, or another ad on screen, it only counts a failed show (no event).
  void Show(AdFormat format) override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsNetworkReachable() const override;
  void RunOnMainThread(std::function<void()> action) override;
  void Tick(double unscaledSeconds) override;

  // --- script: each raises its events before returning ---
  // The initialisation callback, if Initialize() set one.
  void CompleteInitialize();
  // The load in flight of `format` succeeds: the slot holds an ad, loaded is raised. False (and
  // nothing raised) when no load of that format is in flight.
  bool CompleteLoad(AdFormat format);
  // The load in flight fails with `error`; false when none is in flight.
  bool FailLoad(AdFormat format, AdError error = {AdErrorCode::NoFill, "no fill"});
  // The ad on screen opens: displayed, then revenue paid. False when none is on screen.
  bool Display();
  // The user earns the reward of the rewarded ad on screen; false when none is on screen.
  bool EarnReward(AdReward reward = {"reward", 1});
  // The ad on screen closes: hidden. False when none is on screen.
  bool Close();
  // The common run of a shown ad: Display, EarnReward when `earned` (rewarded only), Close.
  bool WatchShownAd(bool earned);

  // Raise every later event on a fresh thread of the fake's own, waiting for it to finish.
  void RaiseOnOwnThread(bool ownThread);
  void SetReachable(bool reachable);

  // --- observations ---
  int InitializeCount() const;
  int LoadCount(AdFormat format) const;
  // The unit of the last Load of `format`; empty before any.
  std::string LastLoadedUnit(AdFormat format) const;
  bool IsLoading(AdFormat format) const;
  int DestroyCount(AdFormat format) const;
  int ShowCount(AdFormat format) const;  // shows that put an ad on screen
  int FailedShowCount() const;
  // The format on screen, if any.
  std::optional<AdFormat> Showing() const;
  bool BannerShown() const;
  // The thread that raised the latest event.
  std::thread::id LastEventThread() const;

 private:
  enum class SlotState { Empty, Loading, Loaded };
  struct Slot {
    SlotState state = SlotState::Empty;
    std::string unitId;
    int loads = 0;
    int destroys = 0;
    int shows = 0;
  };

  // Runs `raise` on the chosen thread and waits for it.
  void RaiseEvents(const std::function<void()>& raise);

  const AdUnitIds units_;
  AdEventHub hub_;

  mutable std::mutex mutex_;  // guards every member below
  std::array<Slot, AdFormatCount> slots_;
  std::optional<AdFormat> showing_;
  std::string showingUnit_;
  bool bannerShown_ = false;
  bool reachable_ = true;
  bool ownThread_ = false;
  int initializeCount_ = 0;
  int failedShows_ = 0;
  std::thread::id lastEventThread_;
};

}  // namespace platform
