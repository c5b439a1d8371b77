// The number notation chosen in the settings, read back from the screens that show amounts: the
// HUD, a species row, the factory's upgrade price, a task, the reward card, and the choice kept over a
// restart.

#include "core/BaseUtils.h"
#include "core/CowData.h"
#include "core/GameDataUtils.h"
#include "core/JsonUtils.h"
#include "core/Key.h"
#include "core/NumberNotation.h"
#include "core/TaskData.h"
#include "core/ValueUtils.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "tests/harness/EngineHarness.h"
#include "ui/UiManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Loads the real game scene on a prepared save and compares the amounts in its text nodes with
// what NumberNotations::WriteText gives for the same value. The fixture writes gold, factory
// level, one species and one task to the preferences before it loads the scene, so the screens
// under test start from known amounts. A test then presses the arrows of the settings dialog and
// reads the screens, or restarts the game and loads the scene again. The chosen notation is static
// state outside the harness, so the fixture puts it back when a test ends.
constexpr std::string_view Settings = "Canvas/Dialogs/SettingDialog/Content/";
constexpr const char* HudGold = "Canvas/TopBg/GoldBg/Text";
constexpr const char* RowYield = "Canvas/Field/FarmField/Scroll/Content/Row0/TitleBg/ProductionCapacity";
constexpr const char* TaskRow = "Canvas/Dialogs/TaskDialog/Content/Content/ListContent/Row0/";
constexpr const char* FactoryPrice = "Canvas/Dialogs/FactoryUpgradeDialog/Content/Upgrade/Money";

constexpr int Stage = 12;
constexpr int FactoryLevel = 40;

// The expected text comes from the shared writer, so a comparison shows which notation a screen
// uses, not whether the digits are right. The literals such as 12.34M further down pin the digits.
std::string Written(const BigInt& amount, NumberNotation notation) {
  std::string text;
  NumberNotations::WriteText(amount, notation, text);
  return text;
}

class NumberNotationScreensTest : public testing::Test {
 protected:
  NumberNotationScreensTest() : game(harness::GameOptions()) {
    game.Prefs().SetString(std::string(Key::GoldNum), "12340000");
    game.Prefs().SetInt(std::string(Key::FactoryLevel), FactoryLevel);
    CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
    // Yield() computes with the same Stage and takes level and stars from the design data, so
    // those two must stay as designed here.
    roster.cowDatas[0].stage = Stage;
    game.Prefs().SetString("CowData", JsonUtils::ToJson(roster));
    TaskDataDetails earn;
    // A task half done: 6000000 of 12000000. The two amounts differ, so the test can tell progress
    // from target in the row.
    earn.type = TaskType::MakeMoney;
    earn.money = "12000000";
    earn.progressMoney = "6000000";
    earn.rewardNum = 4;
    game.Prefs().SetString("taskingData", JsonUtils::ToJson(std::vector<TaskDataDetails>{earn}));
    // The count of designed tasks is one past their last index, so the index points at none of
    // them and the task stored above is the one expected in Row0.
    game.Prefs().SetInt("taskIndex", int(GameDataUtils::LoadDesignTaskData().taskDatas.size()));
    Start();
  }
  // The current notation belongs to no instance. Without this reset the last choice of one test
  // would be the starting point of the next one in the same process.
  ~NumberNotationScreensTest() override { NumberNotations::SetCurrent(NumberNotation::Units); }

  // A separate void function, because ASSERT_TRUE returns from the function it stands in and
  // cannot be used in a constructor. The restart tests call it again after Restart().
  void Start() {
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Wait(0.5);  // the rows are built 0.02 s apart
  }
  // Chooses the notation with the settings dialog's arrows, then closes it.
  void Choose(int presses) {
    game.Tap("Canvas/TopBg/SettingBtn");
    // A dialog's buttons ignore taps until it is fully open, so the arrows can be pressed only
    // after this wait.
    game.Wait(0.5);
    for (int i = 0; i < presses; ++i) game.Tap(std::string(Settings) + "Notation/Right");
    game.Tap(std::string(Settings) + "OkBtn");
    game.Wait(0.5);
  }
  // Recomputes the yield of the species put in the save, from the design data and the Stage
  // constant instead of the running game.
  BigInt Yield() const {
    const TaskData design = GameDataUtils::LoadDesignTaskData();  // kept: the species lives in it
    const CowData& cow = design.cowDatas.cowDatas[0];
    return ValueUtils::GetCowProductionCapacityPerSecond(Stage, cow.level, cow.stars, std::int64_t(0));
  }

  harness::EngineHarness game;
};

