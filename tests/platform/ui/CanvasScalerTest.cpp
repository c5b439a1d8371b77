// The canvas scaler keeps the reference layout on screens of other shapes.

#include "platform/ui/CanvasScaler.h"

#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace platform {
namespace {

struct ScaleCase {
  Vec2 screen;
  float match;
  Vec2 canvas;
  friend std::ostream& operator<<(std::ostream& out, const ScaleCase& c) {
    return out << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
};

class CanvasScalerTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTest, CanvasSizeBlendsWidthAndHeightFitByMatch) {
  CanvasScaler scaler;
  scaler.SetMatchWidthOrHeight(GetParam().match);
  Vec2 canvas = scaler.CanvasSizeFor(GetParam().screen);
  EXPECT_NEAR(canvas.x, GetParam().canvas.x, 0.05);
  EXPECT_NEAR(canvas.y, GetParam().canvas.y, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScaleCase{{1080, 1920}, 0, {1080, 1920}},  // the reference shape at any match
                      ScaleCase{{540, 960}, 1, {1080, 1920}},
                      ScaleCase{{1080, 2400}, 0, {1080, 2400}},  // a tall phone matched by width grows taller
                      ScaleCase{{1080, 2400}, 1, {864, 1920}},   // matched by height it narrows
                      ScaleCase{{1536, 2048}, 0, {1080, 1440}},  // a tablet matched by width
                      ScaleCase{{1536, 2048}, 1, {1440, 1920}},
                      // Half way: scale = sqrt(2 × 1) for a screen twice the reference width.
                      ScaleCase{{2160, 1920}, 0.5f, {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
                      ScaleCase{{1080, 1920}, 7, {1080, 1920}}));  // match clamps to 0..1

class CanvasScalerSceneTest : public testing::UiTest {
 protected:
  ~CanvasScalerSceneTest() override { CanvasScaler::SetScreenSize(CanvasScaler::DefaultReferenceResolution); }
};

TEST_F(CanvasScalerSceneTest, SizesItsCanvasFromTheScreenEveryFrame) {
  Load(R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 1}],
      "children": [{"name": "Full", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}])");
  EXPECT_EQ(At("Canvas").Size(), (Vec2{1080, 1920})) << "applied when it wakes";
  CanvasScaler::SetScreenSize({1080, 2400});
  Frame();
  EXPECT_NEAR(At("Canvas/Full").Size().x, 864, 0.05);
  EXPECT_NEAR(At("Canvas/Full").Size().y, 1920, 0.05);
  At("Canvas").GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(0);
  EXPECT_NEAR(At("Canvas").Size().y, 2400, 0.05) << "a changed match applies at once";
  CanvasScaler::SetScreenSize({0, 0});
  EXPECT_EQ(CanvasScaler::ScreenSize(), (Vec2{1080, 2400})) << "a minimised window keeps the last size";
}

}  // namespace
}  // namespace platform
