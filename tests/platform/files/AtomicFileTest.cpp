/*
 * Exercises the atomic file helpers on real files: a write goes to a neighbouring temp path and is
 * then renamed over the target, a read gives an optional, and KeepAside moves a bad file to a
 * numbered name. Each test has its own TempFolder, so names can repeat between tests without
 * clashing. Where a failure is expected, a CapturedLog is created after the setup writes, so its
 * counts cover just the calls under scrutiny.
 */
#include "platform/files/AtomicFile.h"

#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace platform {
namespace {

using testing::CapturedLog;
using testing::TempFolder;

TEST(AtomicFileTest, WrittenBytesReadBackExactly) {
  TempFolder folder;
  // The explicit length 4 keeps the binary case whole: built from the literal alone, the string
  // would stop at its leading NUL and be empty.
  const std::string cases[] = {"", "text", std::string("\0\x01\xff\x0b", 4), std::string(300000, 'q')};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    ASSERT_TRUE(WriteFileAtomically(folder / "data.bin", bytes));
    EXPECT_EQ(ReadFile(folder / "data.bin"), bytes);
  }
}

TEST(AtomicFileTest, AWriteReplacesTheWholeFileAndLeavesNoTempBehind) {
  TempFolder folder;
  const auto path = folder / "gameData.text";
  ASSERT_TRUE(WriteFileAtomically(path, std::string(1000, 'L')));
  // Going from 1000 bytes to 5 would expose a tail of the longer content if the file were
  // overwritten in place.
  ASSERT_TRUE(WriteFileAtomically(path, "short"));
  EXPECT_EQ(ReadFile(path), "short");
  EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(path)));
}

TEST(AtomicFileTest, ATempLeftByACrashDisturbsNeitherReadsNorTheNextWrite) {
  TempFolder folder;
  const auto path = folder / "gameData.text";
  ASSERT_TRUE(WriteFileAtomically(path, "committed"));
  // The stale temp is longer than the next content, so a write that reused it without truncating
  // would leave question marks after "next".
  ASSERT_TRUE(WriteFileAtomically(AtomicTempPath(path), std::string(5000, '?')));
  EXPECT_EQ(ReadFile(path), "committed");
  ASSERT_TRUE(WriteFileAtomically(path, "next"));
  EXPECT_EQ(ReadFile(path), "next");
  EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(path)));
}

// Failures staged so that they happen even for root, whom permissions do not stop.
TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileWholeAndSaysWhy) {
  TempFolder folder;
  const auto path = folder / "gameData.text";
  ASSERT_TRUE(WriteFileAtomically(path, "old"));

  // A directory at the temp path cannot be opened for writing, so the write fails before the
  // target is touched.
  std::filesystem::create_directory(AtomicTempPath(path));
  CapturedLog log;
  EXPECT_FALSE(WriteFileAtomically(path, "new"));
  EXPECT_TRUE(log.Has(LogLevel::Error, {"cannot write", path.string()}));
  EXPECT_EQ(ReadFile(path), "old");
}

TEST(AtomicFileTest, AFailedRenameRemovesTheTemp) {
  TempFolder folder;
  const auto path = folder / "occupied";
  // A file cannot be renamed over a directory, so here the temp gets written and only the last
  // step fails.
  std::filesystem::create_directories(path / "child");
  CapturedLog log;
  EXPECT_FALSE(WriteFileAtomically(path, "bytes"));
  EXPECT_TRUE(log.Has(LogLevel::Error, {"renaming"}));
  EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(path)));
  EXPECT_TRUE(std::filesystem::is_directory(path / "child"));
}

TEST(AtomicFileTest, WritingIntoAMissingFolderFails) {
  TempFolder folder;
  CapturedLog log;
  EXPECT_FALSE(WriteFileAtomically(folder / "nowhere" / "file", "x"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(AtomicFileTest, ReadingAMissingFileIsSilentButAnUnreadableOneIsLogged) {
  TempFolder folder;
  CapturedLog log;
  EXPECT_EQ(ReadFile(folder / "absent"), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // A folder exists but cannot be read as a file, which separates the logged failure from the
  // silent absent one.
  EXPECT_EQ(ReadFile(folder.Path()), std::nullopt);
  EXPECT_TRUE(log.Has(LogLevel::Error, {"cannot read", folder.Path().string()}));
}

TEST(AtomicFileTest, KeepAsideNumbersLaterCopiesAndNeverReplacesAnOlderOne) {
  TempFolder folder;
  const auto path = folder / "gameData.text";
  ASSERT_TRUE(WriteFileAtomically(folder / "gameData.text.corrupt", "bad first"));
  ASSERT_TRUE(WriteFileAtomically(path, "bad second"));
  EXPECT_EQ(KeepAside(path, ".corrupt"), folder / "gameData.text.corrupt.1");
  ASSERT_TRUE(WriteFileAtomically(path, "bad third"));
  // Asking for a free name does not reserve it. With .corrupt and .corrupt.1 taken the answer is
  // .corrupt.2, and the KeepAside that follows gets the same name.
  EXPECT_EQ(FreeAsideName(path, ".corrupt"), std::optional(folder / "gameData.text.corrupt.2"));
  EXPECT_EQ(KeepAside(path, ".corrupt"), folder / "gameData.text.corrupt.2");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(ReadFile(folder / "gameData.text.corrupt"), "bad first");
  EXPECT_EQ(ReadFile(folder / "gameData.text.corrupt.1"), "bad second");
  EXPECT_EQ(ReadFile(folder / "gameData.text.corrupt.2"), "bad third");
}

TEST(AtomicFileTest, KeepAsideRefusesMissingFilesAndFolderSuffixes) {
  TempFolder folder;
  const auto path = folder / "file";
  ASSERT_TRUE(WriteFileAtomically(path, "x"));
  CapturedLog log;
  EXPECT_FALSE(KeepAside(folder / "absent", ".corrupt").has_value());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // An empty suffix would name the file itself, and a slash would turn the file's name into a
  // folder component.
  for (const char* suffix : {"", "/../escape", "/"}) {
    EXPECT_FALSE(KeepAside(path, suffix).has_value()) << suffix;
  }
  EXPECT_EQ(ReadFile(path), "x");
}

}  // namespace
}  // namespace platform
