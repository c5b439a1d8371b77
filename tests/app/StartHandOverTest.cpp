// The start in a window on the software renderer, from the loading scene to the game: every
// frame of the loading scene and the game scene's first frames are pixel for pixel the same
// whether the loading scene's idle frames made the game's art ahead or not, and the frame that
// hands over finds that art made (a new game and a field with every species unlocked).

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
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int ComparedFrames = 5;
constexpr int MaxFrames = 60 * 30;

// The window, either making everything it is asked to prepare before the frame goes on (so the
// start hands over in the same frame as without it) or making nothing ahead, as before there was
// preparing.
class Window final : public platform::Display {
 public:
  Window(std::unique_ptr<platform::SdlDisplay> sdl, bool prepares)
      : sdl_(std::move(sdl)), prepares_(prepares) {}
  bool PollEvents(platform::Input& input) override { return sdl_->PollEvents(input); }
  void Present(const platform::DrawList& frame) override { sdl_->Present(frame); }
  bool Prepare(const platform::DrawList& frame, double) override {
    if (prepares_)
      while (!sdl_->Prepare(frame, 60)) std::this_thread::yield();  // rasters under way on workers
    return true;
  }
  bool SaveScreenshot(const std::string& path) override { return sdl_->SaveScreenshot(path); }
  platform::Vec2 CanvasSize() const override { return sdl_->CanvasSize(); }
  bool IsInteractive() const override { return true; }
  platform::SdlDisplay& Sdl() { return *sdl_; }

 private:
  std::unique_ptr<platform::SdlDisplay> sdl_;
  bool prepares_;
};

std::unique_ptr<platform::PrefsStore> Field(bool everySpecies) {
  auto prefs = std::make_unique<platform::MemoryPrefsStore>();
  if (!everySpecies) return prefs;
  CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
  for (CowData& species : roster.cowDatas) species.unlock = true;
  prefs->SetString("CowData", JsonUtils::ToJson(roster));
  prefs->SetInt("factoryLevel", 30);
  return prefs;
}

struct Start {
  std::vector<std::size_t> loading;            // a digest of each frame of the loading scene
  std::vector<platform::FramePixels> frames;  // the game scene's first frames
  int handOverFrame = 0;
  std::uint64_t handOverRasters = 0;  // art rasterised in the frame that hands over
};

Start Started(bool prepares, bool everySpecies) {
  Start start;
  std::string error;
  auto sdl = platform::SdlDisplay::Create({.placement = {},
                                           .hidden = true,
                                           .title = "test",
                                           .vsync = false,
                                           .drawShortcuts = true,
                                           .repaintChangesOnly = true},
                                          error);
  EXPECT_NE(sdl, nullptr) << error;
  if (!sdl) return start;
  auto display = std::make_unique<Window>(std::move(sdl), prepares);
  Window& window = *display;
  platform::EngineBackends backends;
  backends.display = std::move(display);
  backends.prefs = Field(everySpecies);
  backends.wallClock = std::make_unique<platform::ManualWallClock>(1767225600.0);
  backends.audio = std::make_unique<platform::HeadlessAudio>();
  backends.haptics = std::make_unique<platform::HeadlessHaptics>();
  backends.ads = std::make_unique<platform::FakeAdSdk>();
  platform::Engine engine(std::move(backends));
  RegisterGameContent(engine);
  EXPECT_TRUE(engine.LoadScene(StartSceneName()));
  for (int frame = 0; frame < MaxFrames && start.frames.size() < ComparedFrames; ++frame) {
    const std::uint64_t rasters = window.Sdl().ArtRasterCount();
    engine.Frame(FrameSeconds);
    if (engine.ActiveScene()->Name() != "Game") {
      platform::FramePixels pixels;
      EXPECT_TRUE(window.Sdl().ReadLastFrame(pixels));
      start.loading.push_back(std::hash<std::string_view>()(
          {reinterpret_cast<const char*>(pixels.argb.data()), pixels.argb.size() * sizeof(pixels.argb[0])}));
      continue;
    }
    if (start.frames.empty()) {
      start.handOverFrame = frame;
      start.handOverRasters = window.Sdl().ArtRasterCount() - rasters;
    }
    EXPECT_TRUE(window.Sdl().ReadLastFrame(start.frames.emplace_back()));
  }
  EXPECT_EQ(start.frames.size(), size_t(ComparedFrames)) << "the game scene never took over";
  return start;
}

class StartHandOverTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { ::setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

INSTANTIATE_TEST_SUITE_P(Fields, StartHandOverTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "EverySpecies" : "NewGame");
                         });

TEST_P(StartHandOverTest, TheGameLooksTheSameAndFindsItsArtMade) {
  const Start prepared = Started(true, GetParam());
  const Start cold = Started(false, GetParam());
  EXPECT_EQ(prepared.handOverFrame, cold.handOverFrame);
  EXPECT_TRUE(prepared.loading == cold.loading) << "a frame of the loading scene differs";
  harness::ExpectSameFrames(prepared.frames, cold.frames, prepared.handOverFrame);
  EXPECT_GT(cold.handOverRasters, 10u) << "the game scene's first frame draws its art";
  EXPECT_LE(prepared.handOverRasters * 10, cold.handOverRasters)
      << prepared.handOverRasters << " of " << cold.handOverRasters
      << " pieces of art were left to the hand-over";
}

}  // namespace
