// The software renderer's shortcuts (copies of art and text kept at their drawn sizes, turned
// poses kept at their angles, opaque art and fills copied instead of blended; frames painted only
// where they changed): a run of frames drawn with them is pixel for pixel the run drawn without
// them, whatever moves, turns, grows, fades, changes image or leaves and re-enters the canvas or a
// clip rectangle between frames. Both runs turn sprites by the same whole steps of angle.

#include "platform/sdl/SdlDisplay.h"

#include "platform/core/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/KeptLayers.h"
#include "tests/harness/SameFrames.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

// The four corners differ, so a copy that is shifted or flipped shows at once. One corner is half
// transparent, which keeps the whole image from counting as opaque.
constexpr const char* QuadrantsSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="0" y="0" width="50" height="50" fill="#ff0000"/>
  <rect x="50" y="0" width="50" height="50" fill="#00ff00"/>
  <rect x="0" y="50" width="50" height="50" fill="#0000ff"/>
  <rect x="50" y="50" width="50" height="50" fill="#ffffff" fill-opacity="0.5"/>
</svg>)svg";
// Soft edges and a gradient: any difference in how a stretch samples shows in these pixels.
constexpr const char* BallSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="70" viewBox="0 0 90 70">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#ffcc00"/><stop offset="1" stop-color="#2040ff" stop-opacity="0.6"/>
  </linearGradient></defs>
  <ellipse cx="45" cy="35" rx="43" ry="33" fill="url(#g)"/>
</svg>)svg";

// Opaque art with hard and soft colour edges.
constexpr const char* TilesSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="60" viewBox="0 0 80 60">
  <defs><linearGradient id="h" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#108030"/><stop offset="1" stop-color="#e0f0a0"/>
  </linearGradient></defs>
  <rect x="0" y="0" width="80" height="60" fill="url(#h)"/>
  <rect x="10" y="10" width="25" height="20" fill="#803000"/>
</svg>)svg";

// Enough for still items to become steady and go into kept layers.
constexpr int Frames = 8;

// The rectangle is in the item's own coordinates and `at` moves its origin, so a rectangle centred
// on zero is scaled about its middle.
DrawItem Sprite(const char* image, Rect rect, Vec2 at, Vec2 scale = {1, 1}) {
  DrawItem item;
  item.kind = DrawKind::Sprite;
  item.image = image;
  item.rect = rect;
  item.transform = Affine::Trs(at, 0, scale);
  return item;
}

// The colour tag puts two colours in one line, so the text cannot be kept as a single-coloured
// piece without the difference showing.
DrawItem Label(Vec2 at, float scale) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.text = "Milk <color=#ffcc00>1.25K</color>";
  item.fontSize = 40;
  item.rect = {-200, -40, 400, 80};
  item.transform = Affine::Trs(at, 0, {scale, scale});
  return item;
}

// Centred on zero, with edges at fractions of a pixel: -61.3 + 122.6 = 61.3 and -47.7 + 95.4 =
// 47.7. An unscaled sprite in this box still has its art stretched, as the box matches none of the
// images' sizes.
const Rect Box{-61.3f, -47.7f, 122.6f, 95.4f};

// The colours of `frames`: a window shows no alpha, which blending leaves a step short of opaque
// in places of the frame.
std::vector<FramePixels> Colours(std::vector<FramePixels> frames) {
  for (FramePixels& frame : frames)
    for (std::uint32_t& pixel : frame.argb) pixel |= 0xff000000u;
  return frames;
}

// A row as the field shows one: a large opaque backdrop under a whole background, still fences
// and a label on it, and a sprite swaying at `cow` above them all.
std::vector<DrawItem> Row(int frame, Vec2 cow, const char* label) {
  std::vector<DrawItem> items{Sprite("ball", {-540, -960, 1080, 1920}, {0, 0}),
                              Sprite("tiles", {-540, -200, 1080, 400}, {0, 100.3f})};
  for (int i = 0; i < 5; ++i)
    items.push_back(Sprite("quadrants", {-20, -40, 40, 80}, {-400 + i * 190.5f, 150}));
  DrawItem text = Label({-250, 220}, 0.7f);
  text.text = label;
  items.push_back(text);
  DrawItem walker = Sprite("ball", Box, cow, {0.55f, 0.55f});
  walker.transform = Affine::Trs(cow, 2 * std::sin(frame * 0.9f), {0.55f, 0.55f});
  items.push_back(walker);
  return items;
}

