// The game as a desktop player plays it, through the real game scene: the mouse wheel scrolls
// the species list, Escape closes the topmost dialog only, Return presses a dialog's default
// button, and a minimised window holds the game.

#include "core/GameManager.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/ScrollView.h"
#include "tests/harness/EngineHarness.h"
#include "ui/GameSounds.h"
#include "ui/UiManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* SpeciesList = "Canvas/Field/FarmField/Scroll";
constexpr const char* SettingDialog = "Canvas/Dialogs/SettingDialog";
constexpr const char* MoneyDialog = "Canvas/Dialogs/GetMoneyDialog";

class DesktopControlsTest : public testing::Test {
 protected:
  DesktopControlsTest() : game(harness::GameOptions()) {
    EXPECT_TRUE(game.LoadScene("Game"));
    game.Wait(1);  // the rows are built one per fixed step
  }

  void Wheel(platform::Vec2 notches) {
    game.Engine().GetInput().QueueScroll({{0, 0}, notches});
    game.Step();
  }
  void Key(const char* key) {
    game.Engine().GetInput().QueueKeyDown(key);
    game.Step();
  }
  float ListPosition() {
    return game.Find(SpeciesList)->GetComponent<platform::ScrollView>()->VerticalNormalizedPosition();
  }
  bool Open(const char* dialog) { return game.Find(dialog)->ActiveSelf(); }

  harness::EngineHarness game;
};

TEST_F(DesktopControlsTest, TheWheelScrollsTheSpeciesListAndStopsAtItsEnds) {
  ASSERT_FLOAT_EQ(ListPosition(), 1);  // at the top
  Wheel({0, 1});                       // away from the player at the top: nowhere to go
  EXPECT_FLOAT_EQ(ListPosition(), 1);
  Wheel({0, -1});
  const float oneNotch = ListPosition();
  EXPECT_LT(oneNotch, 1);
  Wheel({0, -0.25f});  // a touchpad's fraction of a notch moves a fraction as far
  EXPECT_NEAR(1 - ListPosition(), 1.25f * (1 - oneNotch), 1e-4f);
  for (int i = 0; i < 200; ++i) Wheel({0, -1});
  EXPECT_FLOAT_EQ(ListPosition(), 0);
}

TEST_F(DesktopControlsTest, EscapeClosesTheTopmostDialogOnly) {
  game.Tap("Canvas/TopBg/SettingBtn");
  game.Wait(0.4);
  UiManager::instance->ShowGetMoneyDialog();
  game.Wait(0.4);
  ASSERT_TRUE(Open(SettingDialog));
  ASSERT_TRUE(Open(MoneyDialog));

  Key("Escape");
  game.Wait(0.4);
  EXPECT_FALSE(Open(MoneyDialog));
  EXPECT_TRUE(Open(SettingDialog));

  Key("Back");  // a phone's back key does the same
  game.Wait(0.4);
  EXPECT_FALSE(Open(SettingDialog));
}

TEST_F(DesktopControlsTest, EscapeOnTheBareFieldDoesNothing) {
  const std::string gold = GameManager::instance->GoldNum().ToString();
  Key("Escape");
  Key("Return");
  game.Wait(0.4);
  for (const char* dialog : {SettingDialog, MoneyDialog}) EXPECT_FALSE(Open(dialog)) << dialog;
  EXPECT_EQ(GameManager::instance->GoldNum().ToString(), gold);
}

TEST_F(DesktopControlsTest, ReturnPressesTheDefaultButtonOfTheTopmostDialog) {
  game.Tap("Canvas/TopBg/SettingBtn");
  game.Wait(0.4);
  Key("Return");  // the settings dialog's OK
  game.Wait(0.4);
  EXPECT_FALSE(Open(SettingDialog));
}

