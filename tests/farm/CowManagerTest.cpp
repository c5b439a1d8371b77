// The cow farm through the real game scene: cows per level, the gold and video unlock offers,
// the maximum-level reward, the reset, the row tap, and a roster that cannot be read.

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "core/CowData.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/ValueUtils.h"
#include "farm/Cow.h"
#include "farm/CowManager.h"
#include "platform/scene/Node.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/harness/EngineHarness.h"
#include "tests/platform/files/FileTestSupport.h"
#include "ui/UiManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The three constants are full scene paths. They are plain C strings, so a test wraps one in
// std::string before it appends a child path such as "/Content/Upgrade".
constexpr const char* UpgradeDialog = "Canvas/Dialogs/CowUpgradeDialog";
constexpr const char* ResetDialog = "Canvas/Dialogs/CowResetDialog";
constexpr const char* RewardDialog = "Canvas/Dialogs/GetCowMaxRewardDialog";

// Each test owns a whole game. Whatever the player is meant to have stored goes into the
// preferences before Start loads the scene; live values such as gold are changed afterwards,
// through GameManager.
class CowManagerTest : public testing::Test {
 protected:
  CowManagerTest() : game(harness::GameOptions()) {}
  // The receiver installed by Start captures this fixture. It is taken out here, while the members
  // still exist, so that a later task count cannot call into a destroyed object.
  ~CowManagerTest() override { ValueUtils::SetTaskCountSink({}); }


  // Stores the design roster changed by `edit` as the player's roster, then starts the game.
  void StartWith(const std::function<void(std::vector<CowData>&)>& edit, int gameLevel = 1) {
    // Starting from the design roster keeps each edit down to the fields its test is about. The
    // result is stored as JSON under the key the game reads on loading, so the edit must come
    // before Start.
    CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
    edit(roster.cowDatas);
    game.Prefs().SetString("CowData", JsonUtils::ToJson(roster));
    game.Prefs().SetInt("gameLevel", gameLevel);
    Start();
    if (gameLevel >= 5) {
      // The daily sign-in greets a player from level 5; these tests look past it.
      game.Wait(0.4);
      game.Tap("Canvas/Dialogs/SignInDialog/Content/Close");
      game.Wait(0.4);
    }
  }
  void Start() {
    ASSERT_TRUE(game.LoadScene("Game"));
    // In place of the task list, which installs its own receiver on its first frame.
    game.Step();
    // Only the type is kept; the amount and the text are dropped. Tests can therefore tell how
    // often a kind of task was reported, but not by how much.
    ValueUtils::SetTaskCountSink([this](TaskType type, int, std::string_view) { tasks.push_back(type); });
    game.Wait(0.5);  // the rows are built 0.02 s apart
  }