// The items are a function of the frame number alone, so runs with different settings draw the
// same sequence.
struct Case {
  const char* name;
  std::function<std::vector<DrawItem>(int frame)> items;
  // Checked both ways: true demands at least one piece drawn through a shortcut, false demands
  // none. A case therefore cannot pass merely because the shortcut it was written for was not
  // taken.
  bool usesShortcuts;  // whether the frames take a shortcut at all
};

class DrawShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The streams below create no folders, so this has to come first. Sprites name their art
    // without folder or ending: "ball" stands for art/ball.svg.
    std::filesystem::create_directories(folder / "art");
    std::ofstream(folder / "art" / "quadrants.svg") << QuadrantsSvg;
    std::ofstream(folder / "art" / "ball.svg") << BallSvg;
    std::ofstream(folder / "art" / "tiles.svg") << TilesSvg;
    // The assets folder is shared by the whole program; the old value is kept here and put back in
    // TearDown.
    previousAssets = AssetsDir();
    SetAssetsDir(folder.Path().string());
  }
  void TearDown() override { SetAssetsDir(previousAssets); }

  // The frames of `c` as read back after each one, the pieces drawn through a shortcut and the
  // frames painted only where they changed; what the window showed after each goes to `shown`.
  std::vector<FramePixels> Run(const Case& c, bool shortcuts, bool repaintChanges,
                               std::uint64_t& shortcutDraws, std::uint64_t& partialFrames,
                               bool layers = false, std::vector<FramePixels>* shown = nullptr) {
    std::string error;
    auto display = SdlDisplay::Create({.placement = {},
                                       .hidden = true,
                                       .title = "test",
                                       .vsync = false,
                                       .drawShortcuts = shortcuts,
                                       .repaintChangesOnly = repaintChanges,
                                       .keptLayers = layers},
                                      error);
    EXPECT_NE(display, nullptr) << error;
    std::vector<FramePixels> frames;
    if (!display) return frames;
    for (int frame = 0; frame < frameCount; ++frame) {
      DrawList list;
      list.items = c.items(frame);
      display->Present(list);
      EXPECT_TRUE(display->ReadLastFrame(frames.emplace_back()));
      if (shown) {
        EXPECT_TRUE(display->ReadWindow(shown->emplace_back()));
      }
    }
    shortcutDraws = display->ShortcutDraws();
    partialFrames = display->PartialFrames();
    layerCopies += display->LayerCopies();
    return frames;
  }
  testing::TempFolder folder;
  std::string previousAssets;
  std::uint64_t layerCopies = 0;  // boxes copied from kept layers in every run so far
  int frameCount = Frames;        // in each run
};

