// The scene renderer: what the frame draws, in which order, with which alpha and clip.

#include "platform/render/SceneRenderer.h"

#include "platform/ui/Image.h"
#include "platform/ui/SortingGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using testing::CanvasWith;

// Builds a draw list from a loaded scene and checks its items: their order, colour, clip and
// description. Sprite writes the JSON of an image whose sprite name equals its node name, and
// DrawnImages returns the image names in drawing order, so most expectations are plain lists of
// names. The renderer and the list are members, so a test that builds repeatedly also runs over
// what the previous build left behind. A separate test works on DrawList alone, without a scene.
class SceneRendererTest : public testing::UiTest {
 protected:
  // Builds afresh on each call, so changes made to the scene since the last call show up without
  // running a frame.
  std::vector<std::string> DrawnImages() {
    renderer.Build(*scene, frame, "en");
    std::vector<std::string> names;
    for (const DrawItem& item : frame.items) names.push_back(item.image);
    return names;
  }
  // The object is left open: the caller appends further fields if it wants them and then the
  // closing brace. `more` lands inside the component array after the Image, so it has to begin
  // with a comma.
  static std::string Sprite(const std::string& name, const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "size": [100, 100], "components": [{"type": "Image", "sprite": ")" + name +
           R"("})" + more + "]";
  }

  SceneRenderer renderer;
  DrawList frame;
};

TEST_F(SceneRendererTest, SortingGroupsAndCanvasesOrderTheFrameAndTreeOrderBreaksTies) {
  // Cows in sorting groups: leaving (3) over working (2) over arriving (1); the rest at 0.
  Load(CanvasWith("[" + Sprite("field") + "}, " +
                  Sprite("leaving", R"(, {"type": "SortingGroup", "sortingOrder": 3})") +
                  R"(, "children": [)" + Sprite("leaving_spots") + "}]}, " +
                  Sprite("working", R"(, {"type": "SortingGroup", "sortingOrder": 2})") + "}, " +
                  Sprite("arriving", R"(, {"type": "SortingGroup", "sortingOrder": 1})") + "}, " +
                  Sprite("dialog", R"(, {"type": "Canvas", "overrideSorting": true, "sortingOrder": 10})") + "}, " +
                  Sprite("hud") + "}]"));
  EXPECT_EQ(DrawnImages(),
            (std::vector<std::string>{"field", "hud", "arriving", "working", "leaving", "leaving_spots", "dialog"}));

  // Working at 4 now passes leaving at 3 but stays below the dialog's 10. The hud's order is set
  // on the image itself, with no group, and 20 lifts it above the dialog's canvas.
  At("Canvas/working").GetComponent<SortingGroup>()->SetSortingOrder(4);
  At("Canvas/hud").GetComponent<Image>()->SetSortingOrder(20);
  EXPECT_EQ(DrawnImages(),
            (std::vector<std::string>{"field", "arriving", "leaving", "leaving_spots", "working", "dialog", "hud"}));
}

TEST_F(SceneRendererTest, InactiveDisabledAndTransparentElementsDrawNothing) {
  Load(CanvasWith("[" + Sprite("shown") + "}, " + Sprite("inactive") + R"(, "active": false}, )" +
                  Sprite("disabled") + "}, " + Sprite("faded", R"(, {"type": "CanvasGroup", "alpha": 0})") + "}]"));
  // Only this component is switched off; its node stays active, unlike the "inactive" one.
  At("Canvas/disabled").GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(DrawnImages(), (std::vector<std::string>{"shown"}));
}

TEST_F(SceneRendererTest, GroupAlphaMultipliesDownTheTreeWithTintAndState) {
  Load(CanvasWith(R"([{"name": "Panel", "components": [{"type": "CanvasGroup", "alpha": 0.5}],
      "children": [{"name": "Inner", "components": [{"type": "CanvasGroup", "alpha": 0.5}],
        "children": [{"name": "Icon", "size": [10, 10], "components": [{"type": "Image", "sprite": "icon", "color": [1, 0.5, 1, 0.8]}]}]}]}])"));
  // The state tint multiplies with the image's own colour: red is 1 * 0.5 and green 0.5 * 1. Alpha
  // is 0.8 * 0.5 * 0.5 = 0.2, through both groups.
  At("Canvas/Panel/Inner/Icon").GetComponent<Image>()->SetStateTint({0.5f, 1, 1, 1});
  renderer.Build(*scene, frame, "en");
  ASSERT_EQ(frame.items.size(), 1u);
  Color c = frame.items[0].color;
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.8f * 0.25f);
}

