// The local ad network driven from the main loop (no worker): time is handed over by hand, so
// latency, fill, reachability and the countdown are checked exactly.

#include "platform/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Records what the network raises as "format:event" strings. Events come out during Tick, so tests
// call Tick(0) to collect them without moving time on. Call Make before anything else, as `ads` is
// null until then.
class LocalAdNetworkTest : public ::testing::Test {
 protected:
  // May be called again within a test: the network is replaced, while `log` and `lastError` keep
  // what they held.
  void Make(LocalAdNetworkSettings network) {
    AdSettings settings;
    settings.network = network;
    ads = std::make_unique<LocalAdNetwork>(settings, LocalAdNetwork::EventThread::MainLoop);
    for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      std::string name = AdFormatName(format);
      AdEvents events;
      // `name` is copied into each handler because the loop variable is gone by the time an event
      // arrives.
      events.onLoaded = [this, name] { log.push_back(name + ":loaded"); };
      events.onLoadFailed = [this, name](const AdError& error) {
        log.push_back(name + ":failed");
        lastError = error.code;
      };
      events.onDisplayed = [this, name] { log.push_back(name + ":displayed"); };
      events.onDisplayFailed = [this, name](const AdError& error) {
        log.push_back(name + ":display-failed");
        lastError = error.code;
      };
      events.onClicked = [this, name] { log.push_back(name + ":clicked"); };
      events.onHidden = [this, name] { log.push_back(name + ":hidden"); };
      events.onRewardEarned = [this, name](const AdReward&) { log.push_back(name + ":earned"); };
      ads->SetEvents(format, std::move(events));
    }
  }

  // Loads and shows a rewarded ad, leaving the log empty.
  void ShowLoadedRewarded() {
    ads->Load(AdFormat::Rewarded, "r");
    // One second covers the zero latency its callers configure.
    ads->Tick(1.0);
    ads->Show(AdFormat::Rewarded);
    // Delivers the displayed event without using up any of the countdown.
    ads->Tick(0);
    log.clear();
  }

  std::unique_ptr<LocalAdNetwork> ads;
  std::vector<std::string> log;
  // Holds the code of the latest failure and is not reset by a success, so check it together with
  // the failure event in `log`.
  AdErrorCode lastError = AdErrorCode::NoFill;
};

TEST_F(LocalAdNetworkTest, LoadCompletesAfterTheLatency) {
  Make({.fillRate = 1.0, .latencySeconds = 2.0});
  ads->Load(AdFormat::Rewarded, "r");
  ads->Tick(1.5);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded));
  // 1.5 + 0.5 reaches the latency of 2.0 exactly, so a load is due at the latency and not only
  // after it.
  ads->Tick(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:loaded"}));
  EXPECT_TRUE(ads->IsReady(AdFormat::Rewarded));
}

