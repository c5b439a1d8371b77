// The game's own scene in a window on the software renderer: a run of frames with every species
// unlocked (rows, walking cows, a busy factory, an open dialog) is pixel for pixel the same with
// the renderer's shortcuts and kept layers as without them, and painted only where it changed
// as painted whole (also while the list scrolls).

#include "app/GameContent.h"
#include "core/GameDataUtils.h"
#include "core/JsonUtils.h"
#include "core/TaskData.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/time/WallClock.h"
#include "tests/harness/SameFrames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each run gets a new engine, its own in-memory prefs, the same starting clock value and stub
// audio, haptics and ads, so two runs differ in nothing but the display switches passed to Frames.
// Frames warms the scene up, records the pictures that follow and reads the window's counters.
// Each test compares two such runs and uses the counters to prove that the switches took effect.
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int WarmUpFrames = 90;
constexpr int ComparedFrames = 30;

std::unique_ptr<platform::PrefsStore> EverySpeciesUnlocked() {
  auto prefs = std::make_unique<platform::MemoryPrefsStore>();
  CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
  for (CowData& species : roster.cowDatas) species.unlock = true;
  // The whole roster goes in as JSON under one key. It starts from the design data, so the unlock
  // flags are all that differs from it.
  prefs->SetString("CowData", JsonUtils::ToJson(roster));
  prefs->SetInt("factoryLevel", 30);
  return prefs;
}

struct Painted {
  std::vector<platform::FramePixels> frames;  // after the warm-up
  std::uint64_t shortcutDraws = 0;
  std::uint64_t partialFrames = 0;
  std::uint64_t layerCopies = 0;
};

// Records one run with the given switches. The frame step is constant and the scroll depends on
// the loop index alone, so two calls feed the game the same input.
Painted Frames(bool shortcuts, bool repaintChanges, bool layers) {
  Painted painted;
  std::vector<platform::FramePixels>& frames = painted.frames;
  std::string error;
  auto display = platform::SdlDisplay::Create({.placement = {},
                                               .hidden = true,
                                               .title = "test",
                                               .vsync = false,
                                               .drawShortcuts = shortcuts,
                                               .repaintChangesOnly = repaintChanges,
                                               .keptLayers = layers},
                                              error);
  // EXPECT and not ASSERT, because ASSERT expands to a bare return, which does not compile in a
  // function that returns a value.
  EXPECT_NE(display, nullptr) << error;
  if (!display) return painted;
  // Taken before the pointer moves into the backends. Moving a unique_ptr leaves the display at
  // the same address, so the reference still reaches its pixels and counters afterwards.
  platform::SdlDisplay& window = *display;
  platform::EngineBackends backends;
  backends.display = std::move(display);
  backends.prefs = EverySpeciesUnlocked();
  backends.wallClock = std::make_unique<platform::ManualWallClock>(1767225600.0);
  backends.audio = std::make_unique<platform::HeadlessAudio>();
  backends.haptics = std::make_unique<platform::HeadlessHaptics>();
  backends.ads = std::make_unique<platform::FakeAdSdk>();
  platform::Engine engine(std::move(backends));
  RegisterGameContent(engine);
  EXPECT_TRUE(engine.LoadScene("Game"));
  // 90 frames of 1/60 s are 1.5 seconds of game time whose pictures are not recorded.
  for (int i = 0; i < WarmUpFrames; ++i) engine.Frame(FrameSeconds);
  // Of the 30 frames, those with i from 10 to 19 each scroll by -0.3, -3 in all. Ten still frames
  // come before and ten after, and each scroll is queued ahead of the frame it belongs to.
  for (int i = 0; i < ComparedFrames; ++i) {
    // The wheel turns the species list for a third of the frames.
    if (i >= ComparedFrames / 3 && i < 2 * ComparedFrames / 3) engine.GetInput().QueueScroll({{0, 0}, {0, -0.3f}});
    engine.Frame(FrameSeconds);
    // The entry is added before it is filled, so a failed read still takes its place and later
    // frames keep their index.
    EXPECT_TRUE(window.ReadLastFrame(frames.emplace_back()));
  }
  painted.shortcutDraws = window.ShortcutDraws();
  painted.partialFrames = window.PartialFrames();
  painted.layerCopies = window.LayerCopies();
  return painted;
}

TEST(WindowShortcuts, TheGameLooksTheSameWithAndWithoutThem) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  const Painted fast = Frames(true, false, true);
  const Painted plain = Frames(false, false, false);
  // Equal pictures would prove nothing if the shortcuts never ran, hence the counters: above zero
  // in one run, zero in the other.
  EXPECT_GT(fast.shortcutDraws, 0u);
  EXPECT_GT(fast.layerCopies, 0u);
  EXPECT_EQ(plain.shortcutDraws, 0u);
  EXPECT_EQ(plain.layerCopies, 0u);
  harness::ExpectSameFrames(fast.frames, plain.frames, WarmUpFrames);
}

TEST(WindowShortcuts, TheGamePaintedWhereItChangedLooksAsPaintedWhole) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  const Painted changes = Frames(true, true, true);
  // Shortcuts stay on in both runs, while partial painting and kept layers are both off here.
  const Painted whole = Frames(true, false, false);
  EXPECT_GT(changes.partialFrames, 0u);
  EXPECT_GT(changes.layerCopies, 0u);
  EXPECT_EQ(whole.partialFrames, 0u);
  harness::ExpectSameFrames(changes.frames, whole.frames, WarmUpFrames);
}

}  // namespace