// The presses are counted on the right arrow starting from Units: 1 gives Scientific, 2 gives
// Engineering, 3 comes back to Units.
struct Screen {
  const char* name;
  NumberNotation notation;
  int presses;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class NumberNotationScreens : public NumberNotationScreensTest, public testing::WithParamInterface<Screen> {};

TEST_P(NumberNotationScreens, EveryAmountOnScreenFollowsTheChoice) {
  const Screen& s = GetParam();
  Choose(s.presses);
  ASSERT_EQ(NumberNotations::Current(), s.notation);
  // The fallback of -1 makes a choice that was never stored fail here.
  EXPECT_EQ(game.Prefs().GetInt(Key::NumberNotation, -1), int(s.notation));
  EXPECT_EQ(game.TextAt(std::string(Settings) + "Notation/Name"),
            platform::I18n().Translate(NumberNotations::NameTerm(s.notation)));

  // Shown before the switch: they redraw at once.
  EXPECT_EQ(game.TextAt(HudGold), Written(BigInt(12340000), s.notation));
  ASSERT_GE(Yield(), BigInt(1000)) << "the row must show an amount that the notations write apart";
  // Only the part before the first slash is the amount. Without a slash, find gives npos and
  // substr keeps the whole text.
  EXPECT_EQ(game.TextAt(RowYield).substr(0, game.TextAt(RowYield).find('/')), Written(Yield(), s.notation));

  game.Tap("Canvas/BottomBg/BottomBar/TaskBtn");
  game.Wait(0.5);
  EXPECT_EQ(game.TextAt(std::string(TaskRow) + "ProgressBg/ProgressText"),
            Written(BigInt(6000000), s.notation) + "/" + Written(BigInt(12000000), s.notation));
  // The title is a sentence around the target amount, so the amount is searched for and not
  // compared as a whole.
  EXPECT_NE(game.TextAt(std::string(TaskRow) + "Title").find(Written(BigInt(12000000), s.notation)),
            std::string::npos)
      << game.TextAt(std::string(TaskRow) + "Title");
  game.Tap("Canvas/Dialogs/TaskDialog/Content/Close");
  game.Wait(0.5);

  game.Tap("Canvas/Factory/MilkFactory/FactoryUpgradeBtn");
  game.Wait(0.5);
  EXPECT_EQ(game.TextAt(FactoryPrice),
            Written(ValueUtils::GetUpgradeFactoryNeedMoney(FactoryLevel), s.notation));

  // The reward card counts every coin under the letters and follows the other notations.
  const BigInt reward = BigInt::Parse("123456789012");
  UiManager::instance->ShowGetRewardDialog(reward, false, SignInRewardType::Gold, false);
  // With Units the card must read +123456789012, each digit written out. With the other two it is
  // a plus sign and the shortened text.
  EXPECT_EQ(game.TextAt("Canvas/Dialogs/GetCowMaxRewardDialog/Num"),
            "+" + (s.notation == NumberNotation::Units ? reward.ToString() : Written(reward, s.notation)));
}

// Three presses for the letters go round the full circle, so that case tests a choice made by hand
// and not merely the default.
INSTANTIATE_TEST_SUITE_P(Choices, NumberNotationScreens,
                         testing::Values(Screen{"Letters", NumberNotation::Units, 3},
                                         Screen{"Scientific", NumberNotation::Scientific, 1},
                                         Screen{"Engineering", NumberNotation::Engineering, 2}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(NumberNotationScreensTest, TheLettersAreTheDefaultAndTheChoiceSurvivesARestart) {
  // 12340000 is 12.34 million. In the engineering form the exponent is a multiple of three, which
  // gives 12.3e6.
  EXPECT_EQ(game.TextAt(HudGold), "12.34M");
  Choose(2);
  EXPECT_EQ(game.TextAt(HudGold), "12.3e6");
  game.Restart();
  Start();
  EXPECT_EQ(NumberNotations::Current(), NumberNotation::Engineering);
  EXPECT_EQ(game.TextAt(HudGold), "12.3e6");
  // Display only: the stored amount keeps its digits.
  EXPECT_EQ(game.Prefs().GetString(std::string(Key::GoldNum)), "12340000");
}

TEST_F(NumberNotationScreensTest, TheArrowsCycleBothWaysAndWrapAround) {
  game.Tap("Canvas/TopBg/SettingBtn");
  game.Wait(0.5);
  // The steps start at Units: left wraps to Engineering, left again gives Scientific, right
  // returns to Engineering and right wraps to Units. Each press must change and store the choice
  // at once, while the dialog is still open.
  const std::pair<const char*, NumberNotation> presses[] = {{"Left", NumberNotation::Engineering},
                                                            {"Left", NumberNotation::Scientific},
                                                            {"Right", NumberNotation::Engineering},
                                                            {"Right", NumberNotation::Units}};
  for (const auto& [arrow, notation] : presses) {
    game.Tap(std::string(Settings) + "Notation/" + arrow);
    EXPECT_EQ(NumberNotations::Current(), notation) << arrow;
    EXPECT_EQ(game.Prefs().GetInt(Key::NumberNotation, -1), int(notation)) << arrow;
  }
}

TEST_F(NumberNotationScreensTest, AGarbledStoredChoiceFallsBackToTheLetters) {
  // Only three notations can be chosen, so 7 stands for none of them. It is written before the
  // restart because the stored choice is read back when the game starts anew.
  game.Prefs().SetInt(std::string(Key::NumberNotation), 7);
  game.Restart();
  Start();
  EXPECT_EQ(NumberNotations::Current(), NumberNotation::Units);
  EXPECT_EQ(game.TextAt(HudGold), "12.34M");
}

}  // namespace
