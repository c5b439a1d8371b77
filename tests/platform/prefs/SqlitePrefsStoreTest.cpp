// What only the file backend promises: durability at commit and not before, survival of a killed
// process, the fixed schema other tools read, and recovery from bad files and bad rows.

#include "platform/prefs/SqlitePrefsStore.h"

#include "platform/files/AtomicFile.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::CapturedLog;
using testing::TempFolder;

// SQLite keeps the text of a CREATE TABLE statement, and a test compares it with this string, so
// even a change of spacing counts as a schema change. The value column has no declared type, so
// SQLite stores each value in the type it was given.
constexpr const char* Schema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), "
    "value)";

// A direct connection, as another tool would open the file.
class RawDatabase {
 public:
  // Opening creates a missing file, which the tests that build a database by hand rely on.
  explicit RawDatabase(const std::filesystem::path& path) {
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db);
  }
  // Two copies would close the same connection twice.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;
  ~RawDatabase() { sqlite3_close(db); }

  // On failure SQLite allocates the message and the caller has to release it with sqlite3_free,
  // which accepts the null left by a success.
  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (message ? message : "?");
    }
    sqlite3_free(message);
  }
  // Every row of the query, columns joined by '|', NULL as "NULL".
  std::vector<std::string> Rows(const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        // SQLite converts the column to text and owns the buffer, which is valid only until the
        // next step or finalize; the row therefore takes a copy. A null pointer here stands for an
        // SQL NULL.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The bar goes before every column but the first, giving for example "i|int|integer|-42".
        row += (column ? "|" : "") + std::string(text ? text : "NULL");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* db = nullptr;
};

// Tests look at the disk by opening a second store or a RawDatabase on the same file, since the
// store under test also answers from changes it has not yet committed.
class SqlitePrefsStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder / SqlitePrefsStore::FileName; }
  // The name a file gets when the store moves it aside; if it is taken, the next copy gets ".1"
  // appended.
  std::filesystem::path Corrupt() const { return folder / "prefs.sqlite.corrupt"; }

  TempFolder folder;
};

TEST_F(SqlitePrefsStoreTest, CreatesTheFileInTheFolder) {
  SqlitePrefsStore store(folder.Path());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.FilePath(), File());
  EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(SqlitePrefsStoreTest, ChangesReachTheFileOnlyAtCommit) {
  SqlitePrefsStore writer(folder.Path());
  writer.SetInt("level", 3);
  writer.SetString("name", "herd");
  EXPECT_FALSE(SqlitePrefsStore(folder.Path()).HasKey("level"));

  writer.Commit();
  // These two changes stay pending while the reader opens the file, so it must still see 3 and
  // "herd".
  writer.SetInt("level", 4);
  writer.DeleteKey("name");
  SqlitePrefsStore reader(folder.Path());
  EXPECT_EQ(reader.GetInt("level"), 3);
  EXPECT_EQ(reader.GetString("name"), "herd");
}

TEST_F(SqlitePrefsStoreTest, LastChangeOfAKeyWithinAFrameWins) {
  {
    SqlitePrefsStore store(folder.Path());
    store.SetInt("setThenDeleted", 1);
    store.SetInt("deletedThenSet", 1);
    // Both keys are committed first, so that the next batch has real rows to delete or replace.
    // There the last call for each key decides: one row goes away and the other changes from an
    // int to a text.
    store.Commit();
    store.DeleteKey("setThenDeleted");
    store.SetInt("setThenDeleted", 2);
    store.DeleteKey("setThenDeleted");
    store.DeleteKey("deletedThenSet");
    store.SetString("deletedThenSet", "back");
    store.Commit();
  }
  SqlitePrefsStore reopened(folder.Path());
  EXPECT_FALSE(reopened.HasKey("setThenDeleted"));
  EXPECT_EQ(reopened.GetString("deletedThenSet"), "back");
}

TEST_F(SqlitePrefsStoreTest, DestructionCommitsWhatIsPending) {
  // The temporary store dies at the end of this statement, before the next line opens the file,
  // and nothing has called Commit on it.
  SqlitePrefsStore(folder.Path()).SetInt("atExit", 8);
  EXPECT_EQ(SqlitePrefsStore(folder.Path()).GetInt("atExit"), 8);
}