  // The manager is looked up afresh on each call, so the helpers built on it still work after
  // game.Restart() has replaced the scene.
  CowManager& Cows() { return *GameManager::instance->GetComponent<CowManager>(); }
  // Positions count from 0 and the reference points into the live roster, so a test sees an
  // upgrade or unlock as soon as the game applies it.
  CowData& Species(int position) { return Cows().CowDatas().cowDatas[position]; }
  platform::Node* Row(int position) { return Cows().Row(position); }
  // A path that is not in the row counts as inactive, and so does a node that is on itself but
  // sits under a hidden parent.
  bool RowActive(int position, const char* path) {
    platform::Node* node = Row(position)->Find(path);
    return node && node->ActiveInHierarchy();
  }
  // A slot is occupied when it holds a child node. Returning the indices rather than a count lets
  // a test check which slots are filled: a lone cow in the first slot gives {0}.
  std::vector<int> OccupiedSlots(int position) {
    std::vector<int> occupied;
    platform::Node* slots = Row(position)->Find("CowContent/Content");
    for (int i = 0; i < slots->ChildCount(); ++i)
      if (slots->GetChild(i)->ChildCount() > 0) occupied.push_back(i);
    return occupied;
  }
  int ActiveTubes(int position) {
    // Counts the tubes by their own active flag, so a hidden parent would not change the result.
    platform::Node* tubes = Row(position)->Find("TubeContent");
    int count = 0;
    for (int i = 0; i < tubes->ChildCount(); ++i) count += tubes->GetChild(i)->ActiveSelf() ? 1 : 0;
    return count;
  }
  // This is added to the gold already held, so tests that check a price read GoldNum again
  // afterwards.
  void RichPlayer() { GameManager::instance->AddGoldValue(BigInt::Pow10(40)); }
  // Ad events reach the game through hand-offs. Joining them and then stepping two frames gives
  // the main thread the chance to act on them before a test looks at the outcome.
  void SettleAds() {
    GameManager::instance->GetComponent<AdNetworkManager>()->JoinHandOffs();
    game.Step(2);
  }
  // A rewarded video is ready (after the start, or after the previous one closed).
  void LoadRewardedVideo() {
    game.Ads().CompleteInitialize();
    SettleAds();
    // The load can be completed only once the game has asked for it. The wait ends at that request
    // and is capped at 600 frames, so a request that never comes cannot hang the test.
    for (int i = 0; i < 600 && !game.Ads().IsLoading(platform::AdFormat::Rewarded); ++i) game.Step();
    ASSERT_TRUE(game.Ads().CompleteLoad(platform::AdFormat::Rewarded));
    SettleAds();
    ASSERT_TRUE(AdsManager::instance->IsLoaded());
  }
  // The opening is settled before the close: the two hand-offs to the main thread are
  // otherwise free to arrive in either order, and a late opening would pause the game clock.
  void WatchVideo() {
    ASSERT_TRUE(game.Ads().Display());
    SettleAds();
    // The reward is earned before the close, as for a video watched to its end. Callers check the
    // result only after the last SettleAds.
    ASSERT_TRUE(game.Ads().EarnReward());
    ASSERT_TRUE(game.Ads().Close());
    SettleAds();
  }

  // The first species at `level` with `gold` more gold and an interstitial due: its upgrade is
  // asked for and waits behind the interstitial now on screen. Returns the gold before it.
  BigInt StartUpgradeBehindAnInterstitial(int level, const BigInt& gold) {
    // Stored before the scene loads. Together with the loaded ad and the timer set further down,
    // it makes the interstitial due at the next upgrade.
    game.Prefs().SetInt("UpgradeNum", 15);
    StartWith([level](std::vector<CowData>& cows) { cows[0].level = level; });
    game.Ads().CompleteInitialize();
    SettleAds();
    // Google Test allows the ASSERT macros only in functions returning void. This helper returns
    // the gold, so it checks with EXPECT.
    EXPECT_TRUE(game.Ads().CompleteLoad(platform::AdFormat::Interstitial));
    SettleAds();
    GameManager::instance->AddGoldValue(gold);
    GameManager::instance->SetTimer(200);
    // Read after the gift and before the first tap, so any later difference is what the upgrade
    // cost.
    const BigInt before = GameManager::instance->GoldNum();
    game.Drive().Tap(*Row(0)->Find("TitleBg/UpgradeContent/Upgrade"));
    game.Wait(0.4);
    game.Tap(std::string(UpgradeDialog) + "/Content/Upgrade");
    EXPECT_EQ(game.Ads().Showing(), platform::AdFormat::Interstitial);
    return before;
  }

  std::vector<TaskType> tasks;
  harness::EngineHarness game;
};

// --- cows per level ----------------------------------------------------------------------------

struct UpgradeCase {
  int fromLevel;
  int cowsBefore;
  int cowsAfter;
};
// Google Test finds this overload by the argument's type and prints the case readably instead of
// as raw bytes.
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << "from level " << c.fromLevel; }

// Adds the parameter to the shared fixture by way of WithParamInterface, which leaves the plain
// TEST_F tests of CowManagerTest without parameters.
class CowUpgradeTest : public CowManagerTest, public testing::WithParamInterface<UpgradeCase> {};

