// The ad flow driven by frames through the scripted SDK: payouts, the interstitial policy, the
// reload after a failed load, unit choice and the banner.

#include "tests/ads/AdsTestSupport.h"

#include "ads/AdsContent.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::AdFormat;

// Adds a started scene and a journal to the hand-stepped ad scene. Music switches and payouts go
// into the one journal, so a single comparison checks their order as well as their number.
class AdsManagerTest : public ads_testing::AdsScene {
 protected:
  void SetUp() override {
    Build();
    Frame();  // Start: the adapter initialises and requests both full-screen ads
    manager->SetBackgroundAudio(nullptr, [this] { journal.push_back("music on"); },
                                [this] { journal.push_back("music off"); });
  }

  // Registers a callback for `type` that notes the time scale it ran under.
  void Record(RewardAdType type) {
    // The null owner ties the callback to no node's lifetime. The scale is cut to an int, which is
    // enough to tell paused (0) from running (1).
    manager->SetRewardCallback(type, nullptr, [this, type] {
      journal.push_back(std::string(RewardAdTypeName(type)) + " at scale " + std::to_string(int(time.TimeScale())));
    });
  }

  // Shows the loaded rewarded ad for `type` and lets the opening reach the game.
  void ShowAndOpen(RewardAdType type) {
    manager->ShowRewardedAd(type);
    // The opening takes two steps to arrive: Settle waits until the event is in the main-thread
    // queue, and the next frame delivers it. Without both, the time scale would still be 1.
    sdk.Display();
    Settle();
    Frame();
  }

  std::vector<std::string> journal;
};

TEST_F(AdsManagerTest, StartRequestsBothFullScreenAdsWithTheProductionUnits) {
  EXPECT_EQ(sdk.InitializeCount(), 1);
  EXPECT_EQ(sdk.LastLoadedUnit(AdFormat::Interstitial), "prod/interstitial");
  EXPECT_EQ(sdk.LastLoadedUnit(AdFormat::Rewarded), "prod/rewarded");
  EXPECT_FALSE(manager->IsLoaded());
  EXPECT_EQ(AdsManager::instance, manager);
}

TEST_F(AdsManagerTest, RewardedWatchedToTheEndPaysOnceAfterTheGameResumes) {
  Record(RewardAdType::SkipTask);
  LoadAll();
  ASSERT_TRUE(manager->IsLoaded());

  ShowAndOpen(RewardAdType::SkipTask);
  EXPECT_EQ(time.TimeScale(), 0.0f) << "the opening pauses the game";
  EXPECT_FALSE(manager->IsLoaded()) << "ad buttons show the ad as consumed";
  EXPECT_EQ(journal, (std::vector<std::string>{"music off", "music off"}));

  sdk.EarnReward();
  // The flag is set as soon as the reward is earned, before any hand-off or frame; the payout
  // itself waits for the close.
  EXPECT_TRUE(manager->isFinish);
  sdk.Close();
  Settle();
  EXPECT_EQ(journal.size(), 2u) << "nothing is paid before the drain";
  // Taken before the frame that delivers the close, because that same frame pays and requests the
  // next ad.
  int loadsBefore = sdk.LoadCount(AdFormat::Rewarded);
  Frame();
  // The scale was 0 under the ad, so "at scale 1" after "music on" proves that the game resumed
  // before the callback ran.
  EXPECT_EQ(journal, (std::vector<std::string>{"music off", "music off", "music on", "SkipTask at scale 1"}));
  EXPECT_FALSE(manager->isFinish);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), loadsBefore + 1) << "the next rewarded ad is requested";
  Run(10);
  EXPECT_EQ(journal.size(), 4u) << "paid exactly once";
}

TEST_F(AdsManagerTest, RewardedClosedEarlyPaysNothingAndTheNextOnePays) {
  Record(RewardAdType::GetMoney);
  LoadAll();
  ShowAndOpen(RewardAdType::GetMoney);
  sdk.Close();
  Settle();
  Frame();
  EXPECT_EQ(time.TimeScale(), 1.0f);
  EXPECT_FALSE(manager->isFinish);
  // A payout would be journalled after the music, so "music on" in last place means that none was
  // made.
  EXPECT_EQ(journal.back(), "music on");

  // The close used up the first ad. Its replacement has to finish loading and reach the game, or
  // the second request would show nothing.
  sdk.CompleteLoad(AdFormat::Rewarded);
  Settle();
  Frame();
  ShowAndOpen(RewardAdType::GetMoney);
  sdk.EarnReward();
  sdk.Close();
  Settle();
  Frame();
  EXPECT_EQ(journal.back(), "GetMoney at scale 1");
}