TEST_F(SceneRendererTest, MaskedItemsCarryTheClipAndThoseOutsideItAreLeftOut) {
  Load(CanvasWith(R"([{"name": "Viewport", "size": [200, 200], "components": [{"type": "RectMask"}],
      "children": [)" + Sprite("inside") + "}, " + Sprite("edge", "") + R"(, "position": [140, 0]}, )" +
                  Sprite("outside") + R"(, "position": [0, 400]}]}, )" + Sprite("free") + R"(, "position": [0, 400]}])"));
  renderer.Build(*scene, frame, "en");
  // The mask spans -100 to 100. "edge" spans 90 to 190 in x and so reaches 10 units in, while
  // "outside" starts at y 350. "free" has the same position as "outside" but is no child of the
  // mask, so it is drawn.
  ASSERT_EQ(frame.items.size(), 3u);
  EXPECT_EQ(frame.items[0].image, "inside");
  EXPECT_TRUE(frame.items[0].clipped);
  // The clip is the mask's world rectangle, given as lower-left corner and size.
  EXPECT_EQ(frame.items[0].clip, (Rect{-100, -100, 200, 200}));
  EXPECT_EQ(frame.items[1].image, "edge") << "partly inside still draws, clipped";
  EXPECT_EQ(frame.items[2].image, "free");
  EXPECT_FALSE(frame.items[2].clipped);
}

// Rows of a list scrolled past its window are not walked at all; what still reaches into the
// window must draw: a child above its row, a turned and widened child, a nested window's child.
TEST_F(SceneRendererTest, OnlyWhatReachesIntoTheWindowDrawsWhereverTheListIsScrolled) {
  std::string rows;
  for (int i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    // Rows are 100 tall and 150 apart. Turned is 120 wide after scaling and, at 60 degrees,
    // reaches about 47 to either side of x 180, so its left edge near 133 lies inside the window's
    // right edge at 150. Without the scaling it would stay out, at about 153.
    rows += std::string(i ? ", " : "") + R"({"name": "Row)" + n + R"(", "position": [0, )" + std::to_string(-150 * i) +
            R"(], "size": [100, 100], "components": [{"type": "Image", "sprite": "row)" + n + R"("}], "children": [
              {"name": "Above", "position": [0, 130], "size": [40, 40], "components": [{"type": "Image", "sprite": "above)" +
            n + R"("}]},
              {"name": "Turned", "position": [180, 0], "rotation": 60, "scale": [3, 1, 1], "size": [40, 40],
               "components": [{"type": "Image", "sprite": "turned)" + n + R"("}]},
              {"name": "Pocket", "position": [-60, 0], "size": [30, 30], "components": [{"type": "RectMask"}],
               "children": [{"name": "Coin", "position": [0, 25], "size": [20, 20],
                             "components": [{"type": "Image", "sprite": "coin)" + n + R"("}]}]}]})";
  }
  Load(CanvasWith(R"([{"name": "Window", "size": [300, 200], "components": [{"type": "RectMask"}],
      "children": [{"name": "Content", "children": [)" + rows + "]}]}]"));
  // Taken once, since scrolling moves Content and not the window.
  const Rect window = WorldBounds(At("Canvas/Window"));
  // Runs from all rows below the window to all rows above it, so each row enters, crosses and
  // leaves.
  for (float scrolled = -300; scrolled <= 1300; scrolled += 10) {
    At("Canvas/Window/Content").SetAnchoredPosition({0, scrolled});
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) {
      const std::string row = "Canvas/Window/Content/Row" + std::to_string(i);
      const Rect pocket = WorldBounds(At(row + "/Pocket"));
      // The coin is clipped by the pocket and the window together. If the two don't meet, this
      // rectangle gets a negative width or height, which is why both are tested before it is used
      // below.
      const Rect pocketClip{std::max(pocket.x, window.x), std::max(pocket.y, window.y),
                            std::min(pocket.x + pocket.width, window.x + window.width) - std::max(pocket.x, window.x),
                            std::min(pocket.y + pocket.height, window.y + window.height) - std::max(pocket.y, window.y)};
      // Listed in tree order, the order in which equal sorting orders are drawn, because the lists
      // are compared item by item.
      const std::pair<std::string, bool> parts[] = {
          {"row", Overlaps(WorldBounds(At(row)), window)},
          {"above", Overlaps(WorldBounds(At(row + "/Above")), window)},
          {"turned", Overlaps(WorldBounds(At(row + "/Turned")), window)},
          {"coin", pocketClip.width > 0 && pocketClip.height > 0 && Overlaps(WorldBounds(At(row + "/Pocket/Coin")), pocketClip)}};
      for (const auto& [part, shows] : parts)
        if (shows) expected.push_back(part + std::to_string(i));
    }
    ASSERT_EQ(DrawnImages(), expected) << "scrolled by " << scrolled;
  }
  // A list written out by hand, independent of the WorldBounds and Overlaps used above. Row5's
  // centre is now at 500 - 750 = -250, so its Above spans -140 to -100 and touches the window's
  // lower edge at -100; touching counts as reaching in.
  At("Canvas/Window/Content").SetAnchoredPosition({0, 500});
  EXPECT_EQ(DrawnImages(),
            (std::vector<std::string>{"row3", "turned3", "coin3", "row4", "above4", "turned4", "coin4", "above5"}))
      << "Row5, wholly below the window, still shows the child it holds above itself";
}