// The cases fit one cow plus one for every five levels, capped at ten. Level 4 gives 1 and level 5
// gives 2; level 44 gives 9 and level 45 gives 10; level 50 would give 11 but stays at 10.
TEST_P(CowUpgradeTest, EveryFifthLevelSendsOneMoreCowUpToTen) {
  const UpgradeCase c = GetParam();
  StartWith([&c](std::vector<CowData>& cows) { cows[0].level = c.fromLevel; });
  EXPECT_EQ(OccupiedSlots(0).size(), size_t(c.cowsBefore));
  RichPlayer();
  game.Drive().Tap(*Row(0)->Find("TitleBg/UpgradeContent/Upgrade"));
  game.Wait(0.4);
  ASSERT_TRUE(game.ActiveAt(UpgradeDialog));
  game.Tap(std::string(UpgradeDialog) + "/Content/Upgrade");
  // There is no wait after the tap, so the level, the cow, the tube and the saved roster must all
  // have changed by the time the tap returns.
  EXPECT_EQ(Species(0).level, c.fromLevel + 1);
  EXPECT_EQ(OccupiedSlots(0).size(), size_t(c.cowsAfter)) << "a new cow walks in at once";
  EXPECT_EQ(ActiveTubes(0), c.cowsAfter);
  EXPECT_EQ(CowManager::CowsForLevel(c.fromLevel + 1), c.cowsAfter);
  EXPECT_NE(game.Prefs().GetString("CowData").find("\"level\":" + std::to_string(c.fromLevel + 1)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Levels, CowUpgradeTest,
                         testing::Values(UpgradeCase{4, 1, 2}, UpgradeCase{44, 9, 10}, UpgradeCase{49, 10, 10}),
                         [](const testing::TestParamInfo<UpgradeCase>& info) {
                           // Test names must be unique within the suite and hold no spaces or
                           // punctuation; the starting level gives names such as From44.
                           return "From" + std::to_string(info.param.fromLevel);
                         });

// --- unlock offers -----------------------------------------------------------------------------

// The species list hears the new level from the level-up and offers what the level opens.
TEST_F(CowManagerTest, ReachingALevelOffersTheSpeciesItOpens) {
  // Level 4 is one short of the level that opens row 1, so the offer must be absent first and
  // appear only through the level-up.
  StartWith([](std::vector<CowData>& cows) { cows[0].unlock = false; }, 4);
  ASSERT_FALSE(RowActive(1, "TitleBg/Unlock"));
  // The level is earned by the game's own route: the gold it asks for, then the level-up through
  // UiManager. The test refreshes no row itself, so the rows have to react on their own.
  GameManager::instance->AddGoldValue(GameManager::instance->LevelUpgradeNeedExperience());
  UiManager::instance->UpgradeGameLevel(BigInt(0));
  ASSERT_EQ(GameManager::instance->GameLevel(), 5);
  EXPECT_TRUE(RowActive(1, "TitleBg/Unlock"));
  // Row 2 opens at 5 * 2 = 10, so level 5 must leave it locked. The stored position is the last
  // row open for gold, here 5 / 5 = 1.
  EXPECT_FALSE(RowActive(2, "TitleBg/Unlock"));
  EXPECT_EQ(game.Prefs().GetInt("meetTheUnlockConditionsPosition"), 1);
}

TEST_F(CowManagerTest, ARowTitleNamesItsSpeciesInTheNewLanguageAtOnce) {
  Start();
  platform::Text* title = Row(0)->Find("TitleBg/Message")->GetComponent<platform::Text>();
  const std::string english = title->GetDisplayedText();
  // The title is read again with no frame stepped in between, which is what "at once" means here.
  ASSERT_TRUE(platform::I18n().SetCurrentLanguage("Chinese"));
  EXPECT_NE(title->GetDisplayedText().find(platform::I18n().Translate("CowName/CowName_1")), std::string::npos)
      << title->GetDisplayedText();
  // Guards against a name that reads the same in both languages, with which the check above would
  // pass without any change of language.
  EXPECT_NE(title->GetDisplayedText(), english);
}

TEST_F(CowManagerTest, EachSpeciesIsOfferedForGoldFromFiveTimesItsPosition) {
  for (int level : {1, 5, 10}) {
    SCOPED_TRACE("player level " + std::to_string(level));
    // The capture must exist before the game starts, because the titles are first filled while the
    // rows are built.
    platform::testing::CapturedLog log;
    StartWith([](std::vector<CowData>& cows) { cows[0].unlock = false; }, level);
    EXPECT_FALSE(log.Has(platform::LogLevel::Warning, {"cannot fill"})) << "every title gets all its parameters";
    // Whole-number division gives the last row on offer: level 1 gives row 0, level 5 gives row 1
    // and level 10 gives row 2.
    const int offered = level / 5;
    for (int k = 0; k <= 3; ++k) {
      EXPECT_EQ(RowActive(k, "TitleBg/Unlock"), k <= offered) << "row " << k;
      // Beside its Unlock button a row names what it unlocks, not a level already reached.
      const std::string title = game.TextAt(Row(k)->Path() + "/TitleBg/Message");
      // Rows count from 0 but stages from 1. At level 5, row 2 therefore reads "Stage 3 · Unlocks
      // at player level 10".
      const std::string stage = std::to_string(k + 1);
      if (k <= offered)
        EXPECT_EQ(title, "Stage " + stage + " · " + platform::I18n().Translate("CowName/CowName_" + stage));
      else
        EXPECT_EQ(title, "Stage " + stage + " · Unlocks at player level " + std::to_string(5 * k));
    }
    // Row 3 stays locked at all three levels. The literal 15 checks its level without going
    // through the formula used in the loop.
    EXPECT_NE(game.TextAt(Row(3)->Path() + "/TitleBg/Message").find("15"), std::string::npos)
        << "a locked row names the level that opens it";
    // Ends this game so that the next level starts from a freshly loaded scene.
    game.Restart();
  }
}

TEST_F(CowManagerTest, ALevelUpToThirteenMovesTheVideoOfferToRowThree) {
  Start();
  EXPECT_TRUE(RowActive(1, "Unlock/UnlockMessage"));
  // The level is written directly instead of being earned, so no level-up tells the farm. The two
  // Cows() calls below bring the stored position and the rows up to date.
  game.Prefs().SetInt("gameLevel", 13);
  GameManager::instance->SetGameLevel(13);
  Cows().RefreshMeetTheUnlockConditionsPosition();
  Cows().SetRowSpeciesListData(false);
  // 13 / 5 = 2, so rows up to 2 are for gold and the video offer goes to the row after them, row
  // 3.
  EXPECT_EQ(game.Prefs().GetInt("meetTheUnlockConditionsPosition"), 2);
  EXPECT_FALSE(RowActive(1, "Unlock/UnlockMessage"));
  EXPECT_TRUE(RowActive(3, "Unlock/UnlockMessage"));
  EXPECT_TRUE(RowActive(2, "TitleBg/Unlock")) << "row 2 is for gold from level 10";
  EXPECT_FALSE(RowActive(3, "TitleBg/Unlock")) << "row 3 is for gold only from level 15";
}

TEST_F(CowManagerTest, TwoVideosUnlockASpeciesAndMoveTheOffer) {
  Start();
  const int rows = Cows().RowCount();
  LoadRewardedVideo();
  game.Drive().Tap(*Row(1)->Find("Unlock/UnlockMessage/Unlock"));
  WatchVideo();
  // One video is only half the price: the button counts it, and the species stays locked until the
  // second. Each video has to be loaded anew.
  EXPECT_EQ(game.TextAt(Row(1)->Path() + "/Unlock/UnlockMessage/Unlock/Text"), "1/2");
  EXPECT_FALSE(Species(1).unlock);
  LoadRewardedVideo();
  game.Drive().Tap(*Row(1)->Find("Unlock/UnlockMessage/Unlock"));
  WatchVideo();
  EXPECT_TRUE(Species(1).unlock);
  EXPECT_EQ(game.Prefs().GetInt("meetTheUnlockConditionsPosition"), 1);
  EXPECT_EQ(game.Prefs().GetInt("cowUnlockStage"), Species(1).stage);
  // The game starts with one unlocked row and five locked ones, six in all. With two unlocked,
  // keeping five ahead takes a seventh.
  EXPECT_EQ(Cows().RowCount(), rows + 1) << "five locked rows stay ahead";
  EXPECT_TRUE(RowActive(2, "Unlock/UnlockMessage"));
  EXPECT_EQ(OccupiedSlots(1).size(), 1u);
  EXPECT_NE(std::find(tasks.begin(), tasks.end(), TaskType::UnlockStage), tasks.end());
  // The species is unlocked before its overlay has gone, so the overlay is checked only after this
  // wait.
  game.Wait(1.2);
  EXPECT_FALSE(RowActive(1, "Unlock")) << "the overlay dissolves";
  EXPECT_TRUE(game.ActiveAt("Canvas/Dialogs/UnlockCowSuccessDialog"));
}

// Both video buttons of the farm show "Loading" and take no press until a video is ready.
TEST_F(CowManagerTest, TheFarmsVideoButtonsFollowAdReadiness) {
  // At its maximum level the species shows Reset in place of Upgrade, which is how the test
  // reaches the second video button. Row 1 has the first, as the current video offer.
  StartWith([](std::vector<CowData>& cows) { cows[0].level = cows[0].maxLevel = 50; });
  game.Drive().Tap(*Row(0)->Find("TitleBg/Reset/Bg"));
  game.Wait(0.4);
  const std::string rowVideo = Row(1)->Path() + "/Unlock/UnlockMessage/Unlock";
  const std::string resetVideo = std::string(ResetDialog) + "/Content/Reset";
  // Asks about the whole hierarchy, so a button blocked by one of its parents also counts as not
  // ready.
  auto ready = [this](const std::string& path) {
    return game.Find(path)->GetComponent<platform::Button>()->IsInteractableInHierarchy();
  };
  for (const std::string& path : {rowVideo, resetVideo}) {
    EXPECT_FALSE(ready(path)) << path;
    EXPECT_TRUE(game.ActiveAt(path + "/Loading")) << path;
  }
  // The dialog stays open across the load, so both buttons have to change in place rather than
  // when they are next shown.
  LoadRewardedVideo();
  for (const std::string& path : {rowVideo, resetVideo}) {
    EXPECT_TRUE(ready(path)) << path;
    EXPECT_FALSE(game.ActiveAt(path + "/Loading")) << path;
  }
}

TEST_F(CowManagerTest, BuyingASpeciesForGoldPaysAndUnlocksIt) {
  // Player level 5 is the first at which row 1 can be bought for gold.
  StartWith([](std::vector<CowData>&) {}, 5);
  RichPlayer();
  // Taken after the gift, so the later comparison isolates the price. It must match exactly:
  // paying twice or not at all would both fail.
  const BigInt gold = GameManager::instance->GoldNum();
  game.Drive().Tap(*Row(1)->Find("TitleBg/Unlock"));
  game.Wait(0.4);
  game.Tap("Canvas/Dialogs/UnlockCowDialog/Content/Unlock");
  EXPECT_TRUE(Species(1).unlock);
  EXPECT_EQ(GameManager::instance->GoldNum(), gold - ValueUtils::GetUnlockCowMoney(Species(1).stage));
  EXPECT_EQ(OccupiedSlots(1).size(), 1u);
}

// The unlock dialog and its success dialog say which species it is, by name and picture.
TEST_F(CowManagerTest, TheUnlockDialogsShowTheSpeciesNameAndPicture) {
  StartWith([](std::vector<CowData>&) {}, 5);
  RichPlayer();
  // Row 1 is the second species, since name keys and sprites count from 1: CowName_2 and cow_02.
  const std::string name = platform::I18n().Translate("CowName/CowName_2");
  game.Drive().Tap(*Row(1)->Find("TitleBg/Unlock"));
  game.Wait(0.4);
  const std::string unlock = "Canvas/Dialogs/UnlockCowDialog/Content";
  EXPECT_EQ(game.TextAt(unlock + "/Name"), name);
  EXPECT_EQ(game.Find(unlock + "/Picture")->GetComponent<platform::Image>()->Sprite(), "cow_02");
  game.Tap(unlock + "/Unlock");
  game.Wait(0.4);
  EXPECT_EQ(game.TextAt("Canvas/Dialogs/UnlockCowSuccessDialog/Content/Name"), name);
}

// --- upgrade behind an interstitial ------------------------------------------------------------

TEST_F(CowManagerTest, AnUpgradeBehindAnInterstitialIsPaidAndRisesWhenItCloses) {
  // Level 4 is chosen because the next level also brings a cow, so one upgrade shows in the level,
  // the gold, the slots and the task count.
  const BigInt gold = StartUpgradeBehindAnInterstitial(4, BigInt::Pow10(40));
  EXPECT_EQ(GameManager::instance->GoldNum(), gold) << "nothing is paid before the interstitial closes";
  EXPECT_EQ(Species(0).level, 4);
  EXPECT_EQ(OccupiedSlots(0).size(), 1u);
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), TaskType::UpgradeCow), 0);

  ASSERT_TRUE(game.Ads().Display());
  SettleAds();
  // An interstitial earns no reward, so its close alone has to release the waiting upgrade.
  ASSERT_TRUE(game.Ads().Close());
  SettleAds();
  EXPECT_EQ(Species(0).level, 5);
  // The price is that of leaving level 4, although the species already stands at level 5 when this
  // is read.
  EXPECT_EQ(GameManager::instance->GoldNum(), gold - ValueUtils::GetCowUpgradeMoneyForStageAndLevel(Species(0).stage, 4));
  EXPECT_EQ(OccupiedSlots(0).size(), 2u) << "the fifth level sends the second cow";
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), TaskType::UpgradeCow), 1);
  EXPECT_NE(game.TextAt(std::string(UpgradeDialog) + "/Content/Title").find("Lv.5"), std::string::npos)
      << "the open dialog follows the new level";
}