TEST_F(AdsManagerTest, RewardedCloseClearsTheFlagForInterstitialPurposesWithoutPaying) {
  Record(RewardAdType::UpgradeCow);
  manager->rewardAdType = RewardAdType::UpgradeCow;
  // The handlers are called directly, with no ad shown. A callback for UpgradeCow is recorded, yet
  // the close journals only the music.
  manager->HandleShowResult();
  manager->HandleRewardedAdClosed();
  EXPECT_FALSE(manager->isFinish);
  EXPECT_EQ(journal, (std::vector<std::string>{"music on"}));
}

TEST_F(AdsManagerTest, RewardedRequestWithoutALoadedAdDoesNothing) {
  manager->ShowRewardedAd(RewardAdType::UnlockCow);
  EXPECT_EQ(manager->rewardAdType, RewardAdType::UnlockCow);
  EXPECT_EQ(sdk.ShowCount(AdFormat::Rewarded), 0);
  // Zero failed shows as well as zero shows means that the SDK was not asked at all, rather than
  // asked and refused. The requested type is stored all the same.
  EXPECT_EQ(sdk.FailedShowCount(), 0);
  EXPECT_TRUE(journal.empty()) << "the music stays on";
}

TEST_F(AdsManagerTest, ACallbackWhoseOwnerIsGoneIsSkipped) {
  auto owner = std::make_unique<platform::Node>("Feature");
  bool paid = false;
  manager->SetRewardCallback(RewardAdType::ReceiveBuff, owner.get(), [&] { paid = true; });
  EXPECT_TRUE(manager->HasRewardCallback(RewardAdType::ReceiveBuff));
  // Destroying the owner is enough to drop the registration, with no call to unregister. The close
  // must still clear isFinish, although there is nobody to pay.
  owner.reset();
  EXPECT_FALSE(manager->HasRewardCallback(RewardAdType::ReceiveBuff));
  manager->rewardAdType = RewardAdType::ReceiveBuff;
  manager->HandleShowResult();
  manager->HandleRewardedAdClosed();
  EXPECT_FALSE(paid);
  EXPECT_FALSE(manager->isFinish);
}

TEST_F(AdsManagerTest, ReadinessReachesTheListeners) {
  std::vector<bool> states;
  game.adsReadinessChanged.Subscribe([&](bool ready) { states.push_back(ready); });
  // Only the rewarded ad is loaded, so the true cannot come from the interstitial. The false
  // follows from the opening, before any close.
  sdk.CompleteLoad(AdFormat::Rewarded);
  Settle();
  Frame();
  manager->ShowRewardedAd(RewardAdType::GetMoney);
  sdk.Display();
  Settle();
  Frame();
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

// One row of the interstitial policy. upgradeNum is the count stored before the request: with 14
// stored, the upgrade that makes it 15 still goes through, and the next one is interrupted.
struct PolicyCase {
  const char* name;
  int upgradeNum;
  double secondsSinceLastInterstitial;
  float gameTimer;
  bool interstitialLoaded;
  bool interrupts;
};
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

class InterstitialPolicyTest : public AdsManagerTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(InterstitialPolicyTest, DecidesWhetherTheUpgradeWaitsForAnInterstitial) {
  const PolicyCase& c = GetParam();
  Record(RewardAdType::UpgradeCow);
  PlayerPrefsUtils::SetInt(Key::UpgradeNum, c.upgradeNum);
  // The wall clock stands at the start time, so the age is exact: 300 seconds stores 1699999700.
  PlayerPrefsUtils::SetInt(Key::LookAdsTime, int(ads_testing::StartUnixTime - c.secondsSinceLastInterstitial));
  game.SetTimer(c.gameTimer);
  if (c.interstitialLoaded) LoadAll();

  manager->RequestUpgrade(RewardAdType::UpgradeCow);
  if (c.interrupts) {
    EXPECT_EQ(sdk.Showing(), AdFormat::Interstitial);
    // The game timer is reset by the request itself, whereas the upgrade count stays until the ad
    // has closed.
    EXPECT_EQ(game.Timer(), 0.0f);
    EXPECT_EQ(PlayerPrefsUtils::GetInt(Key::UpgradeNum), c.upgradeNum) << "the interrupted upgrade is not counted";
    // Stopped by the request and again by the adapter as it shows the ad.
    EXPECT_EQ(journal, (std::vector<std::string>{"music off", "music off"})) << "the upgrade waits for the close";
  } else {
    // No frame is stepped after the request, so an uninterrupted upgrade is counted and its
    // callback run inside RequestUpgrade.
    EXPECT_FALSE(sdk.Showing().has_value());
    EXPECT_EQ(PlayerPrefsUtils::GetInt(Key::UpgradeNum), c.upgradeNum + 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"UpgradeCow at scale 1"}));
  }
}