std::vector<Case> Cases() {
  const Rect box = Box;  // copied into each case
  return {
      {"still sprite at a scaled size", [=](int) { return std::vector{Sprite("ball", box, {10.4f, 20.2f})}; }, true},
      {"sprite moving by fractions of a pixel",
       [=](int f) { return std::vector{Sprite("ball", box, {-200 + f * 3.3f, 100 - f * 1.7f})}; }, true},
      {"sprite growing every frame",
       [=](int f) { return std::vector{Sprite("ball", box, {0, 0}, {1 + f * 0.07f, 1 + f * 0.05f})}; }, false},
      {"size held for two frames, then changed",
       [=](int f) { return std::vector{Sprite("ball", box, {0, 0}, {1 + (f / 2) * 0.11f, 1})}; }, true},
      {"sprite reaching past the canvas edge",
       [=](int f) { return std::vector{Sprite("quadrants", box, {-530 + f * 0.6f, 935})}; }, true},
      {"sprite moving off the canvas and back",
       [=](int f) { return std::vector{Sprite("ball", box, {f % 3 == 1 ? 900.0f : 100.0f, 0})}; }, true},
      {"image changing in place",
       [=](int f) { return std::vector{Sprite(f < 3 ? "ball" : "quadrants", box, {50, 50})}; }, true},
      {"fading and tinted sprite",
       [=](int f) {
         DrawItem item = Sprite("quadrants", box, {0, -300});
         item.color = {1, 0.8f - f * 0.1f, 0.6f, 1 - f * 0.15f};
         return std::vector{item};
       },
       true},
      {"sprite crossing a clip rectangle, then inside it",
       [=](int f) {
         DrawItem item = Sprite("ball", box, {f < 3 ? 95.5f : 0.0f, 0});
         item.clipped = true;
         item.clip = {-150, -150, 300, 300};
         return std::vector{item};
       },
       true},
      {"sliced sprite over a background",
       [=](int f) {
         DrawItem back = Sprite("quadrants", {-540, -960, 1080, 1920}, {0, 0});
         DrawItem panel = Sprite("ball", {-180.5f, -70.25f, 361, 140.5f}, {0, 100 + f * 0.5f});
         panel.sliceBorder = 20;
         return std::vector{back, panel};
       },
       true},
      {"repeating texture scrolling",
       [=](int f) {
         DrawItem tiles = Sprite("ball", {-400, -200, 800, 400}, {0, 0});
         tiles.kind = DrawKind::Texture;
         tiles.uv = {f * 0.13f, 0, 3.5f, 2};
         return std::vector{tiles};
       },
       true},
      {"shine passing over a sprite",
       [=](int f) {
         DrawItem item = Sprite("ball", box, {0, 0}, {2.1f, 2.1f});
         item.shine = f / float(Frames);
         return std::vector{item};
       },
       true},
      {"opaque sprite at a fraction of a pixel, then faded",
       [=](int f) {
         DrawItem item = Sprite("tiles", box, {-100.3f + f * 0.4f, 200});
         item.color.a = f < 3 ? 1 : 0.7f;
         return std::vector{Sprite("ball", {-540, -960, 1080, 1920}, {0, 0}), item};
       },
       true},
      {"opaque sprite tinted, crossing a clip rectangle and the canvas edge",
       [=](int f) {
         DrawItem item = Sprite("tiles", box, {f < 3 ? 95.5f : 520.0f, 0});
         item.color = {0.9f, 0.5f, 1, 1};
         item.clipped = f % 2 == 0;
         item.clip = {-150, -150, 300, 300};
         return std::vector{Sprite("quadrants", {-540, -960, 1080, 1920}, {0, 0}), item};
       },
       true},
      {"opaque sliced sprite and repeating texture",
       [=](int f) {
         DrawItem panel = Sprite("tiles", {-180.5f, -70.25f, 361, 140.5f}, {0, 100 + f * 0.5f});
         panel.sliceBorder = 12;
         DrawItem tiles = Sprite("tiles", {-400, -200, 800, 400}, {0, -400});
         tiles.kind = DrawKind::Texture;
         tiles.uv = {f * 0.21f, 0, 2.5f, 1.5f};
         return std::vector{panel, tiles};
       },
       true},
      {"opaque and translucent fills",
       [=](int f) {
         DrawItem back = Sprite("ball", {-540, -960, 1080, 1920}, {0, 0});
         DrawItem fill;
         fill.rect = {-100.7f, -50.2f, 201.4f, 100.9f};
         fill.transform = Affine::Trs({f * 0.7f, 0}, 0, {1, 1});
         fill.color = {0.2f, 0.6f, 0.9f, f < 3 ? 1.0f : 0.55f};
         return std::vector{back, fill};
       },
       true},
      {"still turned sprite under a sprite moving across it",
       [=](int f) {
         return std::vector{Sprite("ball", box, {0, 0}, {1.7f, 1.3f}), Sprite("quadrants", box, {-150 + f * 13.0f, 20})};
       },
       true},
      {"still sprite crossing its clip rectangle under a moving one",
       [=](int f) {
         DrawItem still = Sprite("ball", box, {120.5f, 0}, {1.9f, 1.9f});
         still.clipped = true;
         still.clip = {-150, -150, 300, 300};
         return std::vector{still, Sprite("quadrants", {-20, -20, 40, 40}, {60 + f * 11.0f, f * 7.0f})};
       },
       false},
      {"skewed turned sprite moving",
       [=](int f) {
         DrawItem item = Sprite("ball", box, {0, 0});
         item.transform = Affine{1, 0, 0.7f, 1, 30 + f * 9.0f, -200} * Affine::Trs({0, 0}, 35, {1.6f, 0.5f});
         return std::vector{item};
       },
       true},
      {"sprite swaying as it walks, over opaque art",
       [=](int f) {
         DrawItem cow = Sprite("ball", box, {-200 + f * 4.3f, 100.6f}, {0.55f, 0.55f});
         cow.transform = Affine::Trs({-200 + f * 4.3f, 100.6f}, 2 * std::sin(f * 1.1f), {0.55f, 0.55f});
         return std::vector{Sprite("tiles", {-540, -960, 1080, 1920}, {0, 0}), cow};
       },
       true},
      {"tinted, fading sprite spinning through whole turns",
       [=](int f) {
         DrawItem roller = Sprite("quadrants", {-23, -23, 46, 46}, {0, 0});
         roller.transform = Affine::Trs({-80.3f, -650}, -f * 97.3f, {1, 1});
         roller.color = {0.8f, 1, 0.7f, 1 - f * 0.1f};
         return std::vector{roller};
       },
       true},
      {"turned sprite flipped, crossing a clip rectangle",
       [=](int f) {
         DrawItem item = Sprite("ball", box, {0, 0});
         item.transform = Affine::Trs({95.5f + f * 3, 10}, 3 - f * 0.7f, {-1.2f, 1.2f});
         item.clipped = true;
         item.clip = {-150, -150, 300, 300};
         return std::vector{Sprite("quadrants", {-540, -960, 1080, 1920}, {0, 0}), item};
       },
       true},
      {"turned text",
       [=](int f) {
         DrawItem label = Label({10, 40}, 0.9f);
         label.transform = Affine::Trs({10.5f + f, 40}, 15 + f * 0.2f, {0.9f, 0.9f});
         return std::vector{label};
       },
       true},
      {"still row under a sprite walking across it, its label changing once",
       [=](int f) { return Row(f, {-200 + f * 9.3f, 40.4f}, f < 4 ? "Milk 1" : "Milk 2"); }, true},
      {"two still bars ending at the same item, under a sprite walking along both",
       [=](int f) {
         std::vector<DrawItem> items = Row(f, {-150 + f * 7.1f, -100}, "Milk");
         const DrawItem walker = items.back();
         items.pop_back();
         items.push_back(Sprite("tiles", {-540, -150, 1080, 300}, {0, -260.5f}));
         for (int i = 0; i < 4; ++i)
           items.push_back(Sprite("ball", Box, {-300 + i * 200.0f, -300}, {0.6f, 0.6f}));
         items.push_back(walker);
         return items;
       },
       true},
      {"still row with a sprite walking under some of its fences",
       [=](int f) {
         std::vector<DrawItem> items = Row(f, {0, 0}, "Milk");
         DrawItem walker = items.back();
         items.pop_back();
         walker.transform = Affine::Trs({-420 + f * 31.7f, 150.2f}, 0, {0.55f, 0.55f});
         items.insert(items.begin() + 2, walker);  // under the fences, which come after it
         return items;
       },
       true},
      {"still row whose fences change midway, under a still sprite",
       [=](int f) {
         std::vector<DrawItem> items = Row(f, {300, 20}, "Milk");
         items[2].color.a = f == 4 ? 0.5f : 1;
         return items;
       },
       true},
      {"still row scrolling inside its clip rectangle for two frames",
       [=](int f) {
         std::vector<DrawItem> items = Row(f, {0, 60}, "Milk");
         for (DrawItem& item : items) {
           item.transform = Affine::Trs({0, f == 3 || f == 4 ? f * 11.0f : 0}, 0, {1, 1}) * item.transform;
           item.clipped = true;
           item.clip = {-540, -300, 1080, 700};
         }
         return items;
       },
       true},
      {"text at a scaled size, moving",
       [=](int f) { return std::vector{Label({f * 2.5f, -100}, 1.37f), Label({0, 300 - f * 0.3f}, 0.61f)}; }, true},
  };
}