TEST_F(LocalAdNetworkTest, LoadOutcomesFollowFillAndReachability) {
  struct Case {
    const char* name;
    double fill;
    bool reachable;
    const char* event;
    // Compared for failing cases only; the value in the "loaded" case is ignored.
    AdErrorCode error;
  };
  const Case cases[] = {
      {"fill 0", 0.0, true, "interstitial:failed", AdErrorCode::NoFill},
      {"offline", 1.0, false, "interstitial:failed", AdErrorCode::NetworkUnreachable},
      {"online full fill", 1.0, true, "interstitial:loaded", AdErrorCode::NoFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Make({.fillRate = c.fill, .latencySeconds = 0.5, .reachable = c.reachable});
    EXPECT_EQ(ads->IsNetworkReachable(), c.reachable);
    // Repeated because one load could come out right by chance: fill rates 0 and 1 must give the
    // same outcome each time.
    for (int i = 0; i < 5; ++i) {
      log.clear();
      ads->Load(AdFormat::Interstitial, "i");
      ads->Tick(0.5);
      ASSERT_EQ(log, (std::vector<std::string>{c.event}));
      if (std::string(c.event).find("failed") != std::string::npos) EXPECT_EQ(lastError, c.error);
    }
  }
}

TEST_F(LocalAdNetworkTest, PartialFillIsReproducibleFromTheSeed) {
  // Builds a new network on each call, so the random sequence starts over from seed 42.
  auto fills = [this] {
    Make({.fillRate = 0.5, .latencySeconds = 0.0, .seed = 42});
    int loaded = 0;
    std::vector<std::string> outcomes;
    for (int i = 0; i < 200; ++i) {
      log.clear();
      ads->Load(AdFormat::Rewarded, "r");
      ads->Tick(0);
      outcomes.push_back(log.at(0));
      loaded += log.at(0) == "rewarded:loaded";
    }
    // About 100 of the 200 loads should fill. The standard deviation is near 7, so limits 40 away
    // on either side leave ample room and still catch a fill rate that is ignored.
    EXPECT_GT(loaded, 60);
    EXPECT_LT(loaded, 140);
    return outcomes;
  };
  // Compares all 200 outcomes position by position, not just how many loads filled.
  EXPECT_EQ(fills(), fills());
}

TEST_F(LocalAdNetworkTest, GoingOfflineFailsLoadsAlreadyWaiting) {
  Make({.latencySeconds = 1.0});
  ads->Load(AdFormat::Rewarded, "r");
  // Reachability changes after the request, so the outcome has to be decided when the load
  // completes, not when it is asked for.
  ads->SetReachable(false);
  ads->Tick(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:failed"}));
  EXPECT_EQ(lastError, AdErrorCode::NetworkUnreachable);
}

TEST_F(LocalAdNetworkTest, ANewLoadOrDestroyAbandonsTheLoadInFlight) {
  Make({.latencySeconds = 1.0});
  ads->Load(AdFormat::Rewarded, "r");
  ads->Tick(0.5);
  ads->Load(AdFormat::Rewarded, "r");
  // 1.1 s after the first request, past its latency of 1.0, but only 0.6 s after the second.
  ads->Tick(0.6);
  EXPECT_TRUE(log.empty()) << "the first load's outcome must be dropped";
  // Brings the second load to 0.6 + 0.4 = 1.0 s, when its own outcome is due.
  ads->Tick(0.4);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:loaded"}));

  log.clear();
  ads->Load(AdFormat::Interstitial, "i");
  ads->Destroy(AdFormat::Interstitial);
  // Twice the latency, so an outcome that survived Destroy would have shown up.
  ads->Tick(2.0);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(ads->IsReady(AdFormat::Interstitial));
}

TEST_F(LocalAdNetworkTest, EmptyUnitFailsAtOnce) {
  Make({.latencySeconds = 5.0});
  ads->Load(AdFormat::Banner, "");
  ads->Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"banner:failed"}));
  EXPECT_EQ(lastError, AdErrorCode::NoAdUnit);
}

TEST_F(LocalAdNetworkTest, RewardedWatchedToTheEndEarnsThenHides) {
  Make({.latencySeconds = 0.0, .adSeconds = 5.0});
  ads->Load(AdFormat::Rewarded, "r");
  ads->Tick(0);
  ads->Show(AdFormat::Rewarded);
  // Checked before the next Tick: Show empties the slot at once, while the displayed event waits
  // for Tick.
  EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded)) << "a shown ad leaves its slot";
  ads->Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:loaded", "rewarded:displayed"}));
  OverlayState state = ads->Snapshot();
  EXPECT_TRUE(state.visible);
  EXPECT_EQ(state.kind, AdFormat::Rewarded);
  EXPECT_DOUBLE_EQ(state.secondsLeft, 5.0);

  log.clear();
  // Uses up the whole countdown. The ad stays up until it is closed, and the log is read only
  // after that, so the test fixes the order of earned and hidden, not the moment the reward is
  // raised.
  ads->Tick(5.0);
  EXPECT_DOUBLE_EQ(ads->Snapshot().secondsLeft, 0.0);
  ads->PressClose();
  ads->Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:earned", "rewarded:hidden"}));
  EXPECT_FALSE(ads->Snapshot().visible);
}