// The full-screen panels hear the keys as dialogs do, and a panel closed below the screen (it
// stays active there) never takes them from the one that is open.
TEST_F(DesktopControlsTest, EscapeClosesTheTopmostPanelAndNeverOneAlreadyClosed) {
  constexpr const char* Shop = "Canvas/Panels/ShopPanel";
  constexpr const char* Treasure = "Canvas/Panels/TreasureHuntPanel";
  constexpr const char* Book = "Canvas/Panels/IllustratedBookPanel";
  constexpr const char* Research = "Canvas/Panels/GeneticResearchPanel";
  auto up = [this](const char* panel) {
    platform::Node* node = game.Find(panel);
    return node->ActiveInHierarchy() && node->AnchoredPosition().y == 0;
  };
  game.Tap("Canvas/BottomBg/BottomBar/ShopBtn");
  game.Wait(0.4);
  ASSERT_TRUE(up(Shop));
  game.Tap("Canvas/TopBg/SettingBtn");
  game.Wait(0.4);
  Key("Escape");
  game.Wait(0.4);
  EXPECT_FALSE(Open(SettingDialog)) << "the dialog over the shop goes first";
  EXPECT_TRUE(up(Shop));
  Key("Escape");
  game.Wait(0.4);
  EXPECT_FALSE(up(Shop));

  // The shop now waits below the screen, drawn over the treasure hunt panel.
  game.Tap("Canvas/BottomBg/BottomBar/TreasureBtn");
  game.Wait(0.4);
  ASSERT_TRUE(up(Treasure));
  Key("Back");
  game.Wait(0.4);
  EXPECT_FALSE(up(Treasure));

  game.Tap("Canvas/BottomBg/BottomBar/BookBtn");
  game.Wait(0.4);
  game.Tap(
      "Canvas/Panels/IllustratedBookPanel/Content/List/Viewport/Content/" +
      game.Find("Canvas/Panels/IllustratedBookPanel/Content/List/Viewport/Content")->GetChild(0)->Name());
  game.Wait(0.4);
  ASSERT_TRUE(up(Research));
  Key("Escape");
  game.Wait(0.4);
  EXPECT_FALSE(up(Research));
  EXPECT_TRUE(up(Book)) << "the research gives way to the book";
  Key("Escape");
  game.Wait(0.4);
  EXPECT_FALSE(up(Book));
  EXPECT_TRUE(game.Find("Canvas/TopBg/LevelMessage")->ActiveSelf())
      << "the top bar is back to its field state";
}

TEST_F(DesktopControlsTest, ReturnTakesTheLevelUp) {
  const int level = GameManager::instance->GameLevel();
  GameManager::instance->AddGoldValue(
      GameManager::instance->LevelUpgradeNeedExperience());  // gold is experience
  UiManager::instance->ShowLevelUpgradeDialog();
  game.Wait(0.4);
  Key("Return");
  game.Wait(0.4);
  EXPECT_EQ(GameManager::instance->GameLevel(), level + 1);
  EXPECT_FALSE(Open("Canvas/Dialogs/LevelUpgradeDialog"));
}

TEST_F(DesktopControlsTest, AMinimisedWindowHoldsGameTimeProductionAndMusicUntilItIsBack) {
  game.Wait(20);  // the first cow has yielded
  const double time = game.Engine().GetTime().TimeSinceStart();
  const std::string milk = GameManager::instance->MilkNum().ToString();
  ASSERT_TRUE(game.Audio().IsClipPlaying(GameSounds::BackgroundMusic));

  game.Display().SetInBackground(true);
  game.Wait(30);
  EXPECT_EQ(game.Engine().GetTime().TimeSinceStart(), time);
  EXPECT_EQ(GameManager::instance->MilkNum().ToString(), milk);
  EXPECT_TRUE(game.Audio().Paused());

  game.Display().SetInBackground(false);
  game.Wait(30);
  EXPECT_GT(game.Engine().GetTime().TimeSinceStart(), time);
  EXPECT_FALSE(game.Audio().Paused());
  EXPECT_TRUE(game.Audio().IsClipPlaying(GameSounds::BackgroundMusic));
}

}  // namespace
