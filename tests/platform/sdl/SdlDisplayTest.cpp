// The SDL window backend drawing real frames with no X server (SDL's dummy video driver and
// the software renderer, which also leaves nothing behind for the leak checker):
// placement of every kind of item, text, caches, missing art and screenshots.

#include "platform/sdl/SdlDisplay.h"

#include "platform/core/Assets.h"
#include "platform/render/DrawList.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

// 100×100 art in four quadrants: red top-left, green top-right, blue bottom-left, white
// bottom-right; any mix-up of axes, flips or crops shows as a wrong colour.
constexpr const char* QuadrantsSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="0" y="0" width="50" height="50" fill="#ff0000"/>
  <rect x="50" y="0" width="50" height="50" fill="#00ff00"/>
  <rect x="0" y="50" width="50" height="50" fill="#0000ff"/>
  <rect x="50" y="50" width="50" height="50" fill="#ffffff"/>
</svg>)";

// Written as 0xRRGGBB, the form At returns once alpha is masked off.
constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF, Yellow = 0xFFFF00;
constexpr Color ClearColor{0.1f, 0.1f, 0.1f, 1};
// 0.1 of 255 is 25.5, which rounds to 26, or 0x1A, in each channel.
constexpr std::uint32_t Cleared = 0x1A1A1A;

// Gives each test its own hidden display and an assets folder holding just the quadrant art. Tests
// build items with Sprite and Label, send them through Draw, and probe the returned pixels with At
// and Near in canvas units, with the origin at the centre and y up.
class SdlDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No X server in CI: the dummy driver draws without one (kept when a run chose a driver).
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::filesystem::create_directories(folder / "art");
    // The temporary stream closes at the end of this statement, so the art is complete on disk
    // before the display exists.
    std::ofstream(folder / "art" / "quadrants.svg") << QuadrantsSvg;
    // Must be read before SetAssetsDir replaces it, as TearDown puts it back.
    previousAssets = AssetsDir();
    SetAssetsDir(folder.Path().string());
    std::string error;
    display = SdlDisplay::Create({.placement = {}, .hidden = true, .title = "test", .vsync = false}, error);
    // A fatal failure here skips the test body, so tests can use the display without checking it.
    ASSERT_NE(display, nullptr) << error;
  }
  void TearDown() override {
    // The display goes first, while the assets folder it was created with is still set; the
    // restored path then serves later tests in the same process.
    display.reset();
    SetAssetsDir(previousAssets);
  }

  static DrawItem Sprite(Rect rect, Vec2 at = {}, float degrees = 0, Vec2 scale = {1, 1}) {
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.image = "quadrants";
    item.rect = rect;
    item.transform = Affine::Trs(at, degrees, scale);
    return item;
  }
  static DrawItem Label(std::string text, std::string language, Vec2 at) {
    DrawItem item;
    item.kind = DrawKind::Text;
    item.text = std::move(text);
    item.languageCode = std::move(language);
    item.fontSize = 64;
    // Corner and size: the box spans -400 to 400 by -60 to 60 around the point the transform
    // places.
    item.rect = {-400, -60, 800, 120};
    item.transform = Affine::Trs(at, 0, {1, 1});
    return item;
  }

  FramePixels Draw(std::vector<DrawItem> items) {
    DrawList list;
    list.clearColor = ClearColor;
    list.items = std::move(items);
    display->Present(list);
    FramePixels pixels;
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failed
    // read the pixels are still returned and the test goes on.
    EXPECT_TRUE(display->ReadLastFrame(pixels));
    return pixels;
  }

  // The colour at a canvas point, without alpha.
  static std::uint32_t At(const FramePixels& pixels, Vec2 canvas) {
    // The canvas is taken as 1080 by 1920. In a frame 540 pixels wide the scale is 0.5, so canvas
    // point (200, 300) becomes pixel (370, 330); y is subtracted because pixel rows run downwards.
    float scale = pixels.width / 1080.0f;
    int x = int((canvas.x + 540) * scale), y = int((960 - canvas.y) * scale);
    return pixels.At(x, y) & 0xFFFFFF;
  }
  static bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      // Each channel may differ by up to 40, which absorbs rounding and smoothed edges. The casts
      // to int matter, since an unsigned difference below zero would wrap to a huge number.
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
    }
    return true;
  }

  testing::TempFolder folder;
  std::string previousAssets;
  std::unique_ptr<SdlDisplay> display;
};

