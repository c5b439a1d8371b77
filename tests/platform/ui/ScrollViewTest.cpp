// Scroll views: dragging moves the content within its range, the normalized position reads and
// sets it, and a released fling glides to a stop.

#include "platform/ui/ScrollView.h"

#include "platform/ui/RectMask.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using testing::CanvasWith;

// A 400×400 viewport at the canvas centre; its content is 400 wide, `height` tall, top-aligned.
std::string ListOf(float height, const std::string& scrollOptions = "") {
  // The viewport spans -200 to 200, so unscrolled content has its top at 200. `scrollOptions` is
  // pasted into the ScrollView component after its content path and has to begin with a comma.
  return CanvasWith(R"([{"name": "Scroll", "size": [400, 400],
      "components": [{"type": "Image"}, {"type": "ScrollView", "content": "./Content")" +
                    scrollOptions + R"(}],
      "children": [{"name": "Content", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "size": [0, )" + std::to_string(height) +
                    R"(], "components": [{"type": "Image"}]}]}])");
}

// Drives the view with simulated presses and swipes and reads the result as the content's world
// position. The range is the content height less the viewport's 400; a normalized y of 1 is the
// top and 0 the bottom.
class ScrollViewTest : public testing::UiTest {
 protected:
  ScrollView& View() { return *At("Canvas/Scroll").GetComponent<ScrollView>(); }
  // Starts at 200 and grows as the list is scrolled towards its end, by one unit for each unit
  // scrolled.
  float ContentTop() { return WorldBounds(At("Canvas/Scroll/Content")).Max().y; }
};

TEST_F(ScrollViewTest, DraggingScrollsWithinTheContentAndClampsAtBothEnds) {
  Load(ListOf(1000, R"(, "inertia": false)"));
  Frame();
  EXPECT_FLOAT_EQ(View().NormalizedPosition().y, 1) << "starts at the top";
  // The JSON lists just an Image and a ScrollView, so the mask has to come from the scroll view.
  EXPECT_TRUE(At("Canvas/Scroll").GetComponent<RectMask>()) << "the viewport clips";

  Swipe({0, 0}, {0, 300});
  Frame();
  EXPECT_NEAR(ContentTop(), 200 + 300, 0.01);
  EXPECT_NEAR(View().NormalizedPosition().y, 0.5, 1e-4);  // 300 of 600

  // 300 of the 600 are already used up, so only 300 of this swipe can still move the content.
  Swipe({0, 0}, {0, 1000});
  EXPECT_NEAR(ContentTop(), 200 + 600, 0.01) << "the bottom stops at the viewport bottom";
  EXPECT_NEAR(View().NormalizedPosition().y, 0, 1e-4);

  Down({0, 0});
  // The content is at its end and stays at 800 while the finger goes up 400. Coming back 100 must
  // give 700 at once, without first working off the 400 that had no effect.
  MoveTo({0, 400});
  MoveTo({0, 300});
  Up({0, 300});
  EXPECT_NEAR(ContentTop(), 700, 0.01) << "after pushing past the end, the way back counts at once";

  Swipe({0, 0}, {0, -2000});
  EXPECT_NEAR(View().NormalizedPosition().y, 1, 1e-4);
  EXPECT_NEAR(ContentTop(), 200, 0.01);
}

TEST_F(ScrollViewTest, OnlyTheEnabledAxesMove) {
  Load(ListOf(1000, R"(, "inertia": false)"));
  Frame();
  float left = WorldBounds(At("Canvas/Scroll/Content")).x;
  // The content is as wide as the viewport; of this diagonal drag just the 80 upwards may show.
  Swipe({0, 0}, {120, 80});
  EXPECT_FLOAT_EQ(WorldBounds(At("Canvas/Scroll/Content")).x, left);
  EXPECT_NEAR(ContentTop(), 280, 0.01);
}

TEST_F(ScrollViewTest, SettingTheNormalizedPositionMovesTheContentAndClamps) {
  Load(ListOf(1000));
  Frame();
  View().SetVerticalNormalizedPosition(0.25f);
  // A quarter from the bottom is three quarters of the 600 range from the top, or 450.
  EXPECT_NEAR(ContentTop(), 200 + 450, 0.01);
  EXPECT_NEAR(View().VerticalNormalizedPosition(), 0.25, 1e-4);
  View().SetNormalizedPosition({0, -3});
  EXPECT_NEAR(View().VerticalNormalizedPosition(), 0, 1e-4);
  View().SetNormalizedPosition({0, 7});
  EXPECT_NEAR(ContentTop(), 200, 0.01);
}

TEST_F(ScrollViewTest, ContentNoTallerThanTheViewportStaysAtTheTop) {
  Load(ListOf(300, R"(, "inertia": false)"));
  Frame();
  Swipe({0, 0}, {0, 150});
  EXPECT_NEAR(ContentTop(), 200, 0.01);
  EXPECT_FLOAT_EQ(View().NormalizedPosition().y, 1);
  // With 300 of content in a viewport of 400 there is no range to scroll, so asking for the bottom
  // changes nothing and the position reads 1.
  View().SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentTop(), 200, 0.01);
}

TEST_F(ScrollViewTest, ContentThatShrinksIsPulledBackIntoRange) {
  Load(ListOf(1000, R"(, "inertia": false)"));
  Frame();
  View().SetVerticalNormalizedPosition(0);
  // The pivot is at the top, so shrinking leaves the top at 800 and lifts the bottom to 300, above
  // the viewport. The next frame must bring the top back to 300, where the bottom meets -200.
  At("Canvas/Scroll/Content").SetSizeDelta({0, 500});
  Frame();
  EXPECT_NEAR(View().VerticalNormalizedPosition(), 0, 1e-4);
  EXPECT_NEAR(WorldBounds(At("Canvas/Scroll/Content")).y, -200, 0.01) << "bottom at the viewport bottom";
}

TEST_F(ScrollViewTest, AListFilledByCodeScrollsToItsEndAtOnce) {
  Load(CanvasWith(R"([{"name": "Scroll", "size": [400, 400], "components": [{"type": "ScrollView", "content": "./Content"}],
      "children": [{"name": "Content", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "components": [{"type": "VerticalLayoutGroup", "spacing": 10, "fitHeight": true}],
        "children": [{"name": "Row", "size": [400, 90], "components": [{"type": "Image"}]}]}]}])"));
  Frame();
  Node& content = At("Canvas/Scroll/Content");
  for (int i = 0; i < 9; ++i) Instantiate(At("Canvas/Scroll/Content/Row"), &content);
  // The setter has to work with the height of all ten rows, 990. Going by the single row of 90
  // laid out earlier, it would find nothing to scroll.
  View().SetVerticalNormalizedPosition(0);  // before any LateUpdate laid the new rows out
  EXPECT_NEAR(content.Size().y, 10 * 90 + 9 * 10, 0.01);
  EXPECT_NEAR(WorldBounds(*content.GetChild(9)).y, -200, 0.01) << "the last row sits at the viewport bottom";
}

TEST_F(ScrollViewTest, AFlingGlidesOnSlowerAndSlowerThenStops) {
  // Long enough for the glide to die down by itself before it reaches the end.
  Load(ListOf(20000));
  Frame();
  Swipe({0, -100}, {0, 100}, 4);  // 50 units a frame
  float released = ContentTop();
  Frame();
  float first = ContentTop() - released;
  EXPECT_GT(first, 0) << "keeps moving the way it was dragged";
  float previous = ContentTop();
  Frame();
  EXPECT_LT(ContentTop() - previous, first);
  // The frame limit keeps the loop finite if the glide never settles; the check after it asks for
  // exactly zero, not merely a small speed.
  for (int i = 0; i < 600 && View().Velocity().y != 0; ++i) Frame();
  EXPECT_EQ(View().Velocity().y, 0);

  // A press stops a glide at once.
  Swipe({0, -100}, {0, 100}, 4);
  Frame();
  // No frame follows the press, so the press itself has to clear the velocity.
  Down({0, 0});
  EXPECT_EQ(View().Velocity().y, 0);
}

TEST_F(ScrollViewTest, AGlideStopsAtTheEnd) {
  Load(ListOf(500));
  Frame();
  // The range is only 100 and the swipe uses all of it, so the view is released at its end while
  // still moving; the velocity must drop to zero there.
  Swipe({0, -100}, {0, 0}, 2);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(View().VerticalNormalizedPosition(), 0, 1e-4);
  EXPECT_EQ(View().Velocity().y, 0);
}

}  // namespace
}  // namespace platform
