// The tutorial guides through the real game scene: each shows once, hides when its control is
// used, and stays done after a restart.

#include "app/GameContent.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"
#include "tests/harness/EngineHarness.h"
#include "ui/GuideManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

class GuideManagerTest : public testing::Test {
 protected:
  GuideManagerTest() : game(Options()) { Start(); }

  static harness::HarnessOptions Options() {
    harness::HarnessOptions options;
    options.registerContent = RegisterGameContent;
    return options;
  }

  void Start() {
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Step();
    ASSERT_NE(GuideManager::instance, nullptr);
  }

  GuideManager& Guide() { return *GuideManager::instance; }

  // A species list of two rows as the list builder lays it out, with the rows' gestures hidden.
  platform::Node* BuildSpeciesList() {
    platform::Node* content = game.Find("Canvas/Field")->CreateChild("TestLevelContent");
    for (int i = 0; i < 2; ++i) {
      platform::Node* row = content->CreateChild("Row" + std::to_string(i));
      row->CreateChild("Gesture")->SetActive(false);
      row->CreateChild("TitleBg")->CreateChild("UpgradeContent")->CreateChild("Gesture")->SetActive(false);
    }
    return content;
  }

  static bool Active(platform::Node* node, std::string_view path) { return node->Find(path)->ActiveSelf(); }

  harness::EngineHarness game;
};

TEST_F(GuideManagerTest, TheFirstCowTapLeadsToTheFactoryGuideOneGameSecondLater) {
  platform::Node* list = BuildSpeciesList();
  Guide().InitGuide(list);
  EXPECT_TRUE(Active(list, "Row0/Gesture"));
  EXPECT_FALSE(Active(list, "Row1/Gesture"));

  Guide().TapCowComplete();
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

  Guide().FactoryGuideComplete();
  EXPECT_FALSE(game.ActiveAt("Canvas/Guide/FactoryGesture"));
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::IsFirstTapFactory, true));

  game.Restart();
  Start();
  list = BuildSpeciesList();
  Guide().InitGuide(list);
  EXPECT_FALSE(Active(list, "Row0/Gesture"));
}

TEST_F(GuideManagerTest, AFactoryTapDuringTheDelayKeepsTheFactoryGestureAway) {
  Guide().InitGuide(BuildSpeciesList());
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

class RunLimitedGuideTest : public GuideManagerTest, public testing::WithParamInterface<RunGuide> {
 protected:
  RunLimitedGuideTest() {
    list = BuildSpeciesList();
    Guide().InitGuide(list);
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
    list = BuildSpeciesList();
    Guide().InitGuide(list);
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

TEST_F(GuideManagerTest, SeveralGesturesShowAtOnce) {
  Guide().InitLevelUpgradeGuide();
  Guide().InitFactoryUpgradeGuide();
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/LevelUpgradeGesture"));
  EXPECT_TRUE(game.ActiveAt("Canvas/Guide/FactoryUpgradeGesture"));
}

}  // namespace
