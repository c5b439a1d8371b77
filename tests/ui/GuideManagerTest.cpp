// The tutorial guides through the real game scene: each shows once, hides when its control is
// used, and stays done after a restart.

#include "core/BigInt.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"
#include "platform/ui/Canvas.h"
#include "tests/harness/EngineHarness.h"
#include "ui/GuideManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

class GuideManagerTest : public testing::Test {
 protected:
  GuideManagerTest() : game(harness::GameOptions()) { Start(); }


  void Start() {
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Step();
    ASSERT_NE(GuideManager::instance, nullptr);
  }

  GuideManager& Guide() { return *GuideManager::instance; }

  // The species list as CowManager builds it (one row every 0.02 s); the guide looks at it once
  // its last row exists.
  platform::Node* SpeciesList() {
    game.Wait(1.5);
    return game.Find(Rows);
  }

  static bool Active(platform::Node* node, std::string_view path) { return node->Find(path)->ActiveSelf(); }

  static constexpr const char* Rows = "Canvas/Field/FarmField/Scroll/Content";
  harness::EngineHarness game;
};

TEST_F(GuideManagerTest, TheFirstCowTapLeadsToTheFactoryGuideOneGameSecondLater) {
  platform::Node* list = SpeciesList();
  EXPECT_TRUE(Active(list, "Row0/Gesture"));
  EXPECT_FALSE(Active(list, "Row1/Gesture"));

  game.Tap(std::string(Rows) + "/Row0/TapArea");
  EXPECT_FALSE(Active(list, "Row0/Gesture"));
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::IsFirstTapCow, true));

  // The delay is game time: a paused clock holds the gesture back.
  platform::Time().SetTimeScale(0);
  game.Wait(2);
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryGesture"));
  platform::Time().SetTimeScale(1);
  game.Wait(0.9);
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryGesture"));
  game.Wait(0.2);
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/FactoryGesture"));

  // Speeding the factory up is what the factory hint asks for.
  game.Swipe("Canvas/Factory/MilkFactory/SwipeArea", {300, 0});
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryGesture"));
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::IsFirstTapFactory, true));

  game.Restart();
  Start();
  list = SpeciesList();
  EXPECT_FALSE(Active(list, "Row0/Gesture"));
  game.Tap(std::string(Rows) + "/Row0/TapArea");
  game.Wait(1.5);
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryGesture"));
}

// With gold for every upgrade the upgrade hints come one at a time, each once the one before it
// was used: the species row, then the factory's button, then the level bar.
TEST_F(GuideManagerTest, GoldAndExperienceBringTheUpgradeHintsOneAfterAnother) {
  platform::Node* list = SpeciesList();
  Guide().TapCowComplete();
  Guide().FactoryGuideComplete();
  GameManager::instance->AddGoldValue(BigInt::Pow10(12));
  game.Step();
  EXPECT_TRUE(Active(list, "Row0/TitleBg/UpgradeContent/Gesture"));
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryUpgradeGesture"));
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/LevelUpgradeGesture"));

  game.Tap(std::string(Rows) + "/Row0/TitleBg/UpgradeContent/Upgrade");
  EXPECT_FALSE(Active(list, "Row0/TitleBg/UpgradeContent/Gesture"));
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::IsFirstTapCowUpgrade, true));
  EXPECT_TRUE(PlayerPrefsUtils::GetBool(Key::IsFirstTapFactoryUpgrade, true)) << "each hint ends on its own";
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/FactoryUpgradeGesture"));
  game.Wait(0.5);
  game.Tap("Canvas/Dialogs/CowUpgradeDialog/Content/CloseBtn");
  game.Wait(0.5);
  ASSERT_FALSE(game.ActiveAt("Canvas/Dialogs/CowUpgradeDialog"));

  game.Tap("Canvas/Factory/MilkFactory/FactoryUpgradeBtn");
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryUpgradeGesture"));
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/LevelUpgradeGesture"));
  game.Wait(0.5);
  game.Tap("Canvas/Dialogs/FactoryUpgradeDialog/Content/CloseBtn");
  game.Wait(0.5);

  game.Tap("Canvas/TopBg/LevelMessage/UpgradeLevelBtn");
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/LevelUpgradeGesture"));
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::IsFirstTapLevelUpgrade, true));
}

