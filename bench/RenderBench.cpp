// Frame cost of the SDL display with no X server (offscreen video): a farm-sized draw list of
// sprites and texts, on the default renderer and on the software fallback. Art rasters and
// text textures are made in the first frame; the timed frames reuse them, as the game does.

#include "bench/BenchDisplay.h"
#include "platform/render/DrawList.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

platform::DrawList FarmFrame(int sprites) {
  platform::DrawList list;
  platform::DrawItem background;
  background.kind = platform::DrawKind::Sprite;
  background.image = "demo_field";
  background.rect = {-540, -960, 1080, 1920};
  list.items.push_back(background);
  for (int i = 0; i < sprites; ++i) {
    platform::DrawItem cow;
    cow.kind = platform::DrawKind::Sprite;
    cow.image = "demo_cow";
    cow.rect = {-75, -60, 150, 120};
    cow.transform = platform::Affine::Trs({float(i * 37 % 1000 - 500), float(i * 53 % 1800 - 900)}, 0, {1, 1});
    list.items.push_back(cow);
  }
  for (int i = 0; i < 40; ++i) {
    platform::DrawItem label;
    label.kind = platform::DrawKind::Text;
    label.text = "Milk <color=#ffcc00>" + std::to_string(1000 + i) + "</color>";
    label.fontSize = 36;
    label.rect = {-150, -25, 300, 50};
    label.transform = platform::Affine::Trs({float(i % 4 * 250 - 375), float(i / 4 * 180 - 850)}, 0, {1, 1});
    list.items.push_back(label);
  }
  return list;
}

void PresentFrames(benchmark::State& state, const char* renderDriver) {
  std::string error;
  auto display = bench::HiddenDisplay(renderDriver, error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.SetLabel(display->RendererName());
  platform::DrawList frame = FarmFrame(int(state.range(0)));
  display->Present(frame);
  const std::uint64_t callsBefore = display->DrawCalls();
  for (auto _ : state) display->Present(frame);
  state.counters["draws_per_frame"] =
      benchmark::Counter(double(display->DrawCalls() - callsBefore), benchmark::Counter::kAvgIterations);
}

void BM_PresentDefaultRenderer(benchmark::State& state) { PresentFrames(state, nullptr); }
void BM_PresentSoftwareRenderer(benchmark::State& state) { PresentFrames(state, "software"); }

BENCHMARK(BM_PresentDefaultRenderer)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentSoftwareRenderer)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
