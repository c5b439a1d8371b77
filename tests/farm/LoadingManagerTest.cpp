// The loading scene through the real content: the stored language applied before anything
// shows, the count from 1 % to 100 %, the walking cow, the scrolling background and the switch
// to the game scene.

#include "farm/LoadingManager.h"

#include "core/BigInt.h"
#include "core/GameManager.h"

#include "platform/anim/Animator.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Node.h"
#include "platform/ui/RawImage.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the loading and game scenes in a headless engine and checks what a player would see. Tests
// store preferences first, load the "Loading" scene, then step frames by hand; the stored language
// is already applied when LoadScene returns. gtest builds a new fixture, and so a new engine, for
// each test.
class LoadingManagerTest : public testing::Test {
 protected:
  LoadingManagerTest() : game(harness::GameOptions()) {}


  // An empty name when no scene is active lets the waiting loops end and the assertions after them
  // fail.
  std::string SceneName() {
    platform::Scene* scene = game.Engine().ActiveScene();
    return scene ? scene->Name() : "";
  }
  platform::Localization& I18n() { return game.Engine().GetLocalization(); }

  harness::EngineHarness game;
};

TEST_F(LoadingManagerTest, CountsFromOneToAHundredPercentThenShowsTheGame) {
  ASSERT_TRUE(game.LoadScene("Loading"));
  std::vector<std::string> shown;
  int frames = 0;
  // The bound of 600 frames, ten seconds at the harness's default frame time, ends the test if the
  // scene never switches.
  while (SceneName() == "Loading" && frames < 600) {
    const std::string text = game.TextAt("Canvas/Progress");
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    game.Step();
    ++frames;
  }
  ASSERT_EQ(SceneName(), "Game") << "still loading after " << frames << " frames";
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "0%") << "the scene's own text until the first step";
  shown.erase(shown.begin());
  std::vector<std::string> expected;
  for (int percent = 1; percent <= 100; ++percent) expected.push_back(std::to_string(percent) + "%");
  EXPECT_EQ(shown, expected) << "every whole percentage once, in order, never past 100";
  // "0%" and the 100 percentages are 101 different texts, each read in a pass of its own.
  EXPECT_GE(frames, 101) << "each step waits at least one frame";
  game.Step();
  EXPECT_NE(game.Find("GameRoot"), nullptr);
}

// The hand-over frame is drawn, and read by the page's tests, before the next frame begins: the
// game scene must already show the stored farm there, not its counters' placeholder zeros.
TEST_F(LoadingManagerTest, TheGameSceneShowsTheStoredFarmInItsFirstFrame) {
  game.Prefs().SetString("goldNum", "4321");
  game.Prefs().SetString("milkNum", "765");
  ASSERT_TRUE(game.LoadScene("Loading"));
  // Ends right after the step that switched scenes, so the reads below see the hand-over frame.
  for (int frames = 0; SceneName() == "Loading" && frames < 600; ++frames) game.Step();
  ASSERT_EQ(SceneName(), "Game");
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(GameManager::instance->GoldNum(), BigInt(4321));
  EXPECT_EQ(GameManager::instance->MilkNum(), BigInt(765));
  const std::string gold = game.TextAt("Canvas/TopBg/GoldBg/Text");
  const std::string milk = game.TextAt("Canvas/TopBg/MilkBg/Text");
  EXPECT_NE(gold, "0");
  EXPECT_NE(milk, "0");
  game.Step();
  EXPECT_EQ(game.TextAt("Canvas/TopBg/GoldBg/Text"), gold) << "the second frame shows what the first did";
}

TEST_F(LoadingManagerTest, ThePercentageIsCappedAtAHundred) {
  struct Case {
    float index;
    int percent;
  };
  // The expected values are index / 1.5, cut at 100: 79.5 gives 53, while 151.5 would give 101.
  // Each index is exact as a float, so the input adds no rounding.
  const Case cases[] = {{1.5f, 1}, {79.5f, 53}, {88.5f, 59}, {148.5f, 99}, {150.0f, 100}, {151.5f, 100}};
  for (const Case& c : cases) EXPECT_EQ(LoadingManager::Percentage(c.index), c.percent) << c.index;
}

struct LanguageCase {
  int stored;
  const char* before;
  const char* after;
};
// gtest finds this by argument-dependent lookup, so it must stay in LanguageCase's namespace.
// Without it a failure prints the struct's raw bytes, pointers included.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "stored index " << c.stored; }

class LoadingLanguageTest : public LoadingManagerTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(LoadingLanguageTest, TheStoredLanguageIsSetBeforeTheFirstFrame) {
  const LanguageCase& c = GetParam();
  ASSERT_TRUE(I18n().SetCurrentLanguage(c.before));
  game.Prefs().SetInt("languageIndex", c.stored);
  // No frame is stepped before the check, so the load itself must set the language.
  ASSERT_TRUE(game.LoadScene("Loading"));
  EXPECT_EQ(I18n().CurrentLanguage(), c.after);
}

// Indexes 0 to 2 start from another language than they expect, so they pass only if the load
// changed it. 3 and -1 must leave the current one alone.
INSTANTIATE_TEST_SUITE_P(Indexes, LoadingLanguageTest,
                         testing::Values(LanguageCase{0, "Chinese", "English"}, LanguageCase{1, "English", "Chinese"},
                                         LanguageCase{2, "English", "Chinese (Taiwan)"},
                                         LanguageCase{3, "Chinese (Taiwan)", "Chinese (Taiwan)"},
                                         LanguageCase{-1, "Chinese", "Chinese"}));

TEST_F(LoadingManagerTest, TheTitleIsDrawnInTheStoredLanguage) {
  game.Prefs().SetInt("languageIndex", 1);
  ASSERT_TRUE(game.LoadScene("Loading"));
  game.Step();
  EXPECT_EQ(game.TextAt("Canvas/Title"), I18n().Translate("Loading_Title"));
  // Translate uses the current language, so the check above could also hold in a wrong one; this
  // rules out the untranslated text.
  EXPECT_NE(game.TextAt("Canvas/Title"), "Loading...");
}

TEST_F(LoadingManagerTest, TheCowWalksAndTheBackgroundScrollsEveryFrame) {
  ASSERT_TRUE(game.LoadScene("Loading"));
  auto* bg = game.Find("Canvas/Background")->GetComponent<platform::RawImage>();
  ASSERT_NE(bg, nullptr);
  const float start = bg->UvRect().x;
  game.Step(10);
  // Ten frames move the offset by 0.015 in all; the tolerance absorbs the rounding of the separate
  // float steps.
  EXPECT_NEAR(bg->UvRect().x, start - 10 * 0.0015f, 1e-5f);
  EXPECT_FLOAT_EQ(bg->UvRect().y, 0);
  EXPECT_FLOAT_EQ(bg->UvRect().width, 1);
  auto* animator = game.Find("Canvas/Cow/Model")->GetComponent<platform::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->GetBool("walk"));
}

}  // namespace
