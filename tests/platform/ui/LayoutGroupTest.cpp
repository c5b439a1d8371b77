// Layout groups: where children land, what is skipped, and content sized to its children.

#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using testing::CanvasWith;

// Loads small canvases from JSON, runs a frame and measures where grid, vertical and horizontal
// groups put their children. Children builds the child list that is spliced into the JSON, and
// Offset turns the resulting world bounds into distances from the parent's upper-left corner, the
// same terms in which padding and spacing are given. The groups arrange during Frame, so a test
// that changes the tree runs another Frame, or calls RebuildLayout, before it measures again.
class LayoutGroupTest : public testing::UiTest {
 protected:
  // The child's upper-left corner relative to the parent's, x right and y down.
  Vec2 Offset(const std::string& parent, const std::string& child) {
    Rect p = WorldBounds(At(parent)), c = WorldBounds(At(parent + "/" + child));
    // World y grows upwards, so the child's top edge is taken from the parent's to get a distance
    // down.
    return {c.x - p.x, p.Max().y - c.Max().y};
  }
  // `inactive` is the index of the one child written with "active": false; the default -1 matches
  // no index. `size` is pasted in as JSON text, brackets included.
  static std::string Children(int count, const std::string& size, int inactive = -1) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
      if (i) list += ", ";
      list += R"({"name": "C)" + std::to_string(i) + R"(", "size": )" + size + (i == inactive ? R"(, "active": false)" : "") + "}";
    }
    return list + "]";
  }
};

TEST_F(LayoutGroupTest, GridFillsRowsOfAFixedColumnCountWithPaddingAndSpacingSkippingInactiveChildren) {
  Load(CanvasWith(R"([{"name": "Grid", "size": [1000, 800], "components": [{"type": "GridLayoutGroup",
      "padding": [30, 0, 40, 0], "cellSize": [200, 100], "spacing": [20, 10],
      "constraint": "FixedColumnCount", "constraintCount": 3}],
      "children": )" + Children(7, "[50, 50]", 2) + "}]"));
  Frame();
  struct Expected {
    const char* child;
    Vec2 offset;
  };
  // Padding reads left, right, top, bottom. Columns start at 30, 30 + 200 + 20 = 250 and 470, rows
  // at 40 and 40 + 100 + 10 = 150. C2 is inactive and takes no cell, so C3 gets the third column.
  for (const Expected& e : {Expected{"C0", {30, 40}}, Expected{"C1", {250, 40}}, Expected{"C3", {470, 40}},
                            Expected{"C4", {30, 150}}, Expected{"C5", {250, 150}}, Expected{"C6", {470, 150}}}) {
    Vec2 offset = Offset("Canvas/Grid", e.child);
    EXPECT_NEAR(offset.x, e.offset.x, 0.01) << e.child;
    EXPECT_NEAR(offset.y, e.offset.y, 0.01) << e.child;
    EXPECT_EQ(At(std::string("Canvas/Grid/") + e.child).Size(), (Vec2{200, 100})) << e.child;
  }
  EXPECT_EQ(At("Canvas/Grid/C2").Size(), (Vec2{50, 50})) << "inactive children keep their place and size";
}

TEST_F(LayoutGroupTest, FlexibleGridTakesAsManyColumnsAsFitAndCentresWhenAsked) {
  Load(CanvasWith(R"([{"name": "Grid", "size": [700, 800], "components": [{"type": "GridLayoutGroup",
      "cellSize": [200, 100], "spacing": [10, 0], "childAlignment": "Upper"}],
      "children": )" + Children(4, "[1, 1]") + "}]"));
  Frame();
  // Three 200-wide cells with two 10 gaps = 620 of 700: 40 spare each side.
  EXPECT_NEAR(Offset("Canvas/Grid", "C0").x, 40, 0.01);
  // The third cell starts at 40 + 2 * (200 + 10). A fourth column would need 830 of the 700, so C3
  // wraps to the second row.
  EXPECT_NEAR(Offset("Canvas/Grid", "C2").x, 460, 0.01);
  EXPECT_NEAR(Offset("Canvas/Grid", "C3").y, 100, 0.01);
}

