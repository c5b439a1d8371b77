// The interface helpers: the ball path and Bezier points, the counting text, the screen-shape
// match, the fixed drawing order and button rebinding.

#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/time/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/harness/EngineHarness.h"
#include "ui/Adaptive.h"
#include "ui/UIDepth.h"
#include "ui/UiUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compares component by component with a 1e-4 tolerance, enough to absorb float rounding in the
// curve arithmetic. Tests that demand an exact hit use EXPECT_EQ on the vector instead.
void ExpectNear(platform::Vec3 actual, platform::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(BallPathTest, ArcsThroughHalfTheHeightAndLandsOnTheEnd) {
  // The expected points fit a quadratic curve whose control point is the midpoint raised to height
  // 4, sampled at t = (i + 1) / 20. Index 0 is t = 0.05, so y = 2 * 0.05 * 0.95 * 4 = 0.38; index
  // 9 is t = 0.5, so y = 2, half the height. The start itself is not in the path.
  auto path = BaseUtils::CreateBallPath({0, 0, 0}, {10, 0, 0}, 4);
  ExpectNear(path[0], {0.5f, 0.38f, 0});
  ExpectNear(path[9], {5, 2, 0});
  // Exact equality on purpose: the last sample has to be the end point, not merely close to it.
  EXPECT_EQ(path[19], platform::Vec3(10, 0, 0));
}

TEST(BallPathTest, BezierPointsWeighTheControlPoint) {
  platform::Vec3 start{0, 0, 0}, center{5, 4, 0}, end{10, 0, 0};
  ExpectNear(BaseUtils::GetBezierPoint(0, start, center, end), start);
  // At t = 0.5 the weights are 1/4, 1/2 and 1/4, so x = 2.5 + 2.5 = 5 and y = 4 / 2 = 2. The curve
  // is pulled towards the control point without reaching it.
  ExpectNear(BaseUtils::GetBezierPoint(0.5f, start, center, end), {5, 2, 0});
  ExpectNear(BaseUtils::GetBezierPoint(1, start, center, end), end);
}

TEST(AdaptiveTest, NarrowScreensMatchTheWidthOthersTheHeight) {
  struct Case {
    platform::Vec2 screen;
    float match;
  };
  // A match of 0 follows the width and 1 the height. 1080 / 2340 is about 0.46 and goes by width;
  // 1080 / 1920 and 540 / 960 are both 0.5625 and go by height, so the shape decides and not the
  // pixel count.
  for (const Case& c : {Case{{1080, 2340}, 0}, Case{{1080, 1920}, 1}, Case{{1536, 2048}, 1}, Case{{540, 960}, 1}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    EXPECT_EQ(Adaptive::MatchFor(c.screen), c.match);
  }
}

// The game scene's canvas fits itself when it is created: a tall phone keeps the reference width
// (everything fits across), a tablet keeps the reference height.
TEST(AdaptiveSceneTest, TheGameCanvasKeepsTheReferenceWidthOnATallPhoneAndTheHeightOnATablet) {
  struct Case {
    platform::Vec2 screen;
    float match;
    // Expected canvas size in canvas units. For the tablet the height is held at 1920, a scale of
    // 2048 / 1920, which leaves a width of 1536 * 1920 / 2048 = 1440.
    platform::Vec2 canvas;
  };
  // The screen size is static on CanvasScaler, not held by the harness, so it outlives each loop
  // pass and is put back after the loop.
  const platform::Vec2 before = platform::CanvasScaler::ScreenSize();
  for (const Case& c : {Case{{1080, 2340}, 0, {1080, 2340}}, Case{{1536, 2048}, 1, {1440, 1920}}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    harness::EngineHarness game(harness::GameOptions());
    // Has to precede LoadScene, because the canvas reads the screen size while the scene is being
    // created.
    platform::CanvasScaler::SetScreenSize(c.screen);
    ASSERT_TRUE(game.LoadScene("Game"));
    auto* scaler = game.Find("Canvas")->GetComponent<platform::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match);
    EXPECT_NEAR(game.Find("Canvas")->Size().x, c.canvas.x, 0.5f);
    EXPECT_NEAR(game.Find("Canvas")->Size().y, c.canvas.y, 0.5f);
  }
  platform::CanvasScaler::SetScreenSize(before);
}

// Gives each test its own engine with the Game scene loaded and one frame already run. Load
// failure is reported with EXPECT_TRUE because ASSERT macros return from the function and cannot
// be used in a constructor.
class SceneHelpersTest : public testing::Test {
 protected:
  SceneHelpersTest() : game(harness::GameOptions()) {
    EXPECT_TRUE(game.LoadScene("Game"));
    game.Step();
  }


  platform::Node& Canvas() { return *game.Find("Canvas"); }

  harness::EngineHarness game;
};

TEST_F(SceneHelpersTest, ChangeCountsUpInEvenStepsAndEndsOnTheSum) {
  struct Case {
    int oldMoney, addNum, speed;
    std::vector<std::string> shown;
  };
  // The step is the whole-number quotient and the last value is the exact sum: 25 / 4 gives 6, so
  // 106, 112, 118, then 125 rather than 124. -7 / 2 gives -3, so 97, then 93. A speed of 0 must
  // write nothing.
  const Case cases[] = {{100, 25, 4, {"106", "112", "118", "125"}}, {100, -7, 2, {"97", "93"}}, {100, 25, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.oldMoney << " + " << c.addNum << " in " << c.speed);
    platform::Node* node = Canvas().CreateChild("Counter");
    auto* text = node->AddComponent<platform::Text>();
    // A marker the routine never produces, so the sampling loop can tell an untouched text from a
    // shown value. In the speed 0 case it stays and the list remains empty.
    text->SetText("start");
    platform::Routines().Start(BaseUtils::Change(c.oldMoney, c.addNum, c.speed, text), "Change", node);
    std::vector<std::string> seen;
    // Sampled every frame for 1.5 s: each value once, in order.
    for (int frame = 0; frame < 90; ++frame) {
      game.Step();
      std::string now = text->GetDisplayedText();
      if (now != "start" && (seen.empty() || seen.back() != now)) seen.push_back(now);
    }
    EXPECT_EQ(seen, c.shown);
    node->Destroy();
    game.Step();
  }
}

TEST_F(SceneHelpersTest, ChangeShowsTheFirstValueAfterATenthOfASecondThenOneEveryStep) {
  platform::Node* node = Canvas().CreateChild("Counter");
  auto* text = node->AddComponent<platform::Text>();
  platform::Routines().Start(BaseUtils::Change(100, 25, 4, text), "Change", node);
  // The waits add up to checks at 0.05, 0.15 and 0.4 s: before the first value, just after it, and
  // after the second but before the third.
  game.Wait(0.05);
  EXPECT_EQ(text->GetDisplayedText(), "");
  game.Wait(0.1);
  EXPECT_EQ(text->GetDisplayedText(), "106");
  game.Wait(0.25);
  EXPECT_EQ(text->GetDisplayedText(), "112");
}

TEST_F(SceneHelpersTest, UiDepthOnAWorldSetLeavesInactiveChildrenAlone) {
  platform::Node* set = Canvas().CreateChild("WorldSet");
  auto* own = set->AddComponent<platform::Image>();
  platform::Node* hidden = set->CreateChild("Hidden");
  auto* hiddenImage = hidden->AddComponent<platform::Image>();
  // Hidden before UIDepth is added, so the component never sees this child active. Its image must
  // end with no sorting order at all, not just a different one.
  hidden->SetActive(false);
  auto* shownImage = set->CreateChild("Shown")->AddComponent<platform::Image>();
  set->AddComponent<UIDepth>(7, false);
  game.Step(2);
  EXPECT_EQ(own->SortingOrder(), 7);
  EXPECT_EQ(shownImage->SortingOrder(), 7);
  EXPECT_FALSE(hiddenImage->HasSortingOrder());
}

TEST_F(SceneHelpersTest, UiDepthOnACanvasSortsItAboveItsParent) {
  platform::Node* panel = Canvas().CreateChild("Panel");
  // With true, the depth goes to a Canvas on the node instead of to its images. The test adds no
  // Canvas itself, so the one found below comes from UIDepth.
  panel->AddComponent<UIDepth>(42, true);
  game.Step(2);
  auto* canvas = panel->GetComponent<platform::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->OverrideSorting());
  EXPECT_EQ(canvas->SortingOrder(), 42);
}

TEST_F(SceneHelpersTest, ResetBtnClickListenerKeepsOnlyTheNewCodeListenerAndTheScenesOwn) {
  auto* button = game.Find("Canvas/TopBg/SettingBtn")->GetComponent<platform::Button>();
  ASSERT_NE(button, nullptr);
  int first = 0, second = 0;
  BaseUtils::ResetBtnClickListener(*button, [&first] { ++first; });
  // The second call has to replace the first callback, leaving one code listener. The listener set
  // up in the scene is counted separately and must survive both calls.
  BaseUtils::ResetBtnClickListener(*button, [&second] { ++second; });
  EXPECT_EQ(button->CodeListenerCount(), 1);
  EXPECT_EQ(button->SceneListenerCount(), 1);
  button->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(SceneHelpersTest, TheCentreOfARectangleIsFoundWhateverItsPivot) {
  platform::Node* box = Canvas().CreateChild("Box");
  box->SetSize({200, 100});
  box->SetPivot({0, 0});
  box->SetAnchoredPosition({10, 20});
  platform::Vec3 centre = BaseUtils::ConvertLocalPosToWorldPos(*box);
  platform::Vec3 world = box->Position();
  // With the pivot at (0, 0) the node's position is its lower left corner, so the centre lies half
  // the 200 by 100 size away: +100 and +50.
  ExpectNear(centre, {world.x + 100, world.y + 50, 0});
}

}  // namespace
