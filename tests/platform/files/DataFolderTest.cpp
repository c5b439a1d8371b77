/*
 * Checks how the data folder is chosen and created: an explicit folder wins, then an absolute
 * XDG_DATA_HOME, then HOME, and without any of them there is no folder. A table of cases drives
 * one parameterized test, which places slash-led entries inside its temp folder, sets both
 * variables through scoped guards and compares the result with the expected path. The environment
 * belongs to the whole process, so the guards put it back before the next test runs.
 */
#include "platform/files/DataFolder.h"

#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
namespace {

using testing::CapturedLog;
using testing::TempFolder;

// Sets or clears one environment variable for the test's lifetime, then restores it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name(name) {
    // The old value is copied because the pointer from getenv may not survive the change below. An
    // unset variable leaves previous empty, which the destructor tells apart from one set to "".
    if (const char* old = std::getenv(name)) previous = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    if (previous) {
      ::setenv(name, previous->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the callers pass literals.
  const char* name;
  std::optional<std::string> previous;
};

struct ResolutionCase {
  const char* name;
  // True passes given/deep, two levels that do not exist yet, so creation has to make the parent
  // too.
  bool explicitFolder;
  // Relative to the test's temp folder; null unsets the variable, "" sets it empty.
  const char* xdgDataHome;
  const char* home;
  // Relative to the temp folder; null means no folder applies.
  const char* expected;
};
// googletest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << c.name; }

class DataFolderTest : public ::testing::TestWithParam<ResolutionCase> {
 protected:
  // "/xdg" becomes the temp folder's path followed by /xdg, while "relative/xdg" and "" pass
  // through unchanged. Null also gives an empty string, so callers check the pointer itself to
  // tell unset from empty.
  std::string Under(const char* relative) const {
    if (relative == nullptr) return {};
    if (*relative == '\0' || relative[0] != '/') return relative;
    return folder.Path().string() + relative;
  }

  TempFolder folder;
};

TEST_P(DataFolderTest, ResolvesAndCreatesTheFolder) {
  const ResolutionCase& c = GetParam();
  const std::string xdg = Under(c.xdgDataHome);
  const std::string home = Under(c.home);
  ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdgDataHome ? xdg.c_str() : nullptr);
  ScopedEnvironment homeVariable("HOME", c.home ? home.c_str() : nullptr);
  const std::filesystem::path explicitFolder = c.explicitFolder ? folder / "given" / "deep" : "";

  CapturedLog log;
  const std::optional<std::filesystem::path> resolved = EnsureDataFolder(explicitFolder);
  // Null has to be handled before Under, which would turn it into an empty path.
  if (c.expected == nullptr) {
    EXPECT_EQ(resolved, std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    return;
  }
  const std::filesystem::path expected = Under(c.expected);
  EXPECT_EQ(DataFolderPath(explicitFolder), expected);
  ASSERT_EQ(resolved, expected);
  EXPECT_TRUE(std::filesystem::is_directory(expected));
}

// Paths starting with '/' are placed inside the test's temp folder.
INSTANTIATE_TEST_SUITE_P(
    DataFolder, DataFolderTest,
    ::testing::Values(ResolutionCase{"ExplicitWins", true, "/xdg", "/home", "/given/deep"},
                      ResolutionCase{"XdgDataHome", false, "/xdg", "/home", "/xdg/pasture"},
                      ResolutionCase{"HomeWithoutXdg", false, nullptr, "/home", "/home/.local/share/pasture"},
                      ResolutionCase{"EmptyXdgIsIgnored", false, "", "/home", "/home/.local/share/pasture"},
                      ResolutionCase{"RelativeXdgIsIgnored", false, "relative/xdg", "/home",
                                     "/home/.local/share/pasture"},
                      ResolutionCase{"ExplicitWithoutEnvironment", true, nullptr, nullptr, "/given/deep"},
                      ResolutionCase{"NothingApplies", false, nullptr, nullptr, nullptr},
                      ResolutionCase{"EmptyHome", false, nullptr, "", nullptr}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

TEST(DataFolderErrorsTest, AFileInThePlaceOfTheFolderIsReported) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "xdg");
  {
    // An empty file is enough to block a directory of the same name.
    std::FILE* file = std::fopen((folder / "xdg" / "pasture").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }
  // The temporary path lives only until this declaration ends, which suffices because setenv
  // copies the value.
  ScopedEnvironment xdg("XDG_DATA_HOME", (folder / "xdg").c_str());
  CapturedLog log;
  EXPECT_EQ(EnsureDataFolder(""), std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Error, {(folder / "xdg" / "pasture").string()}));
}

}  // namespace
}  // namespace platform
