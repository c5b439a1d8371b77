// The file store on a hostile disk: troubles of the environment never move the file and never
// hide the saved progress; bad files are salvaged row by row; a commit that finds the file bad
// does not fail silently for ever.

#include "platform/prefs/SqlitePrefsStore.h"

#include "platform/files/AtomicFile.h"
#include "tests/harness/FaultyDisk.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

using harness::DiskFault;
using harness::FaultyDisk;
using testing::CapturedLog;
using testing::TempFolder;

// Reads one value straight from the file, as another tool would ("<none>" when absent).
std::string StoredText(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string result = "<none>";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW)
        result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

void Exec(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

class SqlitePrefsRecoveryTest : public ::testing::Test {
 protected:
  // A player's progress, committed and closed (so the file holds it without a journal).
  void SaveProgress() {
    SqlitePrefsStore store(folder.Path());
    store.SetString("goldNum", "82");
    store.SetInt("gameLevel", 3);
    store.Commit();
  }
  std::filesystem::path File() const { return folder / "prefs.sqlite"; }
  bool AnythingMovedAside() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.path().string().find(".corrupt") != std::string::npos) return true;
    return false;
  }

  TempFolder folder;
  FaultyDisk disk;
};

struct EnvironmentCase {
  const char* name;
  DiskFault fault;
  bool progressShown;     // the saved values are read despite the fault
  bool savedWhenCleared;  // once the fault is gone, the run's changes reach the file
};
void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentFaultTest : public SqlitePrefsRecoveryTest, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(EnvironmentFaultTest, NeverMovesTheFileAndKeepsTheProgress) {
  const EnvironmentCase& c = GetParam();
  SaveProgress();
  disk.Set(c.fault);
  CapturedLog log;
  {
    SqlitePrefsStore store(folder.Path(), FaultyDisk::VfsName);
    EXPECT_EQ(store.GetString("goldNum", "<none>"), c.progressShown ? "82" : "<none>");
    EXPECT_EQ(store.GetInt("gameLevel", 1), c.progressShown ? 3 : 1);
    store.SetString("goldNum", "90");
    store.Commit();
    EXPECT_FALSE(store.IsSaving());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_TRUE(log.Has(LogLevel::Error, {File().string()}));
    const std::size_t errors = log.Count(LogLevel::Error);
    for (int frame = 0; frame < 10; ++frame) store.Commit();
    EXPECT_EQ(log.Count(LogLevel::Error), errors) << "a lasting fault is logged once";
    EXPECT_EQ(StoredText(File(), "goldNum"), "82");

    disk.Set(DiskFault::None);
    for (int frame = 0; frame < 200; ++frame) store.Commit();
    EXPECT_EQ(store.IsSaving(), c.savedWhenCleared);
  }
  EXPECT_FALSE(AnythingMovedAside());
  EXPECT_EQ(StoredText(File(), "goldNum"), c.savedWhenCleared ? "90" : "82");
  EXPECT_EQ(StoredText(File(), "gameLevel"), "3");
  if (!c.savedWhenCleared) EXPECT_TRUE(log.Has(LogLevel::Error, {"could not be saved", "by exit", "goldNum"}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EnvironmentFaultTest,
    ::testing::Values(EnvironmentCase{"ReadOnlyFolder", DiskFault::ReadOnly, true, true},
                      // Writing would replace progress this run never saw.
                      EnvironmentCase{"UnreadableFile", DiskFault::Unreadable, false, false},
                      EnvironmentCase{"FullDisk", DiskFault::Full, true, true}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsRecoveryTest, AFullDiskAtTheStartShowsTheProgress) {
  SaveProgress();
  disk.Set(DiskFault::Full);
  SqlitePrefsStore store(folder.Path(), FaultyDisk::VfsName);
  EXPECT_EQ(store.GetString("goldNum"), "82");
  EXPECT_FALSE(AnythingMovedAside());
}

// An index that disagrees with its table passes the quick check but not the full one; the rows
// themselves are read through the table and saved into a fresh file.
TEST_F(SqlitePrefsRecoveryTest, ADamagedIndexIsCaughtAndEveryRowSalvaged) {
  SaveProgress();
  // Rename the key inside the index only, leaving a well-formed but wrong index.
  {
    std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The table's row comes first in the file (page 2), the index entry later (page 3).
    const std::size_t indexPage = 2 * 4096;
    const std::size_t at = bytes.find("goldNum", indexPage);
    ASSERT_NE(at, std::string::npos);
    file.seekp(static_cast<std::streamoff>(at + 6));
    file.put('x');
  }
  CapturedLog log;
  {
    SqlitePrefsStore store(folder.Path());
    EXPECT_EQ(store.GetString("goldNum"), "82");
    EXPECT_EQ(store.GetInt("gameLevel"), 3);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"integrity check", "salvaged 2 readable rows"}));
  }
  EXPECT_TRUE(AnythingMovedAside());
  EXPECT_EQ(StoredText(File(), "goldNum"), "82");
  EXPECT_EQ(SqlitePrefsStore(folder.Path()).GetString("goldNum"), "82");
}

// A file whose commits another tool refuses (here a trigger) is kept aside and every value, not
// only the pending ones, goes to a fresh file.
TEST_F(SqlitePrefsRecoveryTest, ACommitRefusedByTheFileMovesToAFreshFile) {
  SaveProgress();
  SqlitePrefsStore store(folder.Path());
  Exec(File(), "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END");
  CapturedLog log;
  store.SetInt("moneyNum", 15);
  store.Commit();
  EXPECT_FALSE(store.IsDirty());
  EXPECT_TRUE(store.IsSaving());
  EXPECT_TRUE(log.Has(LogLevel::Error, {File().string(), "went bad", "refused"}));
  EXPECT_TRUE(AnythingMovedAside());
  EXPECT_EQ(StoredText(File(), "moneyNum"), "15");
  EXPECT_EQ(StoredText(File(), "goldNum"), "82");
}

}  // namespace
}  // namespace platform
