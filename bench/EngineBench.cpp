// Cost of one engine frame on a busy screen: 600 active nodes with a behaviour and an image
// each, 200 running tweens and a routine per ten nodes, headless (no drawing), and the same
// frame with the draw list built as the window would.

#include "platform/ads/FakeAdSdk.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDisplay.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/time/Routine.h"
#include "platform/time/WallClock.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>

namespace {

// At least RunningTweens, because each tween takes a node of its own.
constexpr int Nodes = 600;
constexpr int RunningTweens = 200;
constexpr float FrameSeconds = 1.0f / 60.0f;

// A typical per-frame behaviour: a timer that fires now and then, a little transform work.
class Worker : public platform::ComponentOf<Worker> {
 public:
  void Start() override {
    // One node in ten starts a routine, 60 in all. This relies on SetIndex having been called
    // before Start.
    if (index_ % 10 == 0) platform::Routines().Start(Pulse(), "pulse", this);
  }
  void Update() override {
    timer_ += platform::Time().DeltaTime();
    // At 60 frames a second this comes about once in sixty frames; in the others only the timer
    // moves.
    if (timer_ > 1.0f) {
      timer_ = 0;
      GetNode()->SetLocalRotation(GetNode()->LocalRotation() + 1);
    }
  }
  void SetIndex(int index) { index_ = index; }

 private:
  platform::Routine Pulse() {
    // Never ends, so the number of routines holds steady while frames are timed; each wakes about
    // every fifteenth frame.
    for (;;) co_await platform::WaitForSeconds(0.25f);
  }
  int index_ = 0;
  float timer_ = 0;
};

std::string SceneText() {
  std::string nodes;
  for (int i = 0; i < Nodes; ++i) {
    if (i) nodes += ",";
    // Doubled braces are fmt's escape for single ones. The nodes form a grid of 20 columns and 30
    // rows: node 0 lies at (-500, -900), node 599 at (450, 840).
    nodes += fmt::format(R"({{"name": "N{}", "position": [{}, {}], "size": [60, 60],
      "components": [{{"type": "Worker"}}, {{"type": "Image", "sprite": "cow_01"}}]}})",
                         i, (i % 20) * 50 - 500, (i / 20) * 60 - 900);
  }
  return R"({"name": "Bench", "roots": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         nodes + "]}]}";
}

// Builds the scene and brings it to a steady state; null when the scene does not load.
std::unique_ptr<platform::Engine> BusyEngine() {
  platform::EngineBackends backends;
  backends.display = std::make_unique<platform::HeadlessDisplay>();
  backends.prefs = std::make_unique<platform::MemoryPrefsStore>();
  backends.wallClock = std::make_unique<platform::ManualWallClock>();
  backends.audio = std::make_unique<platform::HeadlessAudio>();
  backends.haptics = std::make_unique<platform::HeadlessHaptics>();
  backends.ads = std::make_unique<platform::FakeAdSdk>();
  auto engine = std::make_unique<platform::Engine>(std::move(backends));
  engine->Components().Register<Worker>("Worker");
  if (!engine->LoadSceneFromText(SceneText(), "bench")) return nullptr;
  platform::Node* canvas = engine->ActiveScene()->Find("Canvas");
  // Must come before the first frame, which runs Start: with every index still 0, all 600 workers
  // would start a routine.
  for (int i = 0; i < canvas->ChildCount(); ++i) canvas->GetChild(i)->GetComponent<Worker>()->SetIndex(i);
  for (int i = 0; i < RunningTweens; ++i) {
    platform::Node& node = *canvas->GetChild(i);
    // Endless loops keep all the tweens running however many frames are measured. Their durations
    // spread from 0.5 to 2.49 s, so they don't all turn round in the same frame.
    platform::DoScale(node, 1.2f, 0.5f + 0.01f * float(i))->SetLoops(-1, platform::LoopType::Yoyo);
  }
  engine->Frame(FrameSeconds);  // Start runs once, outside the measurement
  return engine;
}

void EngineFrame(benchmark::State& state) {
  std::unique_ptr<platform::Engine> engine = BusyEngine();
  if (!engine) {
    state.SkipWithError("bench scene did not load");
    return;
  }
  for (auto _ : state) engine->Frame(FrameSeconds);
  // Reported beside the time to show that the load was still there after the last frame.
  state.counters["tweens"] = double(engine->GetTweens().ActiveCount());
  state.counters["routines"] = double(engine->GetRoutines().Count());
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

// The same frame followed by Render, so the difference from EngineFrame is the cost of rendering
// without a window.
void EngineFrameWithDrawList(benchmark::State& state) {
  std::unique_ptr<platform::Engine> engine = BusyEngine();
  if (!engine) {
    state.SkipWithError("bench scene did not load");
    return;
  }
  for (auto _ : state) {
    engine->Frame(FrameSeconds);
    engine->Render();
  }
  // The size of the last frame's list, not an average over the run.
  state.counters["items"] = double(engine->LastDrawList().items.size());
}
BENCHMARK(EngineFrameWithDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
