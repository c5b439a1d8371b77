// Pointer routing: taps against drags, who hears what, and which element a ray hits.

#include "platform/ui/EventSystem.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::CanvasWith;
using Journal = std::vector<std::string>;

// Down, MoveTo and Up each make a Process call of their own, while Send can put several inputs
// into one call.
class EventSystemTest : public testing::UiTest {};

// `moved` is a signed horizontal distance from a press at the origin; `clicks` tells whether the
// release should end in a click or in a drag.
struct TapCase {
  float moved;
  bool clicks;
  friend std::ostream& operator<<(std::ostream& out, const TapCase& c) { return out << "moved " << c.moved; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one UiTest already has.
class TapThresholdTest : public EventSystemTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapThresholdTest, ReleaseWithinTheThresholdClicksAndBeyondItDrags) {
  Load(CanvasWith(R"([{"name": "Tap", "size": [400, 200],
      "components": [{"type": "Image"}, {"type": "PointerProbe", "drag": true}]}])"));
  Vec2 to{GetParam().moved, 0};
  Down({0, 0});
  MoveTo(to);
  Up(to);
  // The whole journal is compared, so order counts too: Up comes before Click and before EndDrag,
  // and one move past the threshold gives both BeginDrag and Drag.
  if (GetParam().clicks) {
    EXPECT_EQ(journal, (Journal{"Tap.Down", "Tap.Up", "Tap.Click"}));
  } else {
    EXPECT_EQ(journal, (Journal{"Tap.Down", "Tap.BeginDrag", "Tap.Drag", "Tap.Up", "Tap.EndDrag"}));
  }
}

// The threshold itself still clicks, so only a greater distance drags, and -40 shows that the sign
// does not matter. Tap reaches 200 to either side, so every release is still above it and distance
// alone decides.
INSTANTIATE_TEST_SUITE_P(Moves, TapThresholdTest,
                         ::testing::Values(TapCase{0, true}, TapCase{9, true}, TapCase{EventSystem::DragThreshold, true},
                                           TapCase{11, false}, TapCase{-40, false}));

// Both inputs arrive in one Process call, so a press must be complete enough for the release right
// behind it, with no frame in between.
TEST_F(EventSystemTest, PressAndReleaseInOneFrameClick) {
  int clicks = 0;
  actions.Register("Test.Click", [&](std::string_view) { ++clicks; });
  Load(CanvasWith(R"([{"name": "Button", "size": [400, 200],
      "components": [{"type": "Image"}, {"type": "Button", "onClick": "Test.Click"}]}])"));
  Send({{PointerPhase::Down, {5, 5}}, {PointerPhase::Up, {5, 5}}});
  EXPECT_EQ(clicks, 1);
}

// A covers x from -200 to 0 and B from 0 to 200. The pointer moves 6, which is too little for a
// drag, so the click is withheld only because the release lies above B. A still gets its Up, and B
// hears nothing of a press it did not receive.
TEST_F(EventSystemTest, ReleaseAboveAnotherHandlerIsNoClickForEither) {
  Load(CanvasWith(R"([
      {"name": "A", "position": [-100, 0], "size": [200, 200], "components": [{"type": "Image"}, {"type": "PointerProbe"}]},
      {"name": "B", "position": [100, 0], "size": [200, 200], "components": [{"type": "Image"}, {"type": "PointerProbe"}]}])"));
  Down({-3, 0});
  Up({3, 0});
  EXPECT_EQ(journal, (Journal{"A.Down", "A.Up"}));
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAboveTheHitAndDragsToTheNearestDragHandler) {
  // A list that drags, holding a row that takes presses, holding a label that takes nothing.
  Load(CanvasWith(R"([{"name": "List", "size": [600, 600],
      "components": [{"type": "Image"}, {"type": "PointerProbe", "drag": true}],
      "children": [{"name": "Row", "size": [600, 100], "components": [{"type": "PointerProbe"}],
        "children": [{"name": "Label", "size": [300, 80], "components": [{"type": "Image"}]}]}]}])"));
  // Two steps move to y 60 and then 120, hence two Drags. The release is outside Row, which
  // reaches only to y 50, yet Row gets the Up because it took the Down. List also takes presses
  // but hears no Down, as Row is nearer to the hit.
  Swipe({0, 0}, {0, 120}, 2);
  EXPECT_EQ(journal, (Journal{"Row.Down", "List.BeginDrag", "List.Drag", "List.Drag", "Row.Up", "List.EndDrag"}));
}

