// A tap on something locked or not yet affordable says why it does nothing, through the real
// game scene; a tap that does something says nothing, and a hint goes away on its own.

#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "farm/CowManager.h"
#include "platform/scene/Node.h"
#include "tests/harness/EngineHarness.h"
#include "ui/HintToast.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* Hint = "Canvas/Hint/Panel";
constexpr const char* HintText = "Canvas/Hint/Panel/Label";
constexpr const char* CowDialog = "Canvas/Dialogs/CowUpgradeDialog/Content";
constexpr const char* FactoryDialog = "Canvas/Dialogs/FactoryUpgradeDialog/Content";

// Asks the live CowManager for the row's own path, so it works only once the scene is loaded and
// the row has been built.
std::string CowRow(int position, const char* child) {
  return GameManager::instance->GetComponent<CowManager>()->Row(position)->Path() + "/" + child;
}

// One tap sequence and the hint it should bring. The taps and the hint are functions because the
// cases are created before any scene exists, while CowRow needs a running game.
struct RefusedTap {
  const char* name;
  // Decimal text, written to the stored preferences as the player's starting gold.
  const char* gold;
  // The taps, each followed by half a second (a dialog or panel opening).
  std::function<std::vector<std::string>()> taps;
  std::function<std::string()> hint;  // empty: the tap does what it says, no hint
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, so it has to stay in the same namespace as the struct.
void PrintTo(const RefusedTap& c, std::ostream* os) {
  *os << c.name;
}

class HintToastTest : public testing::TestWithParam<RefusedTap> {
 protected:
  // The scene is not loaded here, because each case must store its gold first.
  HintToastTest() : game(harness::GameOptions()) {}
  harness::EngineHarness game;
};

TEST_P(HintToastTest, ARefusedTapSaysWhy) {
  const RefusedTap& c = GetParam();
  // Has to come before LoadScene, so that the game starts with this amount.
  game.Prefs().SetString("goldNum", c.gold);
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Wait(2.0);
  // No hint may be up beforehand, otherwise the check after the taps could pass on an older one.
  ASSERT_FALSE(game.ActiveAt(Hint));
  // The paths are resolved only now, after the two-second wait, when the species rows exist.
  for (const std::string& path : c.taps()) {
    game.Tap(path);
    game.Wait(0.5);
  }
  // Calling an empty std::function would throw, so a case without a hint becomes an empty string.
  // The next check then works both ways: the panel is up exactly when a text is expected.
  const std::string expected = c.hint ? c.hint() : std::string();
  EXPECT_EQ(game.ActiveAt(Hint), !expected.empty());
  if (!expected.empty()) {
    EXPECT_EQ(game.TextAt(HintText), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintToastTest,
    testing::Values(
        RefusedTap{"LockedCalendar", "0",
                   [] { return std::vector<std::string>{"Canvas/TopBg/SignInContent/Lock"}; },
                   [] { return std::string("Daily sign-in opens at player level 5"); }},
        RefusedTap{"LockedBreedInTheAtlas", "0",
                   [] {
                     return std::vector<std::string>{
                         "Canvas/BottomBg/BottomBar/BookBtn",
                         "Canvas/Panels/IllustratedBookPanel/Content/List/Viewport/Content/Item1"};
                   },
                   [] { return std::string("Unlock this breed on your farm to research it"); }},
        RefusedTap{"CowUpgradeWithoutGold", "0",
                   [] {
                     return std::vector<std::string>{CowRow(0, "TitleBg/UpgradeContent/Upgrade"),
                                                     std::string(CowDialog) + "/Upgrade"};
                   },
                   [] {
                     // The price is computed for stage 1, level 1 with the game's own formula and
                     // number format, so only the wording around it is fixed here.
                     return "Not enough gold: " +
                            BaseUtils::GetLargeNumbersWithUnits(
                                ValueUtils::GetCowUpgradeMoneyForStageAndLevel(1, 1)) +
                            " needed";
                   }},
        RefusedTap{"CowUpgradeWithGold", "1000000",
                   [] {
                     // The same two taps as in the case without gold, so the starting gold alone
                     // decides whether a hint appears.
                     return std::vector<std::string>{CowRow(0, "TitleBg/UpgradeContent/Upgrade"),
                                                     std::string(CowDialog) + "/Upgrade"};
                   },
                   nullptr},
        RefusedTap{"FactoryUpgradeWithoutGold", "0",
                   [] {
                     return std::vector<std::string>{"Canvas/Factory/MilkFactory/FactoryUpgradeBtn",
                                                     std::string(FactoryDialog) + "/Upgrade"};
                   },
                   [] {
                     return "Not enough gold: " +
                            BaseUtils::GetLargeNumbersWithUnits(ValueUtils::GetUpgradeFactoryNeedMoney(1)) +
                            " needed";
                   }}),
    [](const testing::TestParamInfo<RefusedTap>& info) { return std::string(info.param.name); });

TEST(HintToastLifeTest, AHintGoesAwayOnItsOwnAndANewOneReplacesIt) {
  harness::EngineHarness game(harness::GameOptions());
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Wait(0.5);
  HintToast::Show("Hint_BreedLocked");
  game.Step();
  ASSERT_TRUE(game.ActiveAt(Hint));
  // The first hint is replaced half a second before its time is up. The next wait runs well past
  // the moment it would have ended but stops 0.2 s short of the second hint's end, so a timer left
  // over from the first would show. The last 0.4 s then carries the second hint 0.2 s past its own
  // end.
  game.Wait(HintToast::ShowSeconds - 0.5);
  HintToast::Show("Hint_SignInLocked", {{"level", "5"}});
  game.Wait(HintToast::ShowSeconds - 0.2);
  EXPECT_TRUE(game.ActiveAt(Hint)) << "the new hint has its own time";
  EXPECT_EQ(game.TextAt(HintText), "Daily sign-in opens at player level 5");
  game.Wait(0.4);
  EXPECT_FALSE(game.ActiveAt(Hint));
}

}  // namespace