// Either limit is enough alone: Fifteen interrupts only 100 seconds after the last ad, FiveMinutes
// with no upgrades counted. Game time and a loaded ad are needed on top: GameTimeTooShort and
// NotLoaded both have 15 upgrades and still go through.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialPolicyTest,
    ::testing::Values(PolicyCase{"Fourteen", 14, 100, 200, true, false},
                      PolicyCase{"Fifteen", 15, 100, 200, true, true},
                      PolicyCase{"FiveMinutes", 0, 300, 200, true, true},
                      PolicyCase{"JustUnderFiveMinutes", 0, 299, 200, true, false},
                      PolicyCase{"GameTimeTooShort", 15, 100, 120, true, false},
                      PolicyCase{"NotLoaded", 15, 100, 200, false, false}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, InterstitialCloseCompletesTheUpgradeThenReplacesTheAd) {
  // No destroy count can be -1, so a callback that never ran fails the comparison below.
  int destroysAtCallback = -1;
  manager->SetRewardCallback(RewardAdType::UpgradeFactory, nullptr,
                             [&] { destroysAtCallback = sdk.DestroyCount(AdFormat::Interstitial); });
  PlayerPrefsUtils::SetInt(Key::UpgradeNum, 20);
  game.SetTimer(500);
  LoadAll();
  int destroysBefore = sdk.DestroyCount(AdFormat::Interstitial);
  int loadsBefore = sdk.LoadCount(AdFormat::Interstitial);
  manager->RequestUpgrade(RewardAdType::UpgradeFactory);
  ASSERT_EQ(sdk.Showing(), AdFormat::Interstitial);
  EXPECT_EQ(time.TimeScale(), 1.0f) << "an interstitial does not pause the game";

  // The clock moves after the request, so a stored time of start + 42 shows that the request did
  // not write it.
  wall.Advance(42);
  sdk.WatchShownAd(false);
  Settle();
  Frame();
  EXPECT_EQ(destroysAtCallback, destroysBefore) << "the upgrade completes before the old ad is destroyed";
  EXPECT_EQ(sdk.DestroyCount(AdFormat::Interstitial), destroysBefore + 1);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Interstitial), loadsBefore + 1);
  EXPECT_EQ(PlayerPrefsUtils::GetInt(Key::UpgradeNum), 0);
  EXPECT_EQ(PlayerPrefsUtils::GetInt(Key::LookAdsTime), int(ads_testing::StartUnixTime + 42));
  EXPECT_EQ(journal.back(), "music on");
}

TEST_F(AdsManagerTest, FailedLoadOnlineReloadsAboutFiveGameSecondsLater) {
  sdk.FailLoad(AdFormat::Rewarded);
  Settle();
  int loads = sdk.LoadCount(AdFormat::Rewarded);
  // This frame delivers the failure. The next 4.7 seconds bring the total to 4.8, too early for
  // the reload; another 0.4 makes 5.2, past the five-second wait.
  Frame(0.1f);
  Run(4.7f);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), loads);
  Run(0.4f);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), loads + 1);
  // The reload is left pending, neither completed nor failed, so nothing may cause another
  // request.
  Run(10);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), loads + 1) << "one reload per failure";

  sdk.CompleteLoad(AdFormat::Rewarded);
  Settle();
  Frame();
  EXPECT_TRUE(manager->IsLoaded());
}

TEST_F(AdsManagerTest, TheReloadWaitsWhileTheGameIsPaused) {
  sdk.FailLoad(AdFormat::Rewarded);
  Settle();
  int loads = sdk.LoadCount(AdFormat::Rewarded);
  Frame(0.1f);
  // At scale 0 the frames add no game time, so the 20 real seconds leave the wait where it was. A
  // wait on real time would have reloaded here.
  time.SetTimeScale(0);
  Run(20);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), loads);
  time.SetTimeScale(1);
  Run(5.2f);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), loads + 1);
}

