// The display's caches drop texts and rasters not drawn for a while and reuse the memory of
// what they dropped for what comes next: whatever was dropped before, a text or sprite drawn
// afterwards shows exactly what it shows on a display that never dropped anything.

#include "platform/sdl/SdlDisplay.h"

#include "platform/core/Assets.h"
#include "platform/render/DrawList.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Two pieces of art of one size, so a copy kept for one would fit the other.
constexpr const char* TilesSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="60" viewBox="0 0 80 60">
  <rect x="0" y="0" width="80" height="60" fill="#108030"/>
  <rect x="10" y="10" width="25" height="20" fill="#803000"/>
</svg>)svg";
constexpr const char* BallSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="60" viewBox="0 0 80 60">
  <ellipse cx="40" cy="30" rx="38" ry="28" fill="#2040ff" fill-opacity="0.6"/>
</svg>)svg";

// Long enough for the caches to drop what is not drawn (they keep it for a few seconds).
constexpr int FramesAway = 300;
// Drawn more than once, so copies at the drawn size are kept too.
constexpr int FramesShown = 3;

DrawItem Label(const char* text, float scale = 1, bool bestFit = false) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.text = text;
  item.fontSize = 40;
  item.rect = {-200, -40, 400, 80};
  item.transform = Affine::Trs({12.5f, 30.25f}, 0, {scale, scale});
  item.bestFit = bestFit;
  item.minFontSize = 10;
  return item;
}

DrawItem Sprite(const char* image, float scale) {
  DrawItem item;
  item.kind = DrawKind::Sprite;
  item.image = image;
  item.rect = {-40, -30, 80, 60};
  item.transform = Affine::Trs({-20.5f, 10}, 0, {scale, scale});
  return item;
}

struct Case {
  const char* name;
  DrawItem before;  // drawn, then dropped by the caches
  DrawItem after;
};

class CacheReuseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::filesystem::create_directories(folder / "art");
    std::ofstream(folder / "art" / "tiles.svg") << TilesSvg;
    std::ofstream(folder / "art" / "ball.svg") << BallSvg;
    previousAssets = AssetsDir();
    SetAssetsDir(folder.Path().string());
  }
  void TearDown() override { SetAssetsDir(previousAssets); }

  std::unique_ptr<SdlDisplay> Open() {
    std::string error;
    auto display = SdlDisplay::Create({.placement = {}, .hidden = true, .title = "test", .vsync = false}, error);
    EXPECT_NE(display, nullptr) << error;
    return display;
  }

  static FramePixels Show(SdlDisplay& display, const std::vector<DrawItem>& items, int frames) {
    DrawList list;
    FramePixels pixels;
    for (int frame = 0; frame < frames; ++frame) {
      list.items = items;
      display.Present(list);
    }
    EXPECT_TRUE(display.ReadLastFrame(pixels));
    return pixels;
  }

  testing::TempFolder folder;
  std::string previousAssets;
};

TEST_F(CacheReuseTest, WhatIsDrawnAfterADroppedEntryLooksAsOnAFreshDisplay) {
  const Case cases[] = {
      {"a short text after a long one", Label("Milk 1234567 bottles"), Label("12")},
      {"a long text after a short one", Label("1"), Label("The milk keeps flowing")},
      {"a number of the same width, both scaled", Label("+1.25K", 1.37f), Label("+3.75K", 1.37f)},
      {"plain text after coloured text", Label("a<color=#ff0000>b</color>c"), Label("abc")},
      {"a best-fit text after another", Label("Thirty cows in one long row", 1, true), Label("Two cows", 1, true)},
      {"two lines after one", Label("one line"), Label("first\nsecond")},
      {"a text with nothing to draw after a drawn one", Label("Milk", 1.37f), Label("   ", 1.37f)},
      {"translucent art after opaque art of its size", Sprite("tiles", 1.21f), Sprite("ball", 1.21f)},
      {"opaque art after translucent art of its size", Sprite("ball", 0.83f), Sprite("tiles", 0.83f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reused = Open();
    auto fresh = Open();
    if (!reused || !fresh) return;
    Show(*reused, {c.before}, FramesShown);
    Show(*reused, {}, FramesAway);
    const std::uint64_t rendered = reused->TextRenderCount();
    const FramePixels afterDrop = Show(*reused, {c.after}, FramesShown);
    // Rendered once and then found under its own key.
    EXPECT_EQ(reused->TextRenderCount() - rendered, c.after.kind == DrawKind::Text ? 1u : 0u);
    const FramePixels expected = Show(*fresh, {c.after}, FramesShown);
    ASSERT_EQ(afterDrop.argb.size(), expected.argb.size());
    EXPECT_TRUE(afterDrop.argb == expected.argb);

  }
}

}  // namespace
}  // namespace platform
