#pragma once
// Test helpers for code that touches the disk or the log: a private temp folder removed after
// the test, and a capture of the log lines written while it lives.

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pasture-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path& Path() const { return path; }
  std::filesystem::path operator/(std::string_view name) const { return path / name; }

 private:
  std::filesystem::path path;
};

class CapturedLog {
 public:
  CapturedLog() {
    SetLogSink(
        [this](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
  }
  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;
  ~CapturedLog() { SetLogSink({}); }

  // True when some line of `level` contains every fragment.
  bool Has(LogLevel level, std::initializer_list<std::string_view> fragments) const {
    for (const auto& [lineLevel, text] : lines) {
      if (lineLevel != level) continue;
      bool all = true;
      for (std::string_view fragment : fragments) all = all && text.find(fragment) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  size_t Count(LogLevel level) const {
    size_t count = 0;
    for (const auto& line : lines) count += line.first == level ? 1 : 0;
    return count;
  }

 private:
  std::vector<std::pair<LogLevel, std::string>> lines;
};

}  // namespace platform::testing
