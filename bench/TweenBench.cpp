// Cost of one frame of the tween manager with a busy screen's worth of tweens running: plain
// value tweens, node shortcuts, and sequences like the dialogs' open/close; and the cost, in time
// and heap allocations, of the short-lived tweens a game makes all the time once it is warm.

#include "bench/AllocationCounter.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int RunningTweens = 200;
constexpr float FrameSeconds = 1.0f / 60.0f;

// Installs a manager and a seeded generator as the engine's services for one benchmark.
struct InstalledTweens {
  InstalledTweens() {
    platform::Services services = platform::InstalledServices();
    services.tweens = &tweens;
    services.random = &random;
    previous = platform::InstallServices(services);
  }
  ~InstalledTweens() { platform::InstallServices(previous); }

  platform::TweenManager tweens;
  platform::Random random{7};
  platform::Services previous;
};

void UpdateValueTweens(benchmark::State& state) {
  platform::TweenManager tweens;
  std::vector<float> values(RunningTweens, 0.0f);
  const platform::Ease eases[] = {platform::Ease::Linear, platform::Ease::InSine, platform::Ease::OutSine,
                                  platform::Ease::OutBack, platform::Ease::OutQuad};
  for (int i = 0; i < RunningTweens; ++i) {
    float& value = values[size_t(i)];
    tweens
        .To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                   0.5f + 0.01f * float(i))
        ->SetEase(eases[i % 5])
        .SetLoops(-1, platform::LoopType::Yoyo);
  }
  for (auto _ : state) {
    tweens.Update(FrameSeconds, FrameSeconds);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * RunningTweens);
}
BENCHMARK(UpdateValueTweens);

void UpdateNodeShortcuts(benchmark::State& state) {
  InstalledTweens installed;
  platform::Node root("Root");
  for (int i = 0; i < RunningTweens; ++i) {
    platform::Node* node = root.CreateChild("Cow");
    switch (i % 4) {
      case 0:
        platform::DoLocalMove(*node, {100, 50, 0}, 1)->SetLoops(-1, platform::LoopType::Yoyo);
        break;
      case 1:
        platform::DoScale(*node, 1.2f, 0.4f)->SetLoops(-1, platform::LoopType::Yoyo);
        break;
      case 2:
        platform::DoAnchorPosY(*node, 30, 0.8f)->SetLoops(-1, platform::LoopType::Restart);
        break;
      default:
        platform::DoShakeRotation(*node, 2, 10)->SetLoops(-1);
        break;
    }
  }
  for (auto _ : state) installed.tweens.Update(FrameSeconds, FrameSeconds);
  state.SetItemsProcessed(state.iterations() * RunningTweens);
}
BENCHMARK(UpdateNodeShortcuts);

// Each sequence holds two tweens and a callback and ping-pongs forever.
void UpdateSequences(benchmark::State& state) {
  InstalledTweens installed;
  platform::Node root("Root");
  constexpr int Sequences = RunningTweens / 2;
  int callbacks = 0;
  for (int i = 0; i < Sequences; ++i) {
    platform::Node* node = root.CreateChild("Dialog");
    auto seq = installed.tweens.MakeSequence();
    seq->Append(platform::DoScale(*node, 1, 0.3f))
        .Join(platform::DoAnchorPosY(*node, 40, 0.2f))
        .AppendCallback([&callbacks] { ++callbacks; });
    seq->SetLoops(-1, platform::LoopType::Yoyo);
  }
  for (auto _ : state) installed.tweens.Update(FrameSeconds, FrameSeconds);
  benchmark::DoNotOptimize(callbacks);
  state.SetItemsProcessed(state.iterations() * RunningTweens);
}
BENCHMARK(UpdateSequences);

// A floating text's life: a move up with a completion callback holding a handle (as the game's
// do), played to its end, and a bottle's drop: a sequence of one move and a callback. Counted
// after a warm-up, so the figure is what a running game pays per tween.
void ShortLivedTweens(benchmark::State& state) {
  InstalledTweens installed;
  platform::Node root("Root");
  std::vector<platform::Node*> texts;
  for (int i = 0; i < 20; ++i) texts.push_back(root.CreateChild("Text"));
  int finished = 0;
  auto wave = [&] {
    for (platform::Node* text : texts) {
      platform::Handle<platform::Node> handle(text);
      platform::DoLocalMoveY(*text, 100, 0.1f)->OnComplete([handle, &finished] { finished += handle.Get() != nullptr; });
      auto drop = installed.tweens.MakeSequence();
      drop->Append(platform::DoLocalMoveX(*text, 50, 0.1f));
      drop->SetTarget(text).OnComplete([handle, &finished] { finished += handle.Get() != nullptr; });
    }
    for (int frame = 0; frame < 8; ++frame) installed.tweens.Update(FrameSeconds, FrameSeconds);
  };
  wave();
  long allocated = 0;
  for (auto _ : state) allocated += bench::AllocationsOf(wave);
  benchmark::DoNotOptimize(finished);
  const double tweensPerWave = double(texts.size()) * 2;
  state.counters["allocs_per_tween"] = double(allocated) / (double(state.iterations()) * tweensPerWave);
  state.SetItemsProcessed(state.iterations() * std::int64_t(tweensPerWave));
}
BENCHMARK(ShortLivedTweens);

}  // namespace
