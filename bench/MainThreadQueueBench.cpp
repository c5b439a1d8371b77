// The per-frame drain of the main-thread queue: its cost with nothing pending and with a busy
// frame, and proof that it allocates nothing once warmed up. The drain runs every frame, also
// while an ad pauses the game, so an allocation there would be paid all game long.
//
// Allocations are counted as bench/AllocationCounter.h describes, around the drain only.

#include "ads/MainThreadQueue.h"
#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <any>

namespace {

using bench::AllocationsOf;

// What the ad adapter queues: a step that captures more than fits in std::function's own
// storage (a handle and a callable), so the items hold heap-stored callables as in the game.
struct Step {
  long* counter;
  void* owner;
  void* target;
  void* spare;
  void operator()(const std::any&) const { ++*counter; }
};

constexpr int ImmediatePerFrame = 8;   // a busy frame: several ad events at once
constexpr int DelayedDuePerFrame = 4;  // delayed items that come due at this drain
constexpr int DelayedWaiting = 16;     // delayed items that stay queued, far in the future
constexpr double FarFuture = 1e12;

void DrainWithNothingPending(benchmark::State& state) {
  MainThreadQueue queue;
  double clock = 0;
  long allocated = 0;
  for (auto _ : state) {
    allocated += AllocationsOf([&] { queue.Drain(clock); });
    clock += 1.0 / 60;
  }
  state.counters["allocs_per_drain"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
  if (allocated != 0) state.SkipWithError("the idle drain allocated");
}
BENCHMARK(DrainWithNothingPending);

void DrainBusyFrame(benchmark::State& state) {
  MainThreadQueue queue;
  long ran = 0;
  Step step{&ran, nullptr, nullptr, nullptr};
  for (int i = 0; i < DelayedWaiting; ++i) queue.EnqueueDelayed(step, {}, FarFuture);
  double clock = 0;
  auto fill = [&] {
    for (int i = 0; i < ImmediatePerFrame; ++i) queue.EnqueueImmediate(step, {});
    for (int i = 0; i < DelayedDuePerFrame; ++i) queue.EnqueueDelayed(step, {}, clock);
  };
  // The first drains may still grow the working lists; play-time drains must not.
  for (int warm = 0; warm < 3; ++warm) {
    fill();
    queue.Drain(clock);
  }
  long allocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    clock += 1.0 / 60;
    fill();  // enqueueing builds the items and may allocate; it is not the drain
    state.ResumeTiming();
    allocated += AllocationsOf([&] { queue.Drain(clock); });
  }
  benchmark::DoNotOptimize(ran);
  state.counters["allocs_per_drain"] = benchmark::Counter(double(allocated), benchmark::Counter::kAvgIterations);
  state.counters["items_per_drain"] = ImmediatePerFrame + DelayedDuePerFrame;
  if (allocated != 0) state.SkipWithError("the busy drain allocated");
  if (queue.PendingDelayed() != DelayedWaiting) state.SkipWithError("the waiting delayed items did not stay queued");
}
BENCHMARK(DrainBusyFrame);

}  // namespace
