#pragma once
// The ad SDK the game talks to: banner, interstitial and rewarded ads, their events, a
// main-thread executor and a network reachability check. Backends: LocalAdNetwork (what a
// desktop player meets) and FakeAdSdk (scripted, for tests).
//
// Threads. Every operation may be called from any thread; the game calls them from the main
// thread. Events are raised on the backend's event thread (LocalAdNetwork: its worker thread, or
// inside Tick() in a build without threads; FakeAdSdk: wherever the test says), never from inside
// the operation that caused them, and one after another in the order they happened. Handlers must
// not block on the main thread, and must not call SetEvents/ClearEvents (that would wait for the
// very handler that is running). Anything that touches game state belongs in RunOnMainThread or
// the game's own queue.
//
// Ad slots. Each format holds at most one ad: Load() replaces whatever the slot held (a load in
// flight is abandoned without an event), Show() takes the loaded ad out of the slot, so the slot
// is empty while its ad is on screen and a new Load() may run meanwhile.

#include <functional>
#include <string>

namespace platform {

enum class AdFormat { Banner, Interstitial, Rewarded };
inline constexpr int AdFormatCount = 3;

constexpr int AdFormatIndex(AdFormat format) { return static_cast<int>(format); }
constexpr const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "unknown";
}

enum class AdErrorCode {
  NoFill,              // the network had no ad to give
  NetworkUnreachable,  // the request could not reach the network
  NoAdUnit,            // the load named an empty ad unit
  NotReady,            // Show() found no loaded ad of that format
  AlreadyShowing,      // Show() while another full-screen ad is on screen
  NotFullScreen,       // Show() of a banner; banners use ShowBanner()
};

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

// What a watched rewarded ad grants, as the ad unit declares it; the game decides the payout.
struct AdReward {
  std::string label;
  int amount = 0;
};

// Revenue of one impression, as the network reports it.
struct AdRevenue {
  double value = 0.0;
  std::string currency;  // ISO 4217 code
  std::string unitId;
};

// One ad unit identifier per format.
struct AdUnitSet {
  std::string banner;
  std::string interstitial;
  std::string rewarded;

  const std::string& For(AdFormat format) const {
    switch (format) {
      case AdFormat::Banner: return banner;
      case AdFormat::Interstitial: return interstitial;
      case AdFormat::Rewarded: break;
    }
    return rewarded;
  }
};

// The production units and the network's test units; the game picks the set at every request.
struct AdUnitIds {
  AdUnitSet production;
  AdUnitSet test;

  const std::string& For(AdFormat format, bool useProduction) const {
    return (useProduction ? production : test).For(format);
  }
};

// Handlers of one format's events; empty ones are skipped. Which events a format raises:
// banner: loaded, load failed, clicked. Interstitial: all but reward earned. Rewarded: all.
struct AdEvents {
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
  std::function<void()> onDisplayed;  // the ad opened full-screen
  std::function<void(const AdError&)> onDisplayFailed;
  std::function<void()> onClicked;
  std::function<void()> onHidden;  // the ad closed; for a rewarded ad after onRewardEarned, if earned
  std::function<void(const AdReward&)> onRewardEarned;
  std::function<void(const AdRevenue&)> onRevenuePaid;  // after onDisplayed
};

// What the engine draws for an ad network that has no drawing of its own. Plain value: a copy
// taken at one moment, consistent in itself.
struct OverlayState {
  bool visible = false;  // a full-screen ad covers the game
  AdFormat kind = AdFormat::Interstitial;
  double lengthSeconds = 0.0;
  double secondsLeft = 0.0;  // real seconds; counts down while the game clock is paused too
  bool canClose = false;     // the close button works (a rewarded ad closed early earns nothing)
  bool bannerVisible = false;  // a loaded banner is shown, full width at the bottom
};

// Implemented by networks whose ads the engine draws. Main thread.
class AdOverlay {
 public:
  virtual ~AdOverlay() = default;
  virtual OverlayState Snapshot() const = 0;
  // The overlay's close button; ignored while it cannot close.
  virtual void PressClose() = 0;
  // A press on the ad itself: the full-screen ad while one is up, else a shown banner.
  virtual void PressAd() = 0;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // Starts the SDK; `onInitialized` runs on the event thread when it has started. Calling it
  // again starts it again and replaces the callback. Loads need not wait for it.
  virtual void Initialize(std::function<void()> onInitialized) = 0;

  // Replaces the handlers of one format. When it returns, no earlier handler of that format is
  // running or will run, so an owner may drop what its handlers captured.
  virtual void SetEvents(AdFormat format, AdEvents events) = 0;
  // Drops every handler and the initialisation callback, with the same guarantee.
  virtual void ClearEvents() = 0;

  // The ad units this SDK was configured with (settings, not game code).
  virtual const AdUnitIds& UnitIds() const = 0;

  // Requests an ad of `format` from `unitId`; the outcome arrives as loaded or load failed.
  virtual void Load(AdFormat format, const std::string& unitId) = 0;
  // Drops the slot's ad, loaded or loading, without an event; an ad on screen stays. A destroyed
  // banner is also hidden.
  virtual void Destroy(AdFormat format) = 0;
  // A loaded ad of `format` waits in its slot.
  virtual bool IsReady(AdFormat format) const = 0;

  // Shows the loaded interstitial or rewarded ad: displayed (and revenue), later hidden.
  // With no loaded ad, or another one on screen: display failed, and nothing changes.
  virtual void Show(AdFormat format) = 0;
  // The banner is drawn while shown and loaded; a new banner starts hidden.
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;

  virtual bool IsNetworkReachable() const = 0;

  // Runs `action` on the main thread during the next Tick(); callable from any thread, including
  // from event handlers. Actions queued by a running action wait for the following Tick().
  virtual void RunOnMainThread(std::function<void()> action) = 0;

  // Called by the main loop once per frame with the frame's real (unscaled) length in seconds:
  // runs the main-thread actions and advances what the backend times in real time.
  virtual void Tick(double unscaledSeconds) = 0;

  // The overlay the engine draws for this network; null when the network draws its own ads.
  virtual AdOverlay* Overlay() { return nullptr; }
};

}  // namespace platform
