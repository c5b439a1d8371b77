// Cost of one save and one load of a well-filled GameData: the save runs after every change of
// the bag, the boosters or the sign-in, so it must stay far below a frame.

#include "core/GameDataUtils.h"
#include "core/JsonUtils.h"
#include "core/Nrbf.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

GameData FilledGameData() {
  GameData data;
  for (int i = 0; i < 20; ++i)
    data.bagData.push_back({"Income chip", BagItemType::Chip, 2 + i % 3, 3600, i, i % 4});
  for (int i = 0; i < 10; ++i) data.doubledData.push_back({2, 1700000000 + i * 60, i % 2 == 0});
  for (int day = 0; day < 7; ++day)
    data.signInData.data.push_back({"Day", SignInRewardType::Gold, 100 * day, day < 3});
  data.buffTime = 1700000600;
  return data;
}

void EncodeAndDecodeInMemory(benchmark::State& state) {
  const GameData data = FilledGameData();
  for (auto _ : state) {
    const std::optional<std::string> bytes = Nrbf::WriteString(JsonUtils::ToJson(data));
    GameData loaded;
    JsonUtils::FromJsonOverwrite(*Nrbf::ReadString(*bytes).text, loaded, "bench");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(EncodeAndDecodeInMemory);

// Includes the fsyncs of the atomic replace, which dominate on real disks.
void SaveAndLoadThroughTheDisk(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pasture-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  platform::Services services;
  services.dataFolder = pattern;
  const platform::Services previous = platform::InstallServices(services);
  platform::SetLogToStderr(false);
  const GameData data = FilledGameData();
  for (auto _ : state) {
    GameDataUtils::SaveGameData(data);
    GameData loaded;
    benchmark::DoNotOptimize(GameDataUtils::LoadGameData(loaded));
  }
  platform::SetLogToStderr(true);
  platform::InstallServices(previous);
  std::filesystem::remove_all(pattern);
}
BENCHMARK(SaveAndLoadThroughTheDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