// A run that starts with gold for an upgrade asks for the row's hint before the list exists.
TEST_F(GuideManagerTest, TheRowUpgradeHintWaitsForTheFirstRowAndIsNotDoneUnseen) {
  PlayerPrefsUtils::SetBool(Key::IsFirstTapCow, false);
  GameManager::instance->AddGoldValue(BigInt::Pow10(12));
  game.Restart();
  Start();
  Guide().CowUpgradeGuideComplete();  // the dialog opened before the hint could show
  EXPECT_TRUE(PlayerPrefsUtils::GetBool(Key::IsFirstTapCowUpgrade, true));
  platform::Node* list = SpeciesList();
  EXPECT_TRUE(Active(list, "Row0/TitleBg/UpgradeContent/Gesture"));
  Guide().CowUpgradeGuideComplete();
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::IsFirstTapCowUpgrade, true));
}

// Milk piling up unsold means the factory holds the farm back: its upgrade hand comes back
// whenever that is so and the upgrade is affordable, first-time guides done or not.
TEST_F(GuideManagerTest, MilkPilingUpPointsAtTheFactoryUpgradeWhileItIsAffordable) {
  for (std::string_view key : {Key::IsFirstTapCow, Key::IsFirstTapFactory, Key::IsFirstTapCowUpgrade,
                               Key::IsFirstTapFactoryUpgrade, Key::IsFirstTapTask, Key::IsFirstTapLevelUpgrade})
    PlayerPrefsUtils::SetBool(key, false);
  game.Restart();
  Start();
  SpeciesList();
  constexpr const char* Hand = "Canvas/Guide/FactoryUpgradeGesture";
  GameManager& manager = *GameManager::instance;
  manager.AddGoldValue(BigInt(1000));
  EXPECT_FALSE(game.ActiveAt(Hand)) << "no milk waiting: the cows are the limit";

  manager.AddMilkValue(BigInt(100000));
  manager.AddGoldValue(BigInt(0));  // the buttons look again at every gold change
  EXPECT_TRUE(game.ActiveAt(Hand));

  manager.AddGoldValue(BigInt(-1000));  // the upgrade no longer affordable
  EXPECT_FALSE(game.ActiveAt(Hand));
  manager.AddGoldValue(BigInt(1000));
  EXPECT_TRUE(game.ActiveAt(Hand));

  manager.AddMilkValue(BigInt(-100000));  // sold away
  manager.AddGoldValue(BigInt(0));
  EXPECT_FALSE(game.ActiveAt(Hand));
}

TEST_F(GuideManagerTest, AFactoryTapDuringTheDelayKeepsTheFactoryGestureAway) {
  SpeciesList();
  Guide().TapCowComplete();
  Guide().FactoryGuideComplete();
  game.Wait(1.5);
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryGesture"));
}

// The four guides that show at most once per run share one pattern.
struct RunGuide {
  const char* name;
  std::string_view key;
  const char* gesture;  // under Canvas/Guide, or "" for the first species row's upgrade gesture
  void (GuideManager::*init)();
  void (GuideManager::*complete)();
};
void PrintTo(const RunGuide& c, std::ostream* os) { *os << c.name; }

class RunLimitedGuideTest : public GuideManagerTest, public testing::WithParamInterface<RunGuide> {
 protected:
  RunLimitedGuideTest() {
    // The first-lesson hints come first; these guides are about what follows them.
    Guide().TapCowComplete();
    Guide().FactoryGuideComplete();
    list = SpeciesList();
  }
  void Init() { (Guide().*GetParam().init)(); }
  void Complete() { (Guide().*GetParam().complete)(); }
  bool Shown() {
    if (*GetParam().gesture == 0) return Active(list, "Row0/TitleBg/UpgradeContent/Gesture");
    return game.ActiveAt(std::string("Canvas/Guide/") + GetParam().gesture);
  }
  bool Pending() { return PlayerPrefsUtils::GetBool(GetParam().key, true); }
  void RestartGame() {
    game.Restart();
    Start();
    list = SpeciesList();
  }