TEST_F(EventSystemTest, ScrollViewAroundAButtonScrollsAndTheButtonGetsNoClick) {
  int clicks = 0;
  actions.Register("Test.Click", [&](std::string_view) { ++clicks; });
  Load(CanvasWith(R"([{"name": "Scroll", "size": [600, 600],
      "components": [{"type": "Image"}, {"type": "ScrollView", "content": "./Content", "inertia": false}],
      "children": [{"name": "Content", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 1800],
        "children": [{"name": "Button", "anchors": [0.5, 1], "position": [0, -300], "size": [400, 200],
          "components": [{"type": "Image"}, {"type": "Button", "onClick": "Test.Click"}]}]}]}])"));
  // Bounds and position are read after a first frame, so anything the scroll view settles in its
  // update passes is not counted as scrolling.
  Frame();
  Vec2 onButton = WorldBounds(At("Canvas/Scroll/Content/Button")).Center();
  float before = At("Canvas/Scroll/Content").Position().y;
  // The content is 1800 high in a window of 600, which leaves 1200 of travel, so a swipe of 150 is
  // not cut short. With inertia off, the frames inside Swipe add no movement of their own.
  Swipe(onButton, onButton + Vec2{0, 150});
  // The button travels with the content and is still under the pointer at the release, so it is
  // the drag that cancels the click, not a release elsewhere.
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(At("Canvas/Scroll/Content").Position().y - before, 150, 0.01);

  Send({{PointerPhase::Down, onButton + Vec2{0, 150}}, {PointerPhase::Up, onButton + Vec2{0, 150}}});
  EXPECT_EQ(clicks, 1) << "a tap on the scrolled button still clicks it";
}

// The second Down first closes the open press with an Up and no Click; then it starts a press that
// clicks as usual. A handler therefore sees each Down paired with an Up.
TEST_F(EventSystemTest, ASecondPressWithoutReleaseEndsTheFirstWithoutClick) {
  Load(CanvasWith(R"([{"name": "Tap", "size": [400, 200], "components": [{"type": "Image"}, {"type": "PointerProbe"}]}])"));
  Down({0, 0});
  Down({0, 0});
  Up({0, 0});
  EXPECT_EQ(journal, (Journal{"Tap.Down", "Tap.Up", "Tap.Down", "Tap.Up", "Tap.Click"}));
}

TEST_F(EventSystemTest, AHandlerDeactivatedDuringThePressHearsNothingMore) {
  Load(CanvasWith(R"([{"name": "Tap", "size": [400, 200], "components": [{"type": "Image"}, {"type": "PointerProbe"}]}])"));
  Down({0, 0});
  // The node goes inactive between two Process calls, so the handler remembered from the Down has
  // to be checked again before Up and Click are delivered.
  At("Canvas/Tap").SetActive(false);
  Up({0, 0});
  EXPECT_EQ(journal, (Journal{"Tap.Down"}));
}

// ---------------------------------------------------------------- hit testing

TEST_F(EventSystemTest, TopmostElementWinsByTreeOrderThenBySortingOrder) {
  // Over comes first in the tree but wins through its sorting order of 5. Back and Front share an
  // order, so the later one, Front, lies on top once Over is gone.
  Load(CanvasWith(R"([
      {"name": "Over", "size": [400, 400], "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 5}],
       "children": [{"name": "Panel", "size": [400, 400], "components": [{"type": "Image"}]}]},
      {"name": "Back", "size": [400, 400], "components": [{"type": "Image"}]},
      {"name": "Front", "size": [400, 400], "components": [{"type": "Image"}]}])"));
  EXPECT_EQ(events.Raycast({0, 0}), nullptr) << "nothing before the first Process names the scene";
  // An empty input list is enough to give the event system its scene, without starting a press.
  Send({});
  EXPECT_EQ(events.Raycast({0, 0}), &At("Canvas/Over/Panel"));
  // No Process call follows the change: the ray reads the tree as it stands when asked.
  At("Canvas/Over").SetActive(false);
  EXPECT_EQ(events.Raycast({0, 0}), &At("Canvas/Front"));
  // The panels end at x 200. Beyond them lies only the canvas, which has no graphic to hit.
  EXPECT_EQ(events.Raycast({300, 0}), nullptr);
  EXPECT_FALSE(events.IsPointerOverUiElement({300, 0}));
  EXPECT_TRUE(events.IsPointerOverUiElement({0, 0}));
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaysLetsThemThroughItsWholeSubtree) {
  Load(CanvasWith(R"([
      {"name": "Back", "size": [400, 400], "components": [{"type": "Image"}, {"type": "PointerProbe"}]},
      {"name": "Front", "size": [400, 400], "components": [{"type": "CanvasGroup", "blocksRaycasts": false}],
       "children": [{"name": "Inner", "size": [400, 400], "components": [{"type": "Image"}, {"type": "PointerProbe"}]}]}])"));
  Down({0, 0});
  Up({0, 0});
  EXPECT_EQ(journal, (Journal{"Back.Down", "Back.Up", "Back.Click"}));

  journal.clear();
  // The group's flag governs Inner, a child with its own graphic and handler, and a change counts
  // from the next press on.
  At("Canvas/Front").GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  Down({0, 0});
  Up({0, 0});
  EXPECT_EQ(journal, (Journal{"Inner.Down", "Inner.Up", "Inner.Click"}));
}

