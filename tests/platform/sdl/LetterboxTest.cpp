// Placing the 9:16 canvas in windows of other shapes, and mapping pointer pixels back.

#include "platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Letterbox, FitsTheCanvasWithBarsOnTheFreeSides) {
  struct Case {
    int width, height;
    float left, top, scale;
    int canvasWidth, canvasHeight;
  };
  const Case cases[] = {
      {540, 960, 0, 0, 0.5f, 540, 960},      // exact shape
      {1000, 960, 230, 0, 0.5f, 540, 960},   // wide window: bars left and right
      {540, 1200, 0, 120, 0.5f, 540, 960},   // tall window: bars top and bottom
      {0, 0, 0, 0, 1 / 1920.0f, 1, 1},       // minimised: still a usable, tiny canvas
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Letterbox box = Letterbox::Fit({1080, 1920}, c.width, c.height);
    EXPECT_FLOAT_EQ(box.left, c.left);
    EXPECT_FLOAT_EQ(box.top, c.top);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_EQ(box.width, c.canvasWidth);
    EXPECT_EQ(box.height, c.canvasHeight);
  }
}

TEST(Letterbox, TheCanvasTakesTheWindowsShapeWithinPortraitLimits) {
  struct Case {
    const char* name;
    int width, height;
    Vec2 canvas;
  };
  const Case cases[] = {
      {"phone 9:16", 540, 960, {1080, 1920}},
      {"tall phone 9:19.5", 540, 1170, {1080, 2340}},
      {"taller than 9:21 keeps 9:21", 400, 1200, {1080, 2520}},
      {"tablet 3:4", 720, 960, {1440, 1920}},
      {"desktop 16:9 keeps 3:4", 1920, 1080, {1440, 1920}},
      {"minimised", 0, 0, {1440, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Letterbox::CanvasShapeFor(c.width, c.height), c.canvas);
  }
}

TEST(Letterbox, PixelsMapToCanvasUnitsWithOriginAtCentreAndYUp) {
  Letterbox box = Letterbox::Fit({1080, 1920}, 1000, 960);  // 230 px bars left and right
  EXPECT_EQ(box.ToCanvas(230 + 270, 480), (Vec2{0, 0}));
  EXPECT_EQ(box.ToCanvas(230, 0), (Vec2{-540, 960}));
  EXPECT_EQ(box.ToCanvas(230 + 540, 960), (Vec2{540, -960}));
  EXPECT_LT(box.ToCanvas(10, 480).x, -540);  // on a bar: outside the canvas
  Vec2 p{123, -456};
  Vec2 frame = box.ToFrame(p);
  EXPECT_EQ(box.FrameTransform().Apply(p), frame);
  Vec2 back = box.ToCanvas(frame.x + box.left, frame.y + box.top);
  EXPECT_NEAR(back.x, p.x, 1e-3);
  EXPECT_NEAR(back.y, p.y, 1e-3);
}

}  // namespace
}  // namespace platform