TEST_F(LayoutGroupTest, GridFittedToItsChildrenGrowsWithTheRows) {
  Load(CanvasWith(R"([{"name": "Grid", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [0, 0],
      "components": [{"type": "GridLayoutGroup", "padding": [0, 0, 0, 280], "cellSize": [300, 300], "spacing": [10, 10],
        "constraint": "FixedColumnCount", "constraintCount": 3, "fitHeight": true}],
      "children": )" + Children(7, "[1, 1]") + "}]"));
  Frame();
  // Seven children in three columns make three rows with two gaps; 280 is the bottom padding.
  EXPECT_NEAR(At("Canvas/Grid").Size().y, 3 * 300 + 2 * 10 + 280, 0.01);
  EXPECT_NEAR(At("Canvas/Grid").Size().x, 1080, 0.01) << "width is not fitted";
  // Six children are left, which fill two rows exactly, so a row and a gap must go from the
  // height.
  At("Canvas/Grid/C6").SetActive(false);
  Frame();
  EXPECT_NEAR(At("Canvas/Grid").Size().y, 2 * 300 + 10 + 280, 0.01);
}

TEST_F(LayoutGroupTest, VerticalListStacksRowsFittedToTheirOwnChildren) {
  // Rows fit their height to their content first; the list then stacks and fits around them.
  Load(CanvasWith(R"([{"name": "List", "size": [600, 10], "components": [{"type": "VerticalLayoutGroup",
      "padding": [10, 10, 20, 30], "spacing": 15, "fitHeight": true, "controlChildWidth": true}],
      "children": [
        {"name": "A", "size": [100, 0], "components": [{"type": "VerticalLayoutGroup", "fitHeight": true}],
         "children": )" + Children(2, "[50, 40]") + R"(},
        {"name": "B", "size": [100, 70]},
        {"name": "Hidden", "size": [100, 500], "active": false},
        {"name": "C", "size": [100, 30]}]}])"));
  Frame();
  EXPECT_NEAR(At("Canvas/List/A").Size().y, 80, 0.01);
  EXPECT_NEAR(Offset("Canvas/List", "A").y, 20, 0.01);
  EXPECT_NEAR(Offset("Canvas/List", "B").y, 20 + 80 + 15, 0.01);
  EXPECT_NEAR(Offset("Canvas/List", "C").y, 20 + 80 + 15 + 70 + 15, 0.01);
  // 260 in all. The hidden child adds neither its 500 nor a gap, so three rows have two gaps
  // between them.
  EXPECT_NEAR(At("Canvas/List").Size().y, 20 + 80 + 70 + 30 + 2 * 15 + 30, 0.01);
  // 600 less 10 of padding on either side, in place of the 100 B was loaded with.
  EXPECT_NEAR(At("Canvas/List/B").Size().x, 580, 0.01) << "controlled width fills the padded inside";
  EXPECT_NEAR(Offset("Canvas/List/A", "C1").y, 40, 0.01);
}

TEST_F(LayoutGroupTest, RebuildLayoutPlacesNewChildrenAtOnce) {
  Load(CanvasWith(R"([{"name": "Row", "size": [600, 100], "components": [{"type": "HorizontalLayoutGroup", "spacing": 5}],
      "children": )" + Children(1, "[100, 100]") + "}]"));
  Frame();
  Node* added = At("Canvas/Row").CreateChild("New");
  added->SetSize({50, 50});
  // No Frame runs after the child is added, so its place at 105, C0's width of 100 plus the
  // spacing of 5, has to come from this call.
  RebuildLayout(At("Canvas/Row"));
  EXPECT_NEAR(Offset("Canvas/Row", "New").x, 105, 0.01);
}

}  // namespace
}  // namespace platform