TEST_F(CowManagerTest, QuittingWhileAnUpgradeWaitsForItsInterstitialLosesNoGold) {
  const BigInt gold = StartUpgradeBehindAnInterstitial(1, BigInt(1380));
  // The interstitial is still on screen and is never closed, so the upgrade has not gone through.
  // The next game must find both gold and level as they were.
  game.Restart();
  game.Wait(0.5);
  EXPECT_EQ(GameManager::instance->GoldNum(), gold);
  EXPECT_EQ(Species(0).level, 1);
}

// --- maximum level and reset -------------------------------------------------------------------

TEST_F(CowManagerTest, ReachingTheMaximumLevelPaysTwoMoneyAtOnceAndShowsThemOnceTheBarIsFull) {
  StartWith([](std::vector<CowData>& cows) {
    cows[0].level = 49;
    cows[0].maxLevel = 50;
  });
  RichPlayer();
  // Opens the upgrade dialog by calling the row's listener directly, without going through a tap.
  Cows().CowSpeciesUpgradeClickListener(0);
  game.Wait(0.4);
  EXPECT_EQ(GameManager::instance->GetMoneyValue(), 0);
  game.Tap(std::string(UpgradeDialog) + "/Content/Upgrade");
  // Three moments are told apart: the money right after the tap, no reward dialog after 0.2 s, and
  // the dialog after 0.35 s with the amount still 2. A second payment when the bar fills would
  // show as 4.
  EXPECT_EQ(GameManager::instance->GetMoneyValue(), 2) << "credited with the level, not when the bar is full";
  game.Wait(0.2);
  EXPECT_FALSE(game.ActiveAt(RewardDialog)) << "the bar is still filling";
  game.Wait(0.15);
  EXPECT_EQ(GameManager::instance->GetMoneyValue(), 2) << "shown, not paid again";
  EXPECT_TRUE(game.ActiveAt(RewardDialog));
  game.Wait(0.4);
  EXPECT_FALSE(game.ActiveAt(UpgradeDialog));
  // Once the maximum is reached, the row must have swapped its upgrade button for the reset.
  EXPECT_FALSE(RowActive(0, "TitleBg/UpgradeContent"));
  EXPECT_TRUE(RowActive(0, "TitleBg/Reset"));
}

