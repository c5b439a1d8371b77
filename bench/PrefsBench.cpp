// Cost of the end-of-frame commit on the file backend when a busy frame changed many keys.

#include "platform/prefs/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int ChangedKeys = 300;

void CommitManyChangedKeys(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pasture-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  {
    platform::SqlitePrefsStore store(folder);
    std::vector<std::string> keys;
    for (int i = 0; i < ChangedKeys; ++i) keys.push_back("key" + std::to_string(i));
    int frame = 0;
    for (auto _ : state) {
      // A mix of kinds, like a frame that moves currencies, levels and a JSON record.
      for (int i = 0; i < ChangedKeys; ++i) {
        switch (i % 3) {
          case 0:
            store.SetInt(keys[i], frame + i);
            break;
          case 1:
            store.SetFloat(keys[i], static_cast<float>(frame) * 0.5f);
            break;
          default:
            store.SetString(keys[i], "{\"level\":" + std::to_string(frame) + ",\"stars\":2}");
            break;
        }
      }
      store.Commit();
      ++frame;
    }
    state.SetItemsProcessed(state.iterations() * ChangedKeys);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(CommitManyChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