TEST_F(EventSystemTest, ElementsThatAreNoRaycastTargetOrClippedAwayPassRays) {
  Load(CanvasWith(R"([
      {"name": "Back", "size": [800, 800], "components": [{"type": "Image"}, {"type": "PointerProbe"}]},
      {"name": "Label", "size": [800, 800], "components": [{"type": "Image", "raycastTarget": false}]},
      {"name": "Text", "size": [800, 800], "components": [{"type": "Text", "text": "labels never catch rays"}]},
      {"name": "Mask", "size": [100, 100], "components": [{"type": "RectMask"}],
       "children": [{"name": "Big", "size": [800, 800], "components": [{"type": "Image"}, {"type": "PointerProbe"}]}]}])"));
  // Three elements lie in front of Back. At the origin Big is hit, as its mask reaches 50 each
  // way. At (300, 300) Big's own rectangle still holds the point but the mask does not, and the
  // ray then passes Text and Label down to Back.
  Send({});
  EXPECT_EQ(events.Raycast({0, 0}), &At("Canvas/Mask/Big")) << "inside the mask";
  EXPECT_EQ(events.Raycast({300, 300}), &At("Canvas/Back")) << "outside the mask";
}

// The ray walks the tree without building the drawn list and skips what it cannot hit; it must
// still name what a search of that list from the front finds, wherever the pointer is.
Node* FrontmostInDrawnList(const Scene& scene, Vec2 point) {
  std::vector<UiElement> elements;
  CollectUiElements(scene.Roots(), elements);
  // The list is in drawing order, back to front, so the first element accepted from its end is the
  // frontmost.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    // The clip rectangle counts only where `clipped` is set; an unclipped element is tested by its
    // shape alone.
    if (!it->blocksRaycasts || !it->graphic->RaycastTarget() || (it->clipped && !it->clip.Contains(point))) continue;
    if (it->graphic->Raycast(point)) return it->graphic->GetNode();
  }
  return nullptr;
}

TEST_F(EventSystemTest, TheRayHitsWhatTheDrawnListShowsInFrontEverywhere) {
  // A clipped list whose rows reach beyond it, one of them sorted above everything; a turned,
  // scaled badge inside a nested mask; a pass-through group and a later sibling at equal order;
  // a small holder whose child lies beside it.
  Load(CanvasWith(R"([
      {"name": "Back", "size": [1000, 1000], "components": [{"type": "Image"}]},
      {"name": "List", "position": [-150, 0], "size": [400, 400], "components": [{"type": "Image"}, {"type": "RectMask"}],
       "children": [
         {"name": "Row0", "position": [0, 150], "size": [700, 100], "components": [{"type": "Image"}]},
         {"name": "Row1", "position": [100, 0], "size": [700, 100],
          "components": [{"type": "Image"}, {"type": "Canvas", "overrideSorting": true, "sortingOrder": 3}]},
         {"name": "Inner", "position": [0, -120], "size": [200, 120], "components": [{"type": "RectMask"}],
          "children": [{"name": "Badge", "rotation": 30, "scale": [1.5, 0.5, 1], "size": [300, 300],
                        "components": [{"type": "Image"}]}]}]},
      {"name": "Glass", "size": [600, 600], "components": [{"type": "CanvasGroup", "blocksRaycasts": false}],
       "children": [{"name": "Pane", "size": [600, 600], "components": [{"type": "Image"}]}]},
      {"name": "Sorted", "position": [250, 250], "size": [200, 200], "components": [{"type": "Image", "sortingOrder": 2}]},
      {"name": "Late", "position": [300, 300], "size": [200, 200], "components": [{"type": "Image", "sortingOrder": 2}]},
      {"name": "Holder", "position": [400, -400], "size": [20, 20],
       "children": [{"name": "Beside", "position": [-150, 0], "size": [100, 100], "components": [{"type": "Image"}]}]}])"));
  Send({});
  // The grid has 49 × 49 points and reaches 100 past Back on each side, so places where nothing is
  // hit are compared too. Many points fall exactly on an element's edge, where both searches must
  // agree as well.
  for (float x = -600; x <= 600; x += 25) {
    for (float y = -600; y <= 600; y += 25) {
      Node* expected = FrontmostInDrawnList(*scene, {x, y});
      ASSERT_EQ(events.Raycast({x, y}), expected) << "at " << x << ", " << y << ": expected "
                                                  << (expected ? expected->Name() : "nothing");
    }
  }
  EXPECT_EQ(events.Raycast({-150, 0}), &At("Canvas/List/Row1")) << "the sorted row inside the list";
  // List is centred on x -150 and its mask ends at x 50. Row1 reaches on to x 300, but its own
  // sorting order does not free it from the mask.
  EXPECT_EQ(events.Raycast({200, 0}), &At("Canvas/Back")) << "the row's part outside the list's window";
  EXPECT_EQ(events.Raycast({320, 320}), &At("Canvas/Late")) << "equal orders: the later in the tree";
  // Beside spans x 200 to 300 while Holder spans only 390 to 410, so a walk that skipped children
  // outside their parent's rectangle would miss it.
  EXPECT_EQ(events.Raycast({250, -400}), &At("Canvas/Holder/Beside")) << "outside its holder's rectangle";
}