TEST_F(SceneRendererTest, ImagesAndRawImagesDescribeWhatToDraw) {
  Load(CanvasWith(R"([
      {"name": "Bar", "position": [10, 20], "size": [300, 40], "components": [{"type": "Image", "sprite": "bar",
        "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25, "fillClockwise": false}]},
      {"name": "Panel", "size": [300, 40], "components": [{"type": "Image", "sprite": "panel", "imageType": "Sliced", "sliceBorder": 24, "preserveAspect": true}]},
      {"name": "Empty", "size": [300, 40], "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0}]},
      {"name": "Dim", "size": [300, 40], "components": [{"type": "Image", "color": "#00000080"}]},
      {"name": "Belt", "size": [300, 40], "components": [{"type": "RawImage", "texture": "belt", "uvRect": [0.5, 0, 2, 1]}]}])"));
  renderer.Build(*scene, frame, "en");
  ASSERT_EQ(frame.items.size(), 4u) << "a fill of nothing draws nothing";
  const DrawItem& bar = frame.items[0];
  EXPECT_EQ(bar.kind, DrawKind::Sprite);
  EXPECT_EQ(bar.fill, FillMethod::Radial360);
  EXPECT_EQ(bar.fillOrigin, 2);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.25f);
  EXPECT_FALSE(bar.fillClockwise);
  // The rectangle is in the element's own space around its pivot, hence half of 300 and 40. The
  // position is carried by the transform alone, which maps the origin to (10, 20).
  EXPECT_EQ(bar.rect, (Rect{-150, -20, 300, 40}));
  EXPECT_EQ(bar.transform.Apply({0, 0}), (Vec2{10, 20}));
  EXPECT_EQ(frame.items[1].sliceBorder, 24);
  EXPECT_TRUE(frame.items[1].preserveAspect);
  EXPECT_EQ(frame.items[1].fill, FillMethod::None);
  // An image without a sprite is drawn as a plain rectangle of its colour.
  EXPECT_EQ(frame.items[2].kind, DrawKind::Solid);
  EXPECT_EQ(frame.items[3].kind, DrawKind::Texture);
  EXPECT_EQ(frame.items[3].uv, (Rect{0.5f, 0, 2, 1}));
}

// Items of a new frame take over the text storage of the previous frame's items: none may carry
// the previous frame's image or text into an item that has none.
TEST(DrawListTest, AnItemAddedAfterAClearStartsEmptyWhateverItsPlaceHeldBefore) {
  DrawList list;
  DrawItem& text = list.Add();
  text.kind = DrawKind::Text;
  text.text = "a text long enough to live outside the string's own buffer";
  DrawItem& sprite = list.Add();
  sprite.kind = DrawKind::Sprite;
  sprite.image = "a_sprite_name_long_enough_for_the_heap";
  list.Clear();
  // The second call finds the list already empty and must not undo the first one's preparation for
  // reuse.
  list.Clear();  // the engine clears before building, and building clears again
  EXPECT_TRUE(list.items.empty());

  // Place 0 held a text and place 1 an image, while place 2 was not used before; all three must
  // look the same.
  for (int place = 0; place < 3; ++place) {
    const DrawItem& item = list.Add();
    EXPECT_EQ(item.kind, DrawKind::Solid) << "place " << place;
    EXPECT_EQ(item.image, "") << "place " << place;
    EXPECT_EQ(item.text, "") << "place " << place;
    EXPECT_EQ(item.languageCode, "en") << "place " << place;
  }
}

}  // namespace
}  // namespace platform