TEST_F(DrawShortcutsTest, FramesMatchTheFramesDrawnWithoutThem) {
  // Every frame painted whole, so that each frame asks for the same copies.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::uint64_t shortcutDraws = 0, plainDraws = 0, partial = 0;
    const std::vector<FramePixels> kept = Run(c, true, false, shortcutDraws, partial, true);
    const std::vector<FramePixels> plain = Run(c, false, false, plainDraws, partial);
    EXPECT_EQ(plainDraws, 0u);
    EXPECT_EQ(shortcutDraws > 0, c.usesShortcuts) << shortcutDraws << " pieces through shortcuts";
    harness::ExpectSameFrames(kept, plain);
  }
  EXPECT_GT(layerCopies, 0u) << "no kept layer was used";
}

TEST_F(DrawShortcutsTest, FramesPaintedWhereTheyChangedMatchFramesPaintedWhole) {
  std::uint64_t partialFrames = 0;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Over a still background with a still label, so that most of each frame stays as it was.
    Case over = c;
    over.items = [&c](int frame) {
      std::vector<DrawItem> items{Sprite("quadrants", {-540, -960, 1080, 1920}, {0.3f, 0.2f})};
      for (DrawItem& item : c.items(frame)) items.push_back(std::move(item));
      items.push_back(Label({-300, -800}, 0.8f));
      return items;
    };
    std::uint64_t draws = 0, partial = 0, whole = 0;
    std::vector<FramePixels> shown;  // the window is given only what changed
    const std::vector<FramePixels> changes = Run(over, true, true, draws, partial, true, &shown);
    const std::vector<FramePixels> painted = Run(over, true, false, draws, whole);
    EXPECT_EQ(whole, 0u);
    partialFrames += partial;
    harness::ExpectSameFrames(changes, painted);
    harness::ExpectSameFrames(Colours(shown), Colours(painted));
  }
  EXPECT_GT(partialFrames, 0u) << "no frame was painted in part";
  EXPECT_GT(layerCopies, 0u) << "no kept layer was used";
}