  platform::Node* list = nullptr;
};

TEST_P(RunLimitedGuideTest, ShowsOnItsTriggerAndStaysDoneOnceUsed) {
  EXPECT_FALSE(Shown());
  Init();
  Init();
  EXPECT_TRUE(Shown());
  Complete();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Pending());

  // Done is for good: neither a later trigger in this run nor one after a restart shows it.
  Init();
  EXPECT_FALSE(Shown());
  RestartGame();
  Init();
  EXPECT_FALSE(Shown());
}

TEST_P(RunLimitedGuideTest, UsingTheControlBeforeTheHintLeavesTheGuideForLater) {
  Complete();
  EXPECT_TRUE(Pending());
  Init();
  EXPECT_TRUE(Shown());
}

TEST_P(RunLimitedGuideTest, AHintNotUsedComesBackInTheNextRun) {
  Init();
  RestartGame();
  EXPECT_FALSE(Shown());
  Init();
  EXPECT_TRUE(Shown());
}

INSTANTIATE_TEST_SUITE_P(
    Guides, RunLimitedGuideTest,
    testing::Values(RunGuide{"CowUpgrade", Key::IsFirstTapCowUpgrade, "", &GuideManager::InitCowUpgradeGuide,
                             &GuideManager::CowUpgradeGuideComplete},
                    RunGuide{"FactoryUpgrade", Key::IsFirstTapFactoryUpgrade, "FactoryUpgradeGesture",
                             &GuideManager::InitFactoryUpgradeGuide, &GuideManager::FactoryUpgradeGuideComplete},
                    RunGuide{"Task", Key::IsFirstTapTask, "TaskGesture", &GuideManager::InitTaskGuide,
                             &GuideManager::TaskGuideComplete},
                    RunGuide{"LevelUpgrade", Key::IsFirstTapLevelUpgrade, "LevelUpgradeGesture",
                             &GuideManager::InitLevelUpgradeGuide, &GuideManager::LevelUpgradeGuideComplete}),
    [](const testing::TestParamInfo<RunGuide>& info) { return std::string(info.param.name); });

// A hint points at a control of the main screen: it draws over the top and bottom bars, but an
// open dialog's dimmer covers it together with the control it points at.
TEST_F(GuideManagerTest, HintsDrawOverTheBarsAndUnderTheDialogs) {
  auto order = [this](const char* path) { return game.Find(path)->GetComponent<platform::Canvas>()->SortingOrder(); };
  EXPECT_GT(order("Canvas/Guide"), order("Canvas/TopBg"));
  EXPECT_GT(order("Canvas/Guide"), order("Canvas/BottomBg"));
  EXPECT_LT(order("Canvas/Guide"), order("Canvas/Panels"));
  EXPECT_LT(order("Canvas/Guide"), order("Canvas/Dialogs"));
}

// One hand at a time, the earlier lesson first; the next one asked for follows when it is done.
TEST_F(GuideManagerTest, OneHandShowsAtATimeByPriority) {
  platform::Node* list = SpeciesList();
  ASSERT_TRUE(Active(list, "Row0/Gesture"));
  Guide().InitTaskGuide();
  Guide().InitLevelUpgradeGuide();
  Guide().InitFactoryUpgradeGuide();
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/TaskGesture"));
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/LevelUpgradeGesture"));
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryUpgradeGesture"));

  Guide().TapCowComplete();
  EXPECT_FALSE(Active(list, "Row0/Gesture"));
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/FactoryUpgradeGesture"));
  game.Wait(1.1);
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/FactoryGesture")) << "the factory lesson comes before the upgrades";
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryUpgradeGesture"));

  Guide().FactoryGuideComplete();
  Guide().FactoryUpgradeGuideComplete();
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryUpgradeGesture"));
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/LevelUpgradeGesture"));
  Guide().LevelUpgradeGuideComplete();
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/TaskGesture"));
}

}  // namespace