TEST_F(LocalAdNetworkTest, RewardedClosedEarlyEarnsNothing) {
  Make({.latencySeconds = 0.0, .adSeconds = 5.0});
  ShowLoadedRewarded();
  // Leaves 0.1 s of the five, just short of the reward.
  ads->Tick(4.9);
  ASSERT_TRUE(ads->Snapshot().canClose) << "a rewarded ad may be left at any time";
  ads->PressClose();
  ads->Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:hidden"}));
}

TEST_F(LocalAdNetworkTest, InterstitialClosesOnlyOnceItsCountdownEnds) {
  Make({.latencySeconds = 0.0, .adSeconds = 3.0});
  ads->Load(AdFormat::Interstitial, "i");
  ads->Tick(0);
  ads->Show(AdFormat::Interstitial);
  ads->Tick(2.0);
  EXPECT_FALSE(ads->Snapshot().canClose);
  // Drops the loaded and displayed events, so that an empty log below means the close was ignored.
  log.clear();
  ads->PressClose();
  ads->Tick(0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ads->Snapshot().visible);
  // 2.0 + 1.0 ends the countdown of 3 s, and closing becomes possible.
  ads->Tick(1.0);
  EXPECT_TRUE(ads->Snapshot().canClose);
  ads->PressClose();
  ads->Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"interstitial:hidden"}));
}

TEST_F(LocalAdNetworkTest, ShowWithoutALoadedAdOrOverAnotherFails) {
  Make({.latencySeconds = 0.0});
  ads->Show(AdFormat::Rewarded);
  ads->Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:display-failed"}));
  EXPECT_EQ(lastError, AdErrorCode::NotReady);
  EXPECT_FALSE(ads->Snapshot().visible);

  ShowLoadedRewarded();
  // Loading works while another ad is on screen; only showing is refused.
  ads->Load(AdFormat::Interstitial, "i");
  ads->Tick(0);
  log.clear();
  ads->Show(AdFormat::Interstitial);
  ads->Tick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"interstitial:display-failed"}));
  EXPECT_EQ(lastError, AdErrorCode::AlreadyShowing);
  EXPECT_TRUE(ads->IsReady(AdFormat::Interstitial)) << "a failed show keeps the loaded ad";
}

TEST_F(LocalAdNetworkTest, BannerIsDrawnOnlyWhileShownAndLoaded) {
  Make({.latencySeconds = 1.0});
  ads->Load(AdFormat::Banner, "b");
  // The wish to show is remembered: the banner appears once the load completes, with no second
  // call.
  ads->ShowBanner();
  EXPECT_FALSE(ads->Snapshot().bannerVisible) << "still loading";
  ads->Tick(1.0);
  EXPECT_TRUE(ads->Snapshot().bannerVisible);
  ads->PressAd();
  ads->Tick(0);
  EXPECT_EQ(log.back(), "banner:clicked");
  ads->HideBanner();
  EXPECT_FALSE(ads->Snapshot().bannerVisible);
  // Asks for the banner again, so that the missing ad alone explains why nothing is drawn after
  // Destroy.
  ads->ShowBanner();
  ads->Destroy(AdFormat::Banner);
  EXPECT_FALSE(ads->Snapshot().bannerVisible);
}

TEST_F(LocalAdNetworkTest, MainThreadActionsRunAtTheNextTickAndChainToTheOneAfter) {
  Make({});
  std::vector<int> ran;
  ads->RunOnMainThread([&] {
    ran.push_back(1);
    // Queued while Tick is running its actions, so it waits for the next Tick. Run in the same
    // one, an action that queues itself again would never let Tick return.
    ads->RunOnMainThread([&] { ran.push_back(3); });
  });
  ads->RunOnMainThread([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  ads->Tick(0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  ads->Tick(0);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(LocalAdNetworkTest, OutOfRangeSettingsAreClamped) {
  Make({.fillRate = 7.0, .latencySeconds = -3.0, .adSeconds = 1e9});
  // Settings returns the values in force after clamping, not the ones passed in.
  LocalAdNetworkSettings settings = ads->Settings();
  EXPECT_EQ(settings.fillRate, 1.0);
  EXPECT_EQ(settings.latencySeconds, 0.0);
  EXPECT_EQ(settings.adSeconds, LocalAdNetworkSettings::MaxSeconds);
}

}  // namespace
}  // namespace platform
