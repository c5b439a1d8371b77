// The browser build copies the data folder to the browser's storage each time the listener is
// told, so every write that reached the folder must tell it, and only those.

#include "platform/files/DataWritten.h"

#include "platform/files/AtomicFile.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace platform {
namespace {

using testing::CapturedLog;
using testing::TempFolder;

class DataWrittenTest : public ::testing::Test {
 protected:
  // The lambda captures this, so TearDown has to clear the listener before the fixture and its
  // counter are destroyed.
  void SetUp() override { SetDataWrittenListener([this] { ++told; }); }
  void TearDown() override { SetDataWrittenListener({}); }

  TempFolder folder;
  int told = 0;
};

TEST_F(DataWrittenTest, AReplacedFileTellsOnceAndAFailedWriteNotAtAll) {
  ASSERT_TRUE(WriteFileAtomically(folder / "gameData.text", "saved"));
  EXPECT_EQ(told, 1);
  CapturedLog log;
  EXPECT_FALSE(WriteFileAtomically(folder / "no-such-folder" / "gameData.text", "lost"));
  EXPECT_EQ(told, 1);
}

TEST_F(DataWrittenTest, EachPreferencesCommitThatWroteTellsOnce) {
  SqlitePrefsStore store(folder.Path());
  // Opening the store may itself write to the folder, so later counts are compared with this
  // baseline and not with zero.
  const int opening = told;
  store.SetInt("level", 2);
  store.SetString("name", "herd");
  // Two values are pending but they go out in one commit, so the count rises by one.
  store.Commit();
  EXPECT_EQ(told, opening + 1);
  store.Commit();  // nothing pending
  EXPECT_EQ(told, opening + 1);
}

TEST_F(DataWrittenTest, AFailedPreferencesCommitTellsOnlyWhenItFinallyWrites) {
  SqlitePrefsStore store(folder.Path());
  const int opening = told;
  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open((folder / SqlitePrefsStore::FileName).c_str(), &locker), SQLITE_OK);
  // A second connection holding an exclusive transaction keeps the store from writing until the
  // rollback below.
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    CapturedLog log;
    store.SetInt("level", 3);
    store.Commit();
    EXPECT_EQ(told, opening);
  }
  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(locker);
  // Nothing is set again here, so the extra notification shows that the failed commit kept level
  // pending and wrote it once the lock was gone.
  store.Commit();
  EXPECT_EQ(told, opening + 1);
}

}  // namespace
}  // namespace platform