TEST_F(SqlitePrefsStoreTest, AKilledProcessLeavesExactlyTheCommittedValues) {
  // The store is opened in the child, after the fork, because an SQLite connection must not be
  // carried across one.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Only async-safe exits from here: no test assertions in the child.
    SqlitePrefsStore store(folder.Path());
    // Commits frame 0, 1 and 2 along with text0 to text2; this is the state the parent expects to
    // find.
    for (int frame = 0; frame < 3; ++frame) {
      store.SetInt("frame", frame);
      store.SetString("text" + std::to_string(frame), "kept");
      store.Commit();
    }
    // None of these changes may survive: frame must stay 2 and text0 must still be there. SIGKILL
    // runs no destructors, so the commit a store makes on destruction does not happen either.
    store.SetInt("frame", 99);
    store.SetInt("uncommitted", 1);
    store.DeleteKey("text0");
    ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that got past the kill would exit normally with 1 and fail here, before the file is
  // judged.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  CapturedLog log;
  SqlitePrefsStore reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("frame"), 2);
  for (const char* key : {"text0", "text1", "text2"}) EXPECT_EQ(reopened.GetString(key), "kept") << key;
  EXPECT_FALSE(reopened.HasKey("uncommitted"));
  // A killed process is an ordinary event for the store: it must recover without logging an error
  // or moving the file aside.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(std::filesystem::exists(Corrupt()));
}