TEST_F(AdsManagerTest, FailedLoadsOfflineWaitForTheNetworkThenLoadAgain) {
  std::vector<bool> states;
  game.adsReadinessChanged.Subscribe([&](bool ready) { states.push_back(ready); });
  sdk.SetReachable(false);
  const platform::AdError offline{platform::AdErrorCode::NetworkUnreachable, "offline"};
  sdk.FailLoad(AdFormat::Interstitial, offline);
  sdk.FailLoad(AdFormat::Rewarded, offline);
  Settle();
  const int rewardedLoads = sdk.LoadCount(AdFormat::Rewarded);
  const int interstitialLoads = sdk.LoadCount(AdFormat::Interstitial);
  Run(30);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), rewardedLoads) << "no retry while offline";
  EXPECT_FALSE(manager->IsLoaded());
  // Two loads failed, but the listeners hear a single false.
  EXPECT_EQ(states, (std::vector<bool>{false}));

  sdk.SetReachable(true);
  // Both ads are requested again within 1.1 seconds of the network's return, sooner than the
  // five-second wait after an online failure.
  Run(1.1f);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), rewardedLoads + 1);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Interstitial), interstitialLoads + 1);
  Run(10);
  EXPECT_EQ(sdk.LoadCount(AdFormat::Rewarded), rewardedLoads + 1) << "one reload for the outage";
  sdk.CompleteLoad(AdFormat::Rewarded);
  Settle();
  Frame();
  EXPECT_TRUE(manager->IsLoaded());
}

TEST_F(AdsManagerTest, BannerIsRequestedHiddenOnceTheSdkStartedAndShownOnlyOnRequest) {
  EXPECT_FALSE(network->HasBannerView());
  // Unlike the full-screen ads, which Start requests at once, the banner waits until the SDK
  // reports that it has initialised.
  sdk.CompleteInitialize();
  EXPECT_EQ(sdk.LoadCount(AdFormat::Banner), 0) << "the request waits for the main thread";
  Frame();
  EXPECT_TRUE(network->HasBannerView());
  EXPECT_EQ(sdk.LastLoadedUnit(AdFormat::Banner), "prod/banner");
  sdk.CompleteLoad(AdFormat::Banner);
  // Five seconds with a loaded banner show that loading alone does not reveal it.
  Run(5);
  EXPECT_FALSE(sdk.BannerShown());
  manager->ShowBanner();
  EXPECT_TRUE(sdk.BannerShown());
  manager->HideBanner();
  EXPECT_FALSE(sdk.BannerShown());
}

TEST_F(AdsManagerTest, SceneControlsReachTheBannerAndTheReinitialisation) {
  platform::ComponentRegistry components;
  platform::ActionRegistry actions;
  RegisterAdsContent(components, actions);
  auto run = [&](std::string_view binding) {
    std::function<void()> action;
    // ASSERT_TRUE returns only from this lambda: an unknown binding skips the empty action, and
    // the test goes on to its next check.
    ASSERT_TRUE(actions.Resolve(binding, action)) << binding;
    action();
  };
  sdk.CompleteInitialize();
  Frame();
  sdk.CompleteLoad(AdFormat::Banner);
  run("AdsManager.ShowBanner");
  EXPECT_TRUE(sdk.BannerShown());
  run("AdsManager.HideBanner");
  EXPECT_FALSE(sdk.BannerShown());
  run("AdsManager.SwitchAdType(test)");
  EXPECT_EQ(sdk.InitializeCount(), 2);
}

TEST_F(AdsManagerTest, SwitchAdTypeInitialisesAgainWithTheUnitsIsFormalAdsPicks) {
  // Build set the flag to true, so Start requested the prod units. SwitchAdType reads the changed
  // flag and requests the test units before it returns.
  manager->IsFormalADs = false;
  manager->SwitchAdType("unused");
  EXPECT_EQ(sdk.InitializeCount(), 2);
  EXPECT_EQ(sdk.LastLoadedUnit(AdFormat::Rewarded), "test/rewarded");
  EXPECT_EQ(sdk.LastLoadedUnit(AdFormat::Interstitial), "test/interstitial");
}

TEST_F(AdsManagerTest, BannerHeightGoesToTheRegisteredListener) {
  float height = 0;
  manager->SetBannerLoadedListener(nullptr, [&](float h) { height = h; });
  manager->OnBannerAdsLoaded(150);
  EXPECT_EQ(height, 150.0f);
}

TEST_F(AdsManagerTest, ASecondAdsManagerRemovesItself) {
  platform::Node* other = scene->CreateRoot("Other");
  other->AddComponent<AdsManager>();
  // The frame is needed because destroyed nodes are flushed at its end. The second manager takes
  // its whole node with it.
  Frame();
  EXPECT_EQ(AdsManager::instance, manager);
  EXPECT_EQ(scene->Find("Other"), nullptr);
}

TEST_F(AdsManagerTest, EventsAfterTheSceneIsGoneReachNothing) {
  // From here on manager and network point to destroyed components and Frame has no scene to run,
  // so the SDK, which outlives the scene, is driven directly.
  scene.reset();
  EXPECT_EQ(AdsManager::instance, nullptr);
  sdk.CompleteLoad(AdFormat::Rewarded);  // handlers were dropped with the adapter
  sdk.Tick(0);
}

}  // namespace
