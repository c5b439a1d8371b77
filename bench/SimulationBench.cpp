// The balance simulator's speed: eight hours of play with the saving ("best") strategy, seed 1,
// as `pasture simulate --hours 8` plays them, timed in spans of ten minutes of play on one run
// that goes on from iteration to iteration. Later spans cost more (a bigger farm), so the figure
// that counts is the total: the mean time per iteration times 48, or the counter
// seconds_per_game_hour times 8.

#include "app/Simulation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr double Hours = 8;
constexpr double SpanSeconds = 600;
constexpr int Spans = int(Hours * 3600 / SpanSeconds);

void SimulateBestStrategy(benchmark::State& state) {
  SimulationOptions options;
  options.hours = Hours;
  options.strategy = Strategy::Best;
  options.seed = 1;
  std::string error;
  std::unique_ptr<Simulation> simulation = Simulation::Start(options, error);
  if (!simulation) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    if (!simulation->PlayUntil(simulation->Played() + SpanSeconds, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  simulation->Finish();
  const BalanceSample& last = simulation->Samples().back();
  state.SetLabel("player level " + std::to_string(last.playerLevel) + ", factory level " +
                 std::to_string(last.factoryLevel) + ", " + std::to_string(last.speciesUnlocked) + " species");
  state.counters["seconds_per_game_hour"] = benchmark::Counter(
      SpanSeconds / 3600, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(SimulateBestStrategy)->Iterations(Spans)->Unit(benchmark::kMillisecond);

}  // namespace