TEST_F(SqlitePrefsStoreTest, TheFileHoldsExactlyTheSharedSchemaAndNativeTypes) {
  {
    SqlitePrefsStore store(folder.Path());
    store.SetInt("i", -42);
    store.SetFloat("f", 0.5f);
    store.SetString("t", "milk");
    store.Commit();
  }
  RawDatabase raw(File());
  EXPECT_EQ(raw.Rows("SELECT name, sql FROM sqlite_master WHERE type = 'table'"),
            std::vector<std::string>{std::string("prefs|") + Schema});
  // The typeof column shows that numbers are stored as numbers and not as text. 0.5 has an exact
  // binary form, so it survives the step from float to double and prints as 0.5; 0.1f would not
  // print as 0.1.
  EXPECT_EQ(raw.Rows("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"f|float|real|0.5", "i|int|integer|-42", "t|text|text|milk"}));
}

// Each case leaves something in place of the file that cannot serve as the store.
struct BadFileCase {
  const char* name;
  // Gets the path of the store's file and puts something unusable there; it runs before any store
  // is opened.
  std::function<void(const std::filesystem::path&)> make;
};
// GoogleTest finds this function through the type's namespace and prints the case name; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadFileTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
  GetParam().make(File());
  CapturedLog log;
  {
    SqlitePrefsStore store(folder.Path());
    EXPECT_TRUE(store.IsPersistent());
    // This matters most for ForeignPrefsTable, whose table does hold 'level', but in a column that
    // is not the key.
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_TRUE(log.Has(LogLevel::Error, {File().string(), "kept it aside"}));
    store.SetInt("level", 5);
    store.Commit();
  }
  // Checked after the store has closed: the bad file is still there under its new name, and a
  // fresh one at the original path holds the value.
  EXPECT_TRUE(std::filesystem::exists(Corrupt()));
  EXPECT_EQ(SqlitePrefsStore(folder.Path()).GetInt("level"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    SqlitePrefsStore, BadFileTest,
    ::testing::Values(
        BadFileCase{"Garbage",
                    [](const std::filesystem::path& path) {
                      // A failed ASSERT returns from this lambda only, not from the test that
                      // called it.
                      ASSERT_TRUE(WriteFileAtomically(path, std::string(8192, '\x5a') + "not a database"));
                    }},
        BadFileCase{"HeaderThenGarbage",
                    [](const std::filesystem::path& path) {
                      // The explicit length keeps the zero byte that ends SQLite's header string;
                      // without it the constructor would stop at that byte and copy 15. With the
                      // 4080 bytes below the file is 4096 bytes long and starts like a real
                      // database.
                      std::string bytes("SQLite format 3\0", 16);
                      bytes += std::string(4080, '\xff');
                      ASSERT_TRUE(WriteFileAtomically(path, bytes));
                    }},
        BadFileCase{"ForeignPrefsTable",
                    [](const std::filesystem::path& path) {
                      // A sound database with other columns under the same table name, so the
                      // store has to check the schema and not only whether the file opens. The
                      // connection closes when the lambda ends, before the store opens the file.
                      RawDatabase raw(path);
                      raw.Exec("CREATE TABLE prefs(name TEXT, data BLOB)");
                      raw.Exec("INSERT INTO prefs VALUES('level', x'00')");
                    }},
        BadFileCase{"FolderInTheWay",
                    [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsStoreTest, ASecondCorruptCopyDoesNotReplaceTheFirst) {
  const std::string garbage(5000, '#');
  ASSERT_TRUE(WriteFileAtomically(Corrupt(), "older"));
  ASSERT_TRUE(WriteFileAtomically(File(), garbage));
  SqlitePrefsStore store(folder.Path());
  EXPECT_EQ(ReadFile(Corrupt()), "older");
  // Appending with += adds to the file name itself, giving prefs.sqlite.corrupt.1, where / would
  // add a path component.
  std::filesystem::path second = Corrupt();
  second += ".1";
  EXPECT_EQ(ReadFile(second), garbage);
}

// Another tool may tag a row with the wrong kind; the value itself is what the player earned,
// so it is loaded as what it is and the reads make sense of it for their key.
TEST_F(SqlitePrefsStoreTest, RowsWhoseKindAndValueDisagreeAreLoadedByTheirValue) {
  {
    RawDatabase raw(File());
    raw.Exec(Schema);
    // Without this the CHECK on kind would refuse the 'bool' row. The NULL key needs no such help:
    // SQLite allows NULL in a primary key that is not an INTEGER one.
    raw.Exec("PRAGMA ignore_check_constraints = ON");
    raw.Exec(
        "INSERT INTO prefs VALUES "
        "('goodInt', 'int', 7), ('goodFloat', 'float', 0.25), ('goodText', 'text', 'ok'), "
        "('oddKind', 'bool', 1), ('intAsText', 'int', '12'), ('intAsReal', 'int', 1.5), "
        "('hugeInt', 'int', 4294967296), ('floatAsText', 'float', 'x'), ('textAsInt', 'text', 3), "
        "('textAsBlob', 'text', x'41'), ('noValue', 'int', NULL), (NULL, 'int', 1), (x'6b', 'int', 1)");
  }
  CapturedLog log;
  SqlitePrefsStore store(folder.Path());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("goodInt"), 7);
  EXPECT_EQ(store.GetFloat("goodFloat"), 0.25f);
  EXPECT_EQ(store.GetString("goodText"), "ok");
  EXPECT_EQ(store.GetInt("oddKind"), 1);
  EXPECT_EQ(store.GetInt("intAsText"), 12);
  EXPECT_EQ(store.GetFloat("intAsReal"), 1.5f);
  // The fallback of -1 tells a refused read apart from one that cuts 1.5 down to 1.
  EXPECT_EQ(store.GetInt("intAsReal", -1), -1) << "1.5 is no int";
  // 4294967296 is 2 to the power 32, too large for a 32-bit int, so the digits are kept as text
  // and not wrapped.
  EXPECT_EQ(store.GetString("hugeInt"), "4294967296");
  EXPECT_EQ(store.GetString("floatAsText"), "x");
  EXPECT_EQ(store.GetString("textAsInt"), "3");
  EXPECT_EQ(store.GetString("textAsBlob"), "A");
  // A row that is loaded despite its odd kind gives a warning; a row that is skipped, for want of
  // a value or a text key, gives an error.
  for (const char* key : {"oddKind", "intAsText", "intAsReal", "hugeInt", "floatAsText", "textAsInt", "textAsBlob"})
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"key '" + std::string(key) + "'"})) << key;
  EXPECT_FALSE(store.HasKey("noValue"));
  EXPECT_TRUE(log.Has(LogLevel::Error, {"skipping key 'noValue'"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, {"key is null"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, {"key is blob"}));
  EXPECT_FALSE(std::filesystem::exists(Corrupt()));

  // A new write replaces the odd row; a delete removes one the store never loaded.
  store.SetInt("oddKind", 2);
  store.DeleteKey("noValue");
  store.Commit();
  RawDatabase raw(File());
  // The single row proves both changes: noValue is gone, and the write corrected oddKind's kind
  // from 'bool' to 'int' along with its value.
  EXPECT_EQ(raw.Rows("SELECT kind, value FROM prefs WHERE key IN ('oddKind', 'noValue')"),
            std::vector<std::string>{"int|2"});
}

TEST_F(SqlitePrefsStoreTest, AFolderThatCannotHoldTheFileKeepsChangesInMemoryAndRetries) {
  CapturedLog log;
  // The subfolder was never created, and the last check expects the store not to create it.
  SqlitePrefsStore store(folder / "missing");
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_FALSE(store.IsSaving());
  EXPECT_TRUE(log.Has(LogLevel::Error, {(folder / "missing").string(), "in memory and retrying"}));
  store.SetInt("level", 2);
  store.Commit();
  EXPECT_TRUE(store.IsDirty()) << "the change waits for the folder";
  EXPECT_EQ(store.GetInt("level"), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(SqlitePrefsStoreTest, AFailedCommitKeepsChangesPendingAndRetries) {
  SqlitePrefsStore store(folder.Path());
  CapturedLog log;
  {
    RawDatabase locker(File());
    // Holds the write lock until the rollback, so each commit in this block is refused.
    locker.Exec("BEGIN EXCLUSIVE");
    store.SetInt("level", 6);
    store.Commit();
    EXPECT_TRUE(store.IsDirty());
    store.Commit();
    // The second refused commit adds no line: a lasting fault is logged once, not at every retry.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    locker.Exec("ROLLBACK");
  }
  // Nothing is set again after the lock is gone, so the value can reach the file only if the
  // failed commits kept it pending.
  store.Commit();
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(SqlitePrefsStore(folder.Path()).GetInt("level"), 6);
}

// A long run of commits (an hour of play commits about 14000 times) must not let the write-ahead
// log grow towards SQLite's default of 4 MB: a disk with a megabyte free has to keep saving.
TEST_F(SqlitePrefsStoreTest, TheWriteAheadLogStaysSmallOverManyCommits) {
  SqlitePrefsStore store(folder.Path());
  // Rewriting about 3000 bytes in each of 3000 commits passes some 9 MB through the log, far above
  // the limit of 409,600 bytes checked below, so the log has to be reused along the way.
  const std::string record(3000, 'r');
  std::uintmax_t largest = 0;
  for (int commit = 0; commit < 3000; ++commit) {
    store.SetString("goldNum", std::to_string(commit) + std::string(40, '7'));
    store.SetString("record", record + std::to_string(commit));
    store.Commit();
    ASSERT_FALSE(store.IsDirty());
    std::error_code missing;
    // With an error_code, file_size reports a missing file as the largest uintmax_t and does not
    // throw, so a run without a log file would fail the limit below and not pass unnoticed.
    largest = std::max(largest, std::filesystem::file_size(folder / "prefs.sqlite-wal", missing));
  }
  EXPECT_LT(largest, 400u * 1024u) << "write-ahead log bytes";
  EXPECT_EQ(SqlitePrefsStore(folder.Path()).GetString("goldNum"), "2999" + std::string(40, '7'));
}

// Another process holding the lock for a moment is ridden out quietly: the player is told only
// when it lasts.
TEST_F(SqlitePrefsStoreTest, ABrieflyHeldLockDoesNotStopSaving) {
  // The store opens before the lock is taken, so that only its commits meet the lock and not its
  // loading.
  SqlitePrefsStore store(folder.Path());
  RawDatabase locker(File());
  locker.Exec("BEGIN EXCLUSIVE");
  store.SetInt("level", 6);
  store.Commit();
  EXPECT_TRUE(store.IsDirty());
  EXPECT_TRUE(store.IsSaving()) << "one refused commit is no reason to alarm the player";
  // Stops at the first commit after which the store reports trouble. The exact number of retries
  // is left open; the test only demands that it comes within 60 more.
  for (int commit = 0; commit < 60 && store.IsSaving(); ++commit) store.Commit();
  EXPECT_FALSE(store.IsSaving()) << "a lock that lasts is told";
  locker.Exec("ROLLBACK");
  // One successful commit is enough to write the pending value and to report saving as working
  // again.
  store.Commit();
  EXPECT_TRUE(store.IsSaving());
  EXPECT_FALSE(store.IsDirty());
}

}  // namespace
}  // namespace platform
