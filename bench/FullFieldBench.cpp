// The game's own frame on its real scene: a new game (one species) and an open full field
// (bench/FieldData.h), headless, with the heap allocations of each frame counted; and the full
// field in a window with the software renderer (SDL's offscreen driver unless SDL_VIDEODRIVER
// names another, e.g. x11 under Xvfb) and on SDL's default renderer, with its drawing calls
// counted; and, on its own, the building of the full field's draw list from the scene after each
// frame. The game runs a warm-up first so that rows are built and cows are walking.

#include "app/GameContent.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchDisplay.h"
#include "bench/FieldData.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/time/WallClock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// A minute: the first cows walk off after 15 to 29 s and the second after 30 to 58 s, and the
// pools of cows and floating numbers reach their working size only then; timing from 30 s
// counted that growth as the steady frame's.
constexpr float WarmUpSeconds = 60.0f;
using bench::Field;
using bench::FieldPrefs;
using bench::StartTime;

std::unique_ptr<platform::Engine> RunningGame(Field field, std::unique_ptr<platform::Display> display) {
  platform::EngineBackends backends;
  backends.display = display ? std::move(display) : std::make_unique<platform::HeadlessDisplay>();
  backends.prefs = FieldPrefs(field);
  backends.wallClock = std::make_unique<platform::ManualWallClock>(StartTime);
  backends.audio = std::make_unique<platform::HeadlessAudio>();
  backends.haptics = std::make_unique<platform::HeadlessHaptics>();
  backends.ads = std::make_unique<platform::FakeAdSdk>();
  backends.commitIntervalSeconds = 0.25f;  // as the program commits
  auto engine = std::make_unique<platform::Engine>(std::move(backends));
  RegisterGameContent(*engine);
  if (!engine->LoadScene("Game")) return nullptr;
  for (float t = 0; t < WarmUpSeconds; t += FrameSeconds) engine->Frame(FrameSeconds);
  return engine;
}

int NodeCount(const platform::Node& node) {
  int count = 1;
  for (const auto& child : node.Children()) count += NodeCount(*child);
  return count;
}

// Frames of the running game; counts the allocations of every timed frame.
void RunFrames(benchmark::State& state, platform::Engine& engine) {
  long allocated = 0, allocatingFrames = 0;
  for (auto _ : state) {
    const long frame = bench::AllocationsOf([&] { engine.Frame(FrameSeconds); });
    allocated += frame;
    allocatingFrames += frame > 0;
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
  state.counters["allocating_frames"] =
      benchmark::Counter(double(allocatingFrames), benchmark::Counter::kAvgIterations);
  state.counters["nodes"] = double(NodeCount(engine.ActiveScene()->HiddenRoot()));
}

void HeadlessFrame(benchmark::State& state, Field field) {
  std::unique_ptr<platform::Engine> engine = RunningGame(field, nullptr);
  if (!engine) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  RunFrames(state, *engine);
}

void NewGameFrame(benchmark::State& state) { HeadlessFrame(state, Field::NewGame); }
void FullFieldFrame(benchmark::State& state) { HeadlessFrame(state, Field::Full); }
BENCHMARK(NewGameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullFieldFrame)->Unit(benchmark::kMicrosecond);

// The frame runs untimed; then the draw list is built from the scene it left.
void FullFieldDrawList(benchmark::State& state) {
  std::unique_ptr<platform::Engine> engine = RunningGame(Field::Full, nullptr);
  if (!engine) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  platform::SceneRenderer renderer;
  platform::DrawList list;
  size_t items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine->Frame(FrameSeconds);
    engine->WriteDuePoses();  // the rows stand as a drawn frame shows them
    state.ResumeTiming();
    renderer.Build(*engine->ActiveScene(), list, "en");
    items += list.items.size();
  }
  state.counters["items"] = benchmark::Counter(double(items), benchmark::Counter::kAvgIterations);
}
BENCHMARK(FullFieldDrawList)->Unit(benchmark::kMicrosecond);

void WindowFrames(benchmark::State& state, const char* renderDriver) {
  std::string error;
  auto display = bench::HiddenDisplay(renderDriver, error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(display->RendererName());
  const platform::SdlDisplay& window = *display;
  std::unique_ptr<platform::Engine> engine = RunningGame(Field::Full, std::move(display));
  if (!engine) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  const std::uint64_t callsBefore = window.DrawCalls();
  RunFrames(state, *engine);
  state.counters["draws_per_frame"] =
      benchmark::Counter(double(window.DrawCalls() - callsBefore), benchmark::Counter::kAvgIterations);
}
void FullFieldWindowFrame(benchmark::State& state) { WindowFrames(state, "software"); }
// SDL's default renderer (OpenGL here): every frame drawn whole, as in the browser's WebGL.
void FullFieldWindowFrameAccelerated(benchmark::State& state) { WindowFrames(state, nullptr); }
BENCHMARK(FullFieldWindowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(FullFieldWindowFrameAccelerated)->Unit(benchmark::kMillisecond);

}  // namespace
