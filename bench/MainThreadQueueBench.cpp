// The per-frame drain of the main-thread queue: its cost with nothing pending and with a busy
// frame, and proof that it allocates nothing once warmed up. The drain runs every frame, also
// while an ad pauses the game, so an allocation there would be paid all game long.
//
// Counting. This file replaces the global allocation functions of the benchmark program with
// ones that forward to malloc/free exactly as the defaults do; they count only on a thread
// whose counting is switched on, and only this file switches it on, around the drain. The other
// benchmarks of the program allocate as before. Every variant that pairs with malloc/free is
// replaced, so sanitizer builds see matching pairs.

#include "ads/MainThreadQueue.h"

#include <benchmark/benchmark.h>

#include <any>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

thread_local bool countAllocations = false;
thread_local long allocations = 0;

void* Allocate(std::size_t size) {
  if (countAllocations) ++allocations;
  for (;;) {
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateNoThrow(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}

// Allocations made by `run` on this thread.
template <typename Run>
long AllocationsOf(Run&& run) {
  allocations = 0;
  countAllocations = true;
  run();
  countAllocations = false;
  return allocations;
}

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

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
