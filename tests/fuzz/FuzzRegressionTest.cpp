// Every fuzz target over the inputs kept in the tree: its seed corpus (fuzz/corpus/<Target>/)
// and the inputs that once made it fail (fuzz/regressions/<Target>/), so what fuzzing found
// stays fixed. A target that crashes ends this test program, which fails the suite.

#include "fuzz/FuzzTarget.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(FuzzRegressionTest, EveryTargetRunsCleanlyOverItsKeptInputs) {
  ASSERT_GE(fuzz::Targets().size(), 6u);
  // Hostile inputs log on every line; what counts here is that they end well.
  platform::SetLogToStderr(false);
  for (const auto& [name, target] : fuzz::Targets()) {
    std::size_t inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
      const std::filesystem::path folder = std::filesystem::path(PASTURE_FUZZ_DIR) / kind / name;
      if (!std::filesystem::is_directory(folder)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        target(ReadBytes(entry.path()));
        ++inputs;
      }
    }
    EXPECT_GT(inputs, 0u) << name << " has no kept inputs";
  }
  platform::SetLogToStderr(true);
}

}  // namespace