TEST_F(CowManagerTest, AResetLeavesOneCowAndEveryReplacementWalksIntoSlotZero) {
  StartWith([](std::vector<CowData>& cows) { cows[0].level = cows[0].maxLevel = 50; });
  // The full row comes first, so the single cow later is the work of the reset: level 50 has ten
  // cows, level 1 has one.
  ASSERT_EQ(OccupiedSlots(0).size(), 10u);
  LoadRewardedVideo();
  game.Drive().Tap(*Row(0)->Find("TitleBg/Reset/Bg"));
  game.Wait(0.4);
  game.Tap(std::string(ResetDialog) + "/Content/Reset");
  WatchVideo();
  EXPECT_EQ(Species(0).level, 1);
  EXPECT_EQ(Species(0).stars, 1);
  EXPECT_EQ(OccupiedSlots(0), std::vector<int>{0});
  EXPECT_EQ(ActiveTubes(0), 1);
  EXPECT_TRUE(RowActive(0, "TitleBg/Level")) << "the row wears its first star";
  // The cow is remembered by its node. A replacement takes the slot while the old cow is still
  // walking off, so the two cannot be the same node.
  const platform::Node* first = Row(0)->Find("CowContent/Content")->GetChild(0)->GetChild(0);
  bool replaced = false;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    game.Step();
    const std::vector<int> occupied = OccupiedSlots(0);
    // Checked on every one of the 2400 frames, as a surplus cow might appear only briefly. No cow
    // at all is allowed, for the moment between two occupants.
    ASSERT_LE(occupied.size(), 1u) << "frame " << frame;
    if (!occupied.empty() && Row(0)->Find("CowContent/Content")->GetChild(0)->GetChild(0) != first) replaced = true;
  }
  EXPECT_TRUE(replaced) << "the working cow left and a fresh one took slot 0";
}

