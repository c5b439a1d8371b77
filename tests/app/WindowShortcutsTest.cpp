// The game's own scene in a window on the software renderer: a run of frames with every species
// unlocked (rows, walking cows, a busy factory, an open dialog) is pixel for pixel the same with
// the renderer's shortcuts as without them.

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

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int WarmUpFrames = 90;
constexpr int ComparedFrames = 30;

std::unique_ptr<platform::PrefsStore> EverySpeciesUnlocked() {
  auto prefs = std::make_unique<platform::MemoryPrefsStore>();
  CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
  for (CowData& species : roster.cowDatas) species.unlock = true;
  prefs->SetString("CowData", JsonUtils::ToJson(roster));
  prefs->SetInt("factoryLevel", 30);
  return prefs;
}

// The frames after the warm-up, and how many pieces took a shortcut.
std::vector<platform::FramePixels> Frames(bool shortcuts, std::uint64_t& shortcutDraws) {
  std::vector<platform::FramePixels> frames;
  std::string error;
  auto display = platform::SdlDisplay::Create(
      {.placement = {}, .hidden = true, .title = "test", .vsync = false, .drawShortcuts = shortcuts}, error);
  EXPECT_NE(display, nullptr) << error;
  if (!display) return frames;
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
  for (int i = 0; i < WarmUpFrames; ++i) engine.Frame(FrameSeconds);
  for (int i = 0; i < ComparedFrames; ++i) {
    engine.Frame(FrameSeconds);
    EXPECT_TRUE(window.ReadLastFrame(frames.emplace_back()));
  }
  shortcutDraws = window.ShortcutDraws();
  return frames;
}

TEST(WindowShortcuts, TheGameLooksTheSameWithAndWithoutThem) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::uint64_t taken = 0, untaken = 0;
  const std::vector<platform::FramePixels> fast = Frames(true, taken);
  const std::vector<platform::FramePixels> plain = Frames(false, untaken);
  ASSERT_EQ(fast.size(), plain.size());
  EXPECT_GT(taken, 0u);
  EXPECT_EQ(untaken, 0u);
  for (size_t frame = 0; frame < fast.size(); ++frame) {
    ASSERT_EQ(fast[frame].argb.size(), plain[frame].argb.size());
    size_t differing = 0;
    for (size_t i = 0; i < fast[frame].argb.size(); ++i) differing += fast[frame].argb[i] != plain[frame].argb[i];
    EXPECT_EQ(differing, 0u) << "frame " << WarmUpFrames + frame;
  }
}

}  // namespace