TEST_F(EventSystemTest, AHitWithoutHandlerSwallowsThePress) {
  Load(CanvasWith(R"([
      {"name": "Back", "size": [400, 400], "components": [{"type": "Image"}, {"type": "PointerProbe"}]},
      {"name": "Dim", "size": [400, 400], "components": [{"type": "Image"}]}])"));
  // Dim is hit but neither it nor its parent handles pointers. The search for a handler goes up
  // the tree, not on to what lies behind, so Back hears nothing.
  Down({0, 0});
  Up({0, 0});
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventSystemTest, ASceneSwitchForgetsPresses) {
  Load(CanvasWith(R"([{"name": "Tap", "size": [400, 200], "components": [{"type": "Image"}, {"type": "PointerProbe"}]}])"));
  Down({0, 0});
  // It is the same scene again, and still the open press is dropped, without an Up to its handler.
  events.SetScene(scene.get());
  Up({0, 0});
  EXPECT_EQ(journal, (Journal{"Tap.Down"}));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A floating button that gives way: over a control it covers the control wins, elsewhere (over
// a plain picture or nothing) the floating button takes the tap.
TEST_F(EventSystemTest, AButtonThatGivesWayYieldsToTheControlItCovers) {
  Journal clicks;
  // `name` is captured by value because the loop variable changes; the literals it points to
  // outlive the actions.
  for (const char* name : {"Row", "Gift"})
    actions.Register(std::string("Test.") + name,
                     [&clicks, name](std::string_view) { clicks.push_back(name); });
  // Gift is last in the tree and covers 500 each way, so it is the topmost graphic at all four
  // taps below.
  Load(CanvasWith(R"([
      {"name": "Picture", "position": [-300, 0], "size": [200, 200], "components": [{"type": "Image"}]},
      {"name": "Row", "position": [100, 0], "size": [200, 200],
       "components": [{"type": "Image"}, {"type": "Button", "onClick": "Test.Row"}]},
      {"name": "Locked", "position": [100, 300], "size": [200, 200],
       "components": [{"type": "Image"}, {"type": "Button", "onClick": "Test.Row", "interactable": false}]},
      {"name": "Gift", "size": [1000, 1000],
       "components": [{"type": "Image"}, {"type": "Button", "onClick": "Test.Gift", "givesWay": true}]}])"));
  struct Tap {
    Vec2 at;
    const char* clicked;
  };
  // Row takes its own tap. Picture has no control, Locked is not interactable and (0, -400) has
  // nothing beneath, so Gift keeps those three.
  for (const Tap& tap :
       {Tap{{100, 0}, "Row"}, Tap{{-300, 0}, "Gift"}, Tap{{100, 300}, "Gift"}, Tap{{0, -400}, "Gift"}}) {
    clicks.clear();
    Send({{PointerPhase::Down, tap.at}, {PointerPhase::Up, tap.at}});
    // Comparing the whole list also catches a tap that clicks both buttons.
    EXPECT_EQ(clicks, Journal{tap.clicked}) << "at " << tap.at.x << ", " << tap.at.y;
  }
}

}  // namespace
}  // namespace platform