TEST_F(SdlDisplayTest, PlacesEachKindOfItem) {
  struct Probe {
    Vec2 point;
    std::uint32_t color;
  };
  struct Case {
    const char* name;
    DrawItem item;
    std::vector<Probe> probes;
  };
  // The art's quadrants are 100 units wide here, so probes at 50 either side of the centre hit the
  // middle of each.
  const Rect square{-100, -100, 200, 200};
  DrawItem solid;
  solid.rect = {-100, -50, 200, 100};
  solid.transform = Affine::Trs({200, 300}, 0, {1, 1});
  solid.color = {1, 1, 0, 1};
  DrawItem rotatedSolid = solid;
  // A quarter turn makes the 200 by 100 box 100 by 200, so (200, 370), 70 above its centre,
  // changes from bare to covered.
  rotatedSolid.transform = Affine::Trs({200, 300}, 90, {1, 1});
  DrawItem horizontal = Sprite(square);
  horizontal.fill = FillMethod::Horizontal;
  horizontal.fillAmount = 0.5f;
  DrawItem fromTop = Sprite(square);
  fromTop.fill = FillMethod::Vertical;
  fromTop.fillOrigin = 1;
  fromTop.fillAmount = 0.5f;
  DrawItem radial = Sprite(square);
  radial.fill = FillMethod::Radial360;
  // A quarter sweep, starting at the top and going clockwise by default, leaves just the green
  // top-right quadrant.
  radial.fillOrigin = 2;
  radial.fillAmount = 0.25f;
  DrawItem tinted = Sprite(square);
  // Tint multiplies channel by channel: white becomes red and blue becomes black.
  tinted.color = {1, 0, 0, 1};
  DrawItem tiles = Sprite({-200, -100, 400, 200});
  tiles.kind = DrawKind::Texture;
  // A uv width of 2 puts two copies of the art side by side, each 200 units wide, so red shows at
  // both -150 and 50.
  tiles.uv = {0, 0, 2, 1};
  DrawItem scrolled = tiles;
  // Starting halfway through the art moves the seam to x = 0: at -10 u is 0.975, still white, and
  // at 10 it is 1.025, which wraps round to blue.
  scrolled.uv = {0.5f, 0, 1, 1};
  DrawItem clipped = solid;
  clipped.transform = {};
  clipped.rect = {-300, -300, 600, 600};
  clipped.clipped = true;
  // Keeps the top-right quarter of the 600-unit square.
  clipped.clip = {0, 0, 300, 300};
  DrawItem aspect = Sprite({-200, -100, 400, 200});
  // Square art in a 400 by 200 box shrinks to the middle 200 by 200, leaving (-150, 0) bare.
  aspect.preserveAspect = true;

  // Positive degrees turn anticlockwise, so the red quadrant moves from top-left to bottom-left.
  // The half-size sprite covers x 250 to 350; its probe at 370 would be inside it at full size.
  const Case cases[] = {
      {"solid", solid, {{{200, 300}, Yellow}, {{350, 300}, Cleared}, {{200, 370}, Cleared}}},
      {"rotated solid", rotatedSolid, {{{200, 370}, Yellow}, {{350, 300}, Cleared}}},
      {"sprite", Sprite(square), {{{-50, 50}, Red}, {{50, 50}, Green}, {{-50, -50}, Blue}, {{50, -50}, White}}},
      {"rotated sprite", Sprite(square, {}, 90), {{{-50, -50}, Red}, {{-50, 50}, Green}, {{50, -50}, Blue}}},
      {"flipped sprite", Sprite(square, {}, 0, {1, -1}), {{{-50, -50}, Red}, {{50, -50}, Green}}},
      {"scaled sprite", Sprite(square, {300, 0}, 0, {0.5f, 0.5f}), {{{275, 25}, Red}, {{325, -25}, White}, {{370, 0}, Cleared}}},
      {"horizontal fill", horizontal, {{{-50, 50}, Red}, {{-50, -50}, Blue}, {{50, 50}, Cleared}}},
      {"vertical fill from the top", fromTop, {{{-50, 50}, Red}, {{50, 50}, Green}, {{-50, -50}, Cleared}}},
      {"radial fill", radial, {{{50, 50}, Green}, {{-50, 50}, Cleared}, {{50, -50}, Cleared}}},
      {"tint", tinted, {{{50, -50}, Red}, {{-50, -50}, 0x000000}}},
      {"repeating texture", tiles, {{{-150, 50}, Red}, {{-50, 50}, Green}, {{50, 50}, Red}, {{150, -50}, White}}},
      {"scrolled texture", scrolled, {{{-150, 50}, Green}, {{-10, -50}, White}, {{10, -50}, Blue}, {{150, 50}, Red}}},
      {"clipping", clipped, {{{100, 100}, Yellow}, {{-100, 100}, Cleared}, {{100, -100}, Cleared}}},
      {"preserve aspect", aspect, {{{-50, 50}, Red}, {{50, -50}, White}, {{-150, 0}, Cleared}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one display, so a Cleared probe also fails on anything left from the case
    // before.
    FramePixels pixels = Draw({c.item});
    for (const Probe& probe : c.probes) {
      std::uint32_t seen = At(pixels, probe.point);
      EXPECT_TRUE(Near(seen, probe.color)) << "at (" << probe.point.x << ", " << probe.point.y << "): " << std::hex
                                           << seen << " instead of " << probe.color;
    }
  }
}

TEST_F(SdlDisplayTest, MissingArtShowsAPlaceholderAndIsLoggedOnce) {
  testing::CapturedLog log;
  DrawItem missing = Sprite({-100, -100, 200, 200});
  missing.image = "no_such_art";
  FramePixels first = Draw({missing});
  Draw({missing});
  size_t magenta = 0;
  // A grid of 20 by 20 points, from -95 to 76 each way, so the test needs some magenta in the
  // placeholder but no particular pattern.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) magenta += Near(At(first, {-95.0f + x * 9, -95.0f + y * 9}), 0xFF00FF);
  }
  EXPECT_GT(magenta, 0u);
  EXPECT_TRUE(log.Has(LogLevel::Error, {"no_such_art", "placeholder"}));
  // Two frames showed the missing art, yet one error is logged.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SdlDisplayTest, DrawsEnglishAndChineseTextAndRendersStaticTextOnce) {
  std::vector<DrawItem> items = {Label("Milk 123", "en", {0, 300}), Label("\xE7\x89\x9B\xE5\xA5\xB6", "zh-cn", {0, -300})};
  FramePixels pixels = Draw(items);
  // Counts the points that differ from the background along one line through the label's middle,
  // two canvas units apart.
  auto inked = [&](float y) {
    size_t count = 0;
    for (float x = -300; x < 300; x += 2) count += !Near(At(pixels, {x, y}), Cleared);
    return count;
  };
  EXPECT_GT(inked(300), 5u);
  EXPECT_GT(inked(-300), 5u);

  // Later counts are compared with this one, so it does not matter how many renders the first
  // frame took.
  std::uint64_t rendered = display->TextRenderCount();
  Draw(items);
  EXPECT_EQ(display->TextRenderCount(), rendered);
  items[0].color.a = 0.5f;  // fades reuse the texture
  Draw(items);
  EXPECT_EQ(display->TextRenderCount(), rendered);
  items[0].text = "Milk 124";
  Draw(items);
  // Only the changed label is rendered again; the other keeps its texture.
  EXPECT_EQ(display->TextRenderCount(), rendered + 1);
}

TEST_F(SdlDisplayTest, TextWrapsAtTheWidthInBothScripts) {
  struct Case {
    const char* language;
    const char* text;
  };
  // The Chinese text has no spaces, so it can only wrap between characters.
  const Case cases[] = {
      {"en", "The cows are happy and the milk keeps flowing into the factory"},
      {"zh-cn", "\xE5\xA5\xB6\xE7\x89\x9B\xE5\xBE\x88\xE5\xBC\x80\xE5\xBF\x83\xE7\x89\x9B\xE5\xA5\xB6\xE6\xBA\x90"
                "\xE6\xBA\x90\xE4\xB8\x8D\xE6\x96\xAD\xE5\x9C\xB0\xE6\xB5\x81\xE5\x90\x91\xE5\xB7\xA5\xE5\x8E\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A width of 0 sets no limit, which gives the size of the text on a single line.
    Vec2 line = display->MeasureText(c.text, 40, 0, c.language);
    Vec2 wrapped = display->MeasureText(c.text, 40, 300, c.language);
    EXPECT_GT(line.x, 300);
    EXPECT_LE(wrapped.x, 300);
    // 2.5 line heights means at least three lines, with room for rounding.
    EXPECT_GE(wrapped.y, 2.5f * line.y);
  }
  Vec2 tagged = display->MeasureText("<size=80>A</size>", 40, 0, "en");
  // The tag doubles the size from 40 to 80; 1.5 leaves room for font metrics that do not scale
  // exactly.
  EXPECT_GT(tagged.y, display->MeasureText("A", 40, 0, "en").y * 1.5f);
  EXPECT_EQ(display->MeasureText("", 40, 0, "en").x, 0);
}

TEST_F(SdlDisplayTest, BestFitShrinksATextOntoOneLineDownToItsSmallestSize) {
  struct Case {
    const char* name;
    bool bestFit;
    float minFontSize;
    bool oneLine;  // otherwise wrapped within the width
  };
  // At 64 the label is wider than its 300-unit box. Shrinking may go down to 8 in the first case,
  // but stops at 56, still too wide, in the second.
  const Case cases[] = {
      {"shrinks onto one line", true, 8, true},
      {"wraps at the smallest size when even that is too wide", true, 56, false},
      {"wraps without best fit", false, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawItem label = Label("Gold 1234567890 ZZ", "en", {0, 0});
    label.rect = {-150, -150, 300, 300};
    label.bestFit = c.bestFit;
    label.minFontSize = c.minFontSize;
    FramePixels pixels = Draw({label});
    // The extents start inside out so that the first inked point sets all four; if nothing was
    // drawn, left stays above right and the assertion after the scan fails.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (float y = -200; y < 200; y += 2) {
      for (float x = -400; x < 400; x += 2) {
        if (Near(At(pixels, {x, y}), Cleared)) continue;
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
      }
    }
    ASSERT_LT(left, right);
    // The box ends at 150; the extra 2 units are one sampling step.
    EXPECT_GE(left, -152);
    EXPECT_LE(right, 152);
    // The height of one line at the label's full size of 64, against which the inked height is
    // judged: well under it when shrunk onto one line, above it when wrapped.
    float lineHeight = display->MeasureText("Gold", 64, 0, "en").y;
    if (c.oneLine) {
      EXPECT_LT(top - bottom, lineHeight * 0.6f);
    } else {
      EXPECT_GT(top - bottom, lineHeight);
    }
  }
}

TEST_F(SdlDisplayTest, FindsTheFontOfEachLanguage) {
  // Only part of the file name is compared, so the fonts may be in different folders on different
  // machines.
  EXPECT_NE(display->FontFile("en").find("DejaVuSans"), std::string::npos) << display->FontFile("en");
  EXPECT_NE(display->FontFile("zh-cn").find("wqy"), std::string::npos) << display->FontFile("zh-cn");
  EXPECT_NE(display->FontFile("zh-tw").find("wqy"), std::string::npos) << display->FontFile("zh-tw");
}

TEST_F(SdlDisplayTest, TellsWhetherItsFontsShowAText) {
  struct Case {
    const char* name;
    const char* text;
    const char* language;
    bool shown;
  };
  // The line break in the first text must not count as a character the font lacks.
  const Case cases[] = {
      {"latin", "Milk 123\nGold", "en", true},
      {"chinese in its own language", "\xE7\x89\x9B\xE5\xA5\xB6", "zh-cn", true},
      {"chinese in the english menu, through the chinese font", "\xE7\x89\x9B\xE5\xA5\xB6", "en", true},
      {"a private-use character no font has", "Milk \xF3\xB0\x80\x80", "en", false},
  };
  for (const Case& c : cases) EXPECT_EQ(display->ShowsText(c.text, c.language), c.shown) << c.name;
}

TEST_F(SdlDisplayTest, ReloadedFontsDrawEveryTextAgainWithTheSamePixels) {
  std::vector<DrawItem> items = {Label("Milk 123", "en", {0, 300}),
                                 Label("\xE7\x89\x9B\xE5\xA5\xB6", "zh-cn", {0, -300})};
  FramePixels before = Draw(items);
  std::uint64_t rendered = display->TextRenderCount();
  display->ReloadFonts();
  FramePixels after = Draw(items);
  // Each of the two labels is rendered exactly once more, so no texture made with the old fonts is
  // reused.
  EXPECT_EQ(display->TextRenderCount(), rendered + items.size());
  // Exact equality rather than Near: the same fonts must give the same pixels.
  EXPECT_EQ(after.argb, before.argb);
}

TEST_F(SdlDisplayTest, ScreenshotWritesTheLastFrameAsPng) {
  std::string path = (folder / "shot.png").string();
  {
    // Nothing has been presented yet, so there is no frame to save. The inner scope ends this
    // capture before the drawing below and before another log is made.
    testing::CapturedLog log;
    EXPECT_FALSE(display->SaveScreenshot(path));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  }
  DrawItem solid;
  // Covers the upper half of the canvas, so the pixels near the top and bottom compared below must
  // differ.
  solid.rect = {-540, 0, 1080, 960};
  solid.color = {0, 0, 1, 1};
  FramePixels pixels = Draw({solid, Sprite({-100, -100, 200, 200}, {0, -400})});
  EXPECT_NE(pixels.At(10, 10), pixels.At(10, 950));  // not a blank frame
  ASSERT_TRUE(display->SaveScreenshot(path));
  std::ifstream file(path, std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The size fields read below end at byte 24, so a shorter file must stop the test here.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto be32 = [&](size_t at) {
    // Bytes go through uint8_t first, because a char of 0x80 or more may be negative and would
    // spread its sign over the higher bits.
    return (std::uint32_t(std::uint8_t(png[at])) << 24) | (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
  };
  // The 8-byte signature, 4-byte chunk length and 4-byte chunk type put the width at byte 16 and
  // the height at 20.
  EXPECT_EQ(be32(16), 540u);  // IHDR width and height: the canvas area at window resolution
  EXPECT_EQ(be32(20), 960u);

  testing::CapturedLog log;
  EXPECT_FALSE(display->SaveScreenshot((folder / "missing-folder" / "shot.png").string()));
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The dummy video driver's one screen is 1024×768, a small laptop's height.
TEST(SdlDisplayPlacement, AWindowOpensInsideTheUsableAreaOfItsScreen) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  struct Case {
    const char* name;
    WindowPlacement placement;
  };
  // The second window is taller than the 768-pixel screen and has to shrink. The third would fit,
  // but its bottom edge would be at 1200, so it cannot stay where it was.
  const Case cases[] = {
      {"first start", {}},
      {"remembered from a larger screen", {.x = 0, .y = 0, .width = 540, .height = 960}},
      {"remembered hanging off the bottom", {.x = 100, .y = 500, .width = 400, .height = 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto display = SdlDisplay::Create(
        {.placement = c.placement, .fitScreen = true, .hidden = true, .vsync = false}, error);
    ASSERT_NE(display, nullptr) << error;
    struct {
      int x, y, w, h;
    } usable{0, 0, 1024, 768};
    const WindowPlacement placed = display->Placement();
    EXPECT_GE(*placed.y, usable.y);
    EXPECT_LE(*placed.y + placed.height, usable.y + usable.h);
    EXPECT_GE(*placed.x, usable.x);
    EXPECT_LE(*placed.x + placed.width, usable.x + usable.w);
    // Shrinking 540 by 960 to a height of 768 gives a width of 432, the same ratio of 0.5625. The
    // tolerance covers rounding to whole pixels.
    EXPECT_NEAR(float(placed.width) / float(placed.height),
                float(c.placement.width) / float(c.placement.height), 0.01f)
        << "the window keeps its shape";
    // No remembered x marks a first start.
    if (!c.placement.x) {
      EXPECT_EQ(placed.height, usable.h) << "a first start takes the whole height";
    }
  }
}

}  // namespace
}  // namespace platform