TEST_F(DrawShortcutsTest, RegionsPaintedFromTheFloorMatchFramesPaintedWhole) {
  // Still for longer than the floor waits, then a sprite walks among the still items and one of
  // them fades: the regions around them start from the floor, which ends at the walker and then
  // at the faded item. No item is large enough to start a layer of its own.
  constexpr int Still = KeptLayers::FloorSteadyFrames + 2;
  frameCount = Still + 8;
  const Case c{"still items, then a sprite walking among them",
               [](int f) {
                 std::vector<DrawItem> items{Sprite("quadrants", {-540, -960, 1080, 1920}, {0.3f, 0.2f})};
                 for (int i = 0; i < 6; ++i)
                   items.push_back(Sprite(i % 2 ? "ball" : "tiles", Box, {-300 + i * 110.5f, 40.2f}, {0.8f, 0.8f}));
                 items[2].color.a = f >= Still + 4 ? 0.6f : 1;
                 items.insert(items.begin() + 4, Sprite("ball", Box, {-350 + std::max(0, f - Still) * 27.3f, 70}));
                 items.push_back(Label({0, 300}, 0.8f));
                 return items;
               },
               true};
  std::uint64_t draws = 0, partial = 0, whole = 0;
  std::vector<FramePixels> shown;
  const std::vector<FramePixels> changes = Run(c, true, true, draws, partial, true, &shown);
  EXPECT_GT(layerCopies, 0u) << "the floor was not used";
  const std::vector<FramePixels> painted = Run(c, true, false, draws, whole);
  EXPECT_GT(partial, 0u);
  harness::ExpectSameFrames(changes, painted);
  harness::ExpectSameFrames(Colours(shown), Colours(painted));
  // Every frame painted whole, from the floor once it is there.
  layerCopies = 0;
  const std::vector<FramePixels> fromFloor = Run(c, true, false, draws, whole, true);
  EXPECT_GT(layerCopies, 0u) << "the floor was not used";
  harness::ExpectSameFrames(fromFloor, painted);
}

TEST_F(DrawShortcutsTest, SwayingSpritesAreRepaintedInPartFromTheirKeptPoses) {
  // A pose touches no pixel beyond what the turned piece would: no frame falls back to a whole one.
  for (const Case& c : Cases()) {
    if (std::string(c.name) != "sprite swaying as it walks, over opaque art") continue;
    std::uint64_t draws = 0, partial = 0;
    Run(c, true, true, draws, partial);
    EXPECT_GT(draws, 0u);
    EXPECT_EQ(partial, std::uint64_t(Frames - 1));
    return;
  }
  ADD_FAILURE() << "no swaying case";
}

}  // namespace
}  // namespace platform
