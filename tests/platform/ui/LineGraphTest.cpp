// The line graph: one bar a segment between its points, breaks where a point is not finite, a
// dot for a point alone, all carried by the node's transform.

#include "platform/ui/LineGraph.h"

#include "platform/render/SceneRenderer.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

using testing::CanvasWith;

class LineGraphTest : public testing::UiTest {
 protected:
  void SetUp() override {
    Load(CanvasWith(R"([{"name": "Plot", "size": [200, 100], "position": [40, 20],
                         "components": [{"type": "LineGraph", "color": "#ff0000", "lineWidth": 4}]}])"));
    graph = At("Canvas/Plot").GetComponent<LineGraph>();
  }
  std::vector<DrawItem> Drawn() {
    frame.Clear();
    renderer.Build(*scene, frame, "en");
    return frame.items;
  }
  // Where a bar's axis starts and ends in the world: the middle of its short sides.
  static std::pair<Vec2, Vec2> Ends(const DrawItem& bar) {
    const Rect& r = bar.rect;
    const float half = r.height / 2;
    return {bar.transform.Apply({r.x + half, r.y + half}),
            bar.transform.Apply({r.x + r.width - half, r.y + half})};
  }

  SceneRenderer renderer;
  DrawList frame;
  LineGraph* graph = nullptr;
};

TEST_F(LineGraphTest, EachSegmentIsABarFromPointToPointOverTheRectangle) {
  graph->SetPoints({{0, 0}, {0.5f, 1}, {1, 0.5f}});
  const std::vector<DrawItem> items = Drawn();
  ASSERT_EQ(items.size(), 2u);
  const auto [a, b] = Ends(items[0]);
  const auto [c, d] = Ends(items[1]);
  EXPECT_NEAR(b.x - a.x, 100, 1e-3);
  EXPECT_NEAR(b.y - a.y, 100, 1e-3);
  EXPECT_NEAR(c.x, b.x, 1e-3) << "the segments join";
  EXPECT_NEAR(c.y, b.y, 1e-3);
  EXPECT_NEAR(d.x - c.x, 100, 1e-3);
  EXPECT_NEAR(d.y - c.y, -50, 1e-3);
  EXPECT_FLOAT_EQ(items[0].rect.height, 4);
  EXPECT_EQ(items[0].kind, DrawKind::Solid);
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
}

TEST_F(LineGraphTest, APointThatIsNotFiniteBreaksTheLineAndALonePointIsADot) {
  const float gap = std::numeric_limits<float>::quiet_NaN();
  graph->SetPoints({{0, 0}, {0.1f, 0.1f}, {gap, gap}, {0.5f, 0.5f}, {gap, gap}, {0.9f, 0.9f}, {1, 1}});
  const std::vector<DrawItem> items = Drawn();
  ASSERT_EQ(items.size(), 3u) << "two segments and one dot";
  EXPECT_FLOAT_EQ(items[1].rect.width, 8);
  EXPECT_FLOAT_EQ(items[1].rect.height, 8);
}

TEST_F(LineGraphTest, NoPointsDrawNothing) {
  EXPECT_TRUE(Drawn().empty());
  graph->SetPoints({{0.5f, 0.5f}, {0.5f, 0.5f}});
  EXPECT_EQ(Drawn().size(), 0u) << "a segment of no length has no direction";
}

}  // namespace
}  // namespace platform
