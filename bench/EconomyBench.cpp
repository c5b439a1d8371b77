// Cost of the prices and texts that gold-priced buttons and labels refresh on every sale, at the
// deepest levels a long game reaches (factory level 100 000, player level 10 000).

#include "core/BaseUtils.h"
#include "core/ValueUtils.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

void FactoryUpgradePrice(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ValueUtils::GetUpgradeFactoryNeedMoney(level));
}
BENCHMARK(FactoryUpgradePrice)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BottleValue(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ValueUtils::GetFactoryCapacityForLevel(level));
}
BENCHMARK(BottleValue)->Arg(100000)->Unit(benchmark::kMicrosecond);

void LevelUpReward(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ValueUtils::GetLevelUpgradeRewardGoldNum(level));
}
BENCHMARK(LevelUpReward)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

void LevelUpExperience(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ValueUtils::GetLevelUpgradeNeedExperience(level));
}
BENCHMARK(LevelUpExperience)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The button test after a sale: is the gold enough for the price?
void CanAffordFactoryUpgrade(benchmark::State& state) {
  const BigInt gold = ValueUtils::GetUpgradeFactoryNeedMoney(100000) - 1;
  for (auto _ : state) benchmark::DoNotOptimize(gold >= ValueUtils::GetUpgradeFactoryNeedMoney(100000));
}
BENCHMARK(CanAffordFactoryUpgrade)->Unit(benchmark::kMicrosecond);

// Unit notation of a typical amount, one near the end of the double range and the factory price
// at level 100 000 (far beyond it).
void LargeNumbersWithUnits(benchmark::State& state) {
  const BigInt amount = BigInt(1234567) * BigInt::Pow10(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BaseUtils::GetLargeNumbersWithUnits(amount));
}
BENCHMARK(LargeNumbersWithUnits)->Arg(3)->Arg(300)->Unit(benchmark::kMicrosecond);

// Every order of magnitude the HUD shows in a long game, 1 to 10^95, as one pass.
void LargeNumbersFromOneToTenPower95(benchmark::State& state) {
  std::vector<BigInt> amounts;
  for (int exponent = 0; exponent <= 95; ++exponent) amounts.push_back(BigInt::Pow10(exponent) * 3 / 2 + exponent);
  for (auto _ : state)
    for (const BigInt& amount : amounts) benchmark::DoNotOptimize(BaseUtils::GetLargeNumbersWithUnits(amount));
  state.SetItemsProcessed(state.iterations() * std::int64_t(amounts.size()));
}
BENCHMARK(LargeNumbersFromOneToTenPower95)->Unit(benchmark::kMicrosecond);

void FactoryPriceText(benchmark::State& state) {
  const BigInt price = ValueUtils::GetUpgradeFactoryNeedMoney(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BaseUtils::GetLargeNumbersWithUnits(price));
}
BENCHMARK(FactoryPriceText)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
