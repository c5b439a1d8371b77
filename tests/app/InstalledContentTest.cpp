/*
 * Checks that the assets folder is looked for in share/games/pasture/assets, one level above the
 * folder that holds the program, and that an empty path comes back when no content is there.
 */
#include "app/InstalledContent.h"

#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::testing::TempFolder;

TEST(InstalledContent, IsFoundBesideAnInstalledProgram) {
  TempFolder prefix;
  std::filesystem::create_directories(prefix / "share/games/pasture/assets/scenes");
  std::filesystem::path found = InstalledAssetsDir(prefix / "games/pasture");
  // Paths compare element by element, so a leftover ".." would make equal folders differ.
  EXPECT_EQ(found, (prefix / "share/games/pasture/assets").lexically_normal());
}

TEST(InstalledContent, AProgramInItsBuildFolderKeepsTheContentItWasBuiltFrom) {
  TempFolder build;
  EXPECT_TRUE(InstalledAssetsDir(build / "pasture").empty());
  // A share folder without scenes is not content (a half-removed install, another program's files).
  std::filesystem::create_directories(build / "share/games/pasture/assets");
  EXPECT_TRUE(InstalledAssetsDir(build / "games/pasture").empty());
  EXPECT_TRUE(InstalledAssetsDir({}).empty());
}

}  // namespace