// --- the row tap -------------------------------------------------------------------------------

TEST_F(CowManagerTest, ATapSpeedsTheRowsCowsUpButADragDoesNot) {
  Start();
  Cow* cow = Row(0)->Find("CowContent/Content")->GetChild(0)->GetChild(0)->GetComponent<Cow>();
  platform::Node* area = Row(0)->Find("TapArea");
  // The timer also runs by itself. Zeroing it just before each gesture keeps the ordinary passing
  // of time under 0.5, so reaching that value means the tap has added to it.
  cow->SetTimer(0);
  game.Drive().Swipe(*area, {0, 40}, 4);
  EXPECT_LT(cow->Timer(), 0.5f);
  // Drops what was reported during the start and the drag, so the count below belongs to the tap
  // alone.
  tasks.clear();
  cow->SetTimer(0);
  game.Drive().Tap(*area);
  EXPECT_GE(cow->Timer(), 0.5f);
  EXPECT_EQ(std::count(tasks.begin(), tasks.end(), TaskType::ClickCow), 1);
  EXPECT_EQ(game.Prefs().GetString("IsFirstTapCowBool"), "False") << "the first tap ends the tap guide";
}

// --- bad stored data ---------------------------------------------------------------------------

TEST_F(CowManagerTest, AGarbledRosterIsKeptAsideAndTheDesignRosterIsUsed) {
  // The text breaks off in the middle of an object, so it cannot be parsed. Start is used rather
  // than StartWith, which would overwrite it with a valid roster.
  game.Prefs().SetString("CowData", "{\"cowDatas\":[{\"level\":");
  Start();
  EXPECT_EQ(game.Prefs().GetString("CowData.corrupt"), "{\"cowDatas\":[{\"level\":");
  EXPECT_EQ(Cows().CowDatas(), GameDataUtils::LoadDesignTaskData().cowDatas);
  EXPECT_EQ(Cows().RowCount(), 6);
  EXPECT_EQ(OccupiedSlots(0).size(), 1u);
  RichPlayer();
  // An upgrade makes the farm save its roster. Only then can the main key hold readable text
  // again, while the copy under "CowData.corrupt" keeps the bad one.
  Cows().CowUpgradeClickListener(0);
  EXPECT_TRUE(JsonUtils::FromJson<CowDatas>(game.Prefs().GetString("CowData"), "test").has_value())
      << "the next save replaces the bad text";
}

}  // namespace
