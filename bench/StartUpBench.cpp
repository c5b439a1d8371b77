// The start as a player sees it in a window with the software renderer (SDL's offscreen driver
// unless SDL_VIDEODRIVER names another) and a sound device (SDL's dummy driver unless
// SDL_AUDIODRIVER names another): a new game and an open full field (bench/FieldData.h), from the
// first frame of the start scene until the game scene has played a second. The figure that counts is the
// largest gap between two frames, that is the longest single frame after the first; a start without a hitch
// keeps it under 33 ms. The first frame, which opens the window on the start scene, is timed on its own
// (first_frame_ms), and the frame of the largest gap is named (largest_gap_frame) beside the frame in
// which the game scene took over (game_frame).

#include "app/GameContent.h"
#include "bench/BenchDisplay.h"
#include "bench/FieldData.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/time/WallClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int PlayFrames = 60;
// Far beyond the loading scene's count, so a start that never hands over ends the run.
constexpr int MaxStartFrames = 60 * 30;

std::unique_ptr<platform::Engine> StartingGame(bench::Field field, std::string& error) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto display = bench::HiddenDisplay("software", error);
  if (!display) return nullptr;
  platform::EngineBackends backends;
  backends.display = std::move(display);
  backends.prefs = bench::FieldPrefs(field);
  backends.wallClock = std::make_unique<platform::ManualWallClock>(bench::StartTime);
  backends.audio = std::make_unique<platform::SdlAudio>();
  backends.haptics = std::make_unique<platform::HeadlessHaptics>();
  backends.ads = std::make_unique<platform::FakeAdSdk>();
  backends.commitIntervalSeconds = 0.25f;  // as the program commits
  auto engine = std::make_unique<platform::Engine>(std::move(backends));
  RegisterGameContent(*engine);
  if (!engine->LoadScene(StartSceneName())) {
    error = "the start scene did not load";
    return nullptr;
  }
  return engine;
}

void StartUp(benchmark::State& state, bench::Field field) {
  using Clock = std::chrono::steady_clock;
  double largestGapMs = 0, gapSumMs = 0, firstFrameMs = 0;
  int largestGapFrame = 0, gameFrame = 0;
  long starts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    std::unique_ptr<platform::Engine> engine = StartingGame(field, error);
    if (!engine) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.ResumeTiming();
    double largest = 0, first = 0;
    int frames = 0, playing = 0, largestFrame = 0;
    while (playing < PlayFrames && frames < MaxStartFrames) {
      const Clock::time_point start = Clock::now();
      engine->Frame(FrameSeconds);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (frames == 0)
        first = ms;
      else if (ms > largest)
        largest = ms, largestFrame = frames;
      ++frames;
      if (engine->ActiveScene() && engine->ActiveScene()->Name() == "Game" && playing++ == 0)
        gameFrame = std::max(gameFrame, frames - 1);
    }
    state.PauseTiming();
    if (playing < PlayFrames) {
      state.SkipWithError("the game scene never took over");
      return;
    }
    engine.reset();
    state.ResumeTiming();
    if (largest > largestGapMs) largestGapMs = largest, largestGapFrame = largestFrame;
    gapSumMs += largest;
    firstFrameMs = std::max(firstFrameMs, first);
    ++starts;
  }
  state.counters["largest_gap_ms"] = largestGapMs;
  state.counters["largest_gap_frame"] = largestGapFrame;
  state.counters["first_frame_ms"] = firstFrameMs;
  state.counters["game_frame"] = gameFrame;
  state.counters["mean_largest_gap_ms"] = starts ? gapSumMs / double(starts) : 0.0;
}
void NewGameStartUp(benchmark::State& state) {
  StartUp(state, bench::Field::NewGame);
}
void FullFieldStartUp(benchmark::State& state) {
  StartUp(state, bench::Field::Full);
}
BENCHMARK(NewGameStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FullFieldStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
