// Sections: row decoding and error kinds; the connection (open, check, load, prepare); opening
// the store and replacing bad files; reads and writes; commits.

#include "platform/prefs/SqlitePrefsStore.h"

#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataWritten.h"
#include "platform/files/StorageNotices.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace platform {
namespace {

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','text')), value)";
// Opening waits this long for another tool's short write; commits never wait (a busy file is
// retried at the next commit point), so another process holding the lock never stalls a frame.
constexpr int OpenBusyTimeoutMs = 200;
// Commits in a row that find the file locked before the player is told that saving stalls
// (about ten seconds at the engine's four commits a second).
constexpr int BusyCommitsBeforeNotice = 40;
// The write-ahead log is checkpointed into the file every this many pages (4 KiB each) and cut
// back to JournalSizeLimit bytes after, so it stays far below a megabyte whatever the run's
// length: a disk with little space left keeps saving. SQLite's default lets it grow to 4 MB.
constexpr int WalCheckpointPages = 32;
constexpr const char* JournalSizeLimitSql = "PRAGMA journal_size_limit=262144";
// While no file is open, every this many commits (at most one a frame) tries to open it again.
constexpr int ReconnectEveryCommits = 120;
// Bad files replaced in one run before saving stops: a file that goes bad again and again is
// an environment that damages what it is given.
constexpr int MaxReplacedFiles = 3;
// Keys named in the log line of changes lost at exit.
constexpr std::size_t LostKeysShown = 8;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

const char* TypeName(int sqliteType) {
  switch (sqliteType) {
    case SQLITE_INTEGER:
      return "integer";
    case SQLITE_FLOAT:
      return "real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "blob";
    default:
      return "null";
  }
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// The value of one stored row, taken by what the value is: the kind tag is a label that an
// editing tool may have got wrong, and the reads sort out what the value means for its key.
// Nullopt (logged) for a row with no value at all.
std::optional<PrefsValue> DecodeRow(sqlite3_stmt* row, std::string_view key, const std::filesystem::path& path) {
  const std::string_view kind = ColumnText(row, 1);
  const int type = sqlite3_column_type(row, 2);
  const bool tagged = (kind == "int" && type == SQLITE_INTEGER) || (kind == "float" && type == SQLITE_FLOAT) ||
                      (kind == "text" && type == SQLITE_TEXT);
  if (!tagged && !(kind == "float" && type == SQLITE_NULL)) {
    LogWarning("{}: key '{}' is tagged '{}' but holds a value of type {}; loading it as that value", path.string(), key,
               kind, TypeName(type));
  }
  switch (type) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return PrefsValue(static_cast<int>(value));
      LogWarning("{}: key '{}' holds {}, which does not fit 32 bits; loading it as text", path.string(), key, value);
      return PrefsValue(std::to_string(value));
    }
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(row, 2);
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return PrefsValue(fmt::format("{}", value));
      return PrefsValue(static_cast<float>(value));
    }
    case SQLITE_TEXT:
      return PrefsValue(std::string(ColumnText(row, 2)));
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
      return PrefsValue(std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
    }
    default:
      if (kind == "float") return PrefsValue(std::numeric_limits<float>::quiet_NaN());
      LogError("{}: skipping key '{}': it holds no value", path.string(), key);
      return std::nullopt;
  }
}

// Bad contents that replacing the file cures, as opposed to troubles of the environment (no
// permission, a read-only mount, a full disk, a lock, no memory) after which the file must stay
// where it is.
bool IsBadFile(int code, const std::filesystem::path& path) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:       // a foreign table named prefs that our statements do not fit
    case SQLITE_CONSTRAINT:  // a commit refused by constraints or triggers another tool added
      return true;
    case SQLITE_CANTOPEN: {  // a folder or other non-file in the way of the file
      std::error_code ignored;
      return std::filesystem::is_directory(path, ignored);
    }
    default:
      return false;
  }
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path Companion(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path side = path;
  side += suffix;
  return side;
}

// The file as an SQLite URI that opens it read as unchanging, with no locks or journal.
std::string ImmutableUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (const char c : path.string()) {
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

// --- the connection --------------------------------------------------------------------------

struct SqlitePrefsStore::Connection {
  // Declared first so the statements are finalized before the database closes.
  std::unique_ptr<sqlite3, DatabaseDeleter> db;
  Statement begin, commit, rollback, upsert, remove, removeAll;

  // `path` is a file name, or an SQLite URI when `flags` has SQLITE_OPEN_URI.
  SqlError Open(const std::string& path, const std::string& vfs, int flags);
  // Steps a statement that returns no rows we need, then readies it for reuse.
  static SqlError Run(sqlite3* db, sqlite3_stmt* statement);
  // Structure only: a row that breaks the kind constraint is one odd row, loaded by its value,
  // not a reason to give up the whole file, so the check constraint is left out of the check.
  SqlError CheckIntegrity();
  // Every row into `loaded`; `sql` chooses the scan (salvage reads around a broken index).
  SqlError Load(const std::filesystem::path& path, PrefsTable& loaded,
                const char* sql = "SELECT key, kind, value FROM prefs");
  // Journal, table and statements; a read-only file is an error of the environment.
  SqlError PrepareWriting();

 private:
  SqlError Error(int code) const { return {code, sqlite3_errmsg(db.get())}; }
  SqlError Exec(const char* sql);
  SqlError Prepare(const char* sql, Statement& out);
  SqlError ChooseJournal();
};

SqlitePrefsStore::SqlError SqlitePrefsStore::Connection::Open(const std::string& path, const std::string& vfs,
                                                              int flags) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, flags, vfs.empty() ? nullptr : vfs.c_str());
  db.reset(raw);
  if (code != SQLITE_OK) return {code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
  sqlite3_busy_timeout(db.get(), OpenBusyTimeoutMs);
  return {};
}

SqlitePrefsStore::SqlError SqlitePrefsStore::Connection::Run(sqlite3* db, sqlite3_stmt* statement) {
  SqlError result;
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE && code != SQLITE_ROW) result = {code, sqlite3_errmsg(db)};
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

SqlitePrefsStore::SqlError SqlitePrefsStore::Connection::Exec(const char* sql) {
  char* message = nullptr;
  const int code = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
  SqlError result;
  if (code != SQLITE_OK) result = {code, message ? message : sqlite3_errstr(code)};
  sqlite3_free(message);
  return result;
}

SqlitePrefsStore::SqlError SqlitePrefsStore::Connection::Prepare(const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
  out.reset(raw);
  if (code != SQLITE_OK) return Error(code);
  return {};
}

SqlitePrefsStore::SqlError SqlitePrefsStore::Connection::CheckIntegrity() {
  if (SqlError error = Exec("PRAGMA ignore_check_constraints=ON"); error.code != SQLITE_OK) return error;
  Statement check;
  if (SqlError error = Prepare("PRAGMA integrity_check", check); error.code != SQLITE_OK) return error;
  const int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return Error(code);
  const std::string verdict(ColumnText(check.get(), 0));
  check.reset();
  if (verdict != "ok") return {SQLITE_CORRUPT, "integrity check: " + verdict};
  return Exec("PRAGMA ignore_check_constraints=OFF");
}

// WAL with normal sync survives a killed process without an fsync per frame; where WAL is not
// available (no shared memory, e.g. a browser build) the rollback journal needs full sync.
SqlitePrefsStore::SqlError SqlitePrefsStore::Connection::ChooseJournal() {
  Statement journal;
  if (SqlError error = Prepare("PRAGMA journal_mode=WAL", journal); error.code != SQLITE_OK) return error;
  const int code = sqlite3_step(journal.get());
  if (code != SQLITE_ROW) return Error(code);
  const bool wal = ColumnText(journal.get(), 0) == "wal";
  if (SqlError error = Exec(JournalSizeLimitSql); error.code != SQLITE_OK) return error;
  if (wal) sqlite3_wal_autocheckpoint(db.get(), WalCheckpointPages);
  return Exec(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
}

SqlitePrefsStore::SqlError SqlitePrefsStore::Connection::Load(const std::filesystem::path& path, PrefsTable& loaded,
                                                              const char* sql) {
  // A new file has no table yet (PrepareWriting makes it): nothing to load.
  Statement exists;
  if (SqlError error = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", exists);
      error.code != SQLITE_OK) {
    return error;
  }
  const int found = sqlite3_step(exists.get());
  if (found == SQLITE_DONE) return {};
  if (found != SQLITE_ROW) return Error(found);
  exists.reset();
  Statement select;
  if (SqlError error = Prepare(sql, select); error.code != SQLITE_OK) return error;
  int code;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
      LogError("{}: skipping a row whose key is {}, not text", path.string(),
               TypeName(sqlite3_column_type(select.get(), 0)));
      continue;
    }
    const std::string_view key = ColumnText(select.get(), 0);
    if (std::optional<PrefsValue> value = DecodeRow(select.get(), key, path)) loaded.Set(key, std::move(*value));
  }
  if (code != SQLITE_DONE) return Error(code);
  return {};
}

SqlitePrefsStore::SqlError SqlitePrefsStore::Connection::PrepareWriting() {
  if (sqlite3_db_readonly(db.get(), "main") == 1) return {SQLITE_READONLY, "the file or its folder is read-only"};
  if (SqlError error = ChooseJournal(); error.code != SQLITE_OK) return error;
  if (SqlError error = Exec(CreateTableSql); error.code != SQLITE_OK) return error;
  const std::pair<const char*, Statement*> statements[] = {
      {"BEGIN IMMEDIATE", &begin},
      {"COMMIT", &commit},
      {"ROLLBACK", &rollback},
      {"INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", &upsert},
      {"DELETE FROM prefs WHERE key = ?1", &remove},
      {"DELETE FROM prefs", &removeAll},
  };
  for (const auto& [sql, statement] : statements) {
    if (SqlError error = Prepare(sql, *statement); error.code != SQLITE_OK) return error;
  }
  return {};
}

// --- opening ---------------------------------------------------------------------------------

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& folder, std::string vfs)
    : filePath(folder / FileName), vfs(std::move(vfs)) {
  Open();
}

SqlitePrefsStore::~SqlitePrefsStore() {
  reconnectCountdown = 0;
  if (IsDirty()) Commit();
  if (!IsDirty()) return;
  std::string keys;
  std::size_t shown = 0;
  for (const std::string& key : pendingKeys) {
    if (shown++ == LostKeysShown) {
      keys += ", ...";
      break;
    }
    keys += (keys.empty() ? "" : ", ") + key;
  }
  LogError("{} preference changes{} could not be saved to {} by exit: {}", pendingKeys.size(),
           pendingDeleteAll ? " and a deletion of everything" : "", filePath.string(), keys);
}

std::unique_ptr<SqlitePrefsStore::Connection> SqlitePrefsStore::Connect(SqlError& error, PrefsTable* load,
                                                                        bool* loaded) {
  auto candidate = std::make_unique<Connection>();
  error = candidate->Open(filePath.string(), vfs, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (error.code == SQLITE_OK) error = candidate->CheckIntegrity();
  if (error.code == SQLITE_OK && load) {
    error = candidate->Load(filePath, *load);
    if (loaded) *loaded = error.code == SQLITE_OK;
  }
  if (error.code == SQLITE_OK) error = candidate->PrepareWriting();
  if (error.code != SQLITE_OK) return nullptr;
  sqlite3_busy_timeout(candidate->db.get(), 0);
  return candidate;
}

void SqlitePrefsStore::Open() {
  SqlError error;
  bool loaded = false;
  PrefsTable rows;
  connection = Connect(error, &rows, &loaded);
  if (connection) {
    table = std::move(rows);
    return;
  }
  if (IsBadFile(error.code, filePath)) return ReplaceBadFile(error.message, false);
  if (!loaded && Exists(filePath)) {
    // A writable connection could not read it; a read-only one may still show the progress.
    rows = PrefsTable();
    Connection reader;
    SqlError readError = reader.Open(filePath.string(), vfs, SQLITE_OPEN_READONLY);
    if (readError.code == SQLITE_OK) readError = reader.CheckIntegrity();
    if (readError.code != SQLITE_OK && !IsBadFile(readError.code, filePath)) {
      // In a read-only folder a WAL file cannot be read normally (its shared-memory index cannot
      // be made); read as unchanging, it shows everything up to its last checkpoint.
      readError = reader.Open(ImmutableUri(filePath), vfs, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
      if (readError.code == SQLITE_OK) readError = reader.CheckIntegrity();
    }
    if (readError.code == SQLITE_OK) readError = reader.Load(filePath, rows);
    loaded = readError.code == SQLITE_OK;
    if (!loaded && IsBadFile(readError.code, filePath)) {
      // Bad, and the environment does not let it be replaced: use what can be read, write nothing.
      rows = PrefsTable();
      reader.Load(filePath, rows, "SELECT key, kind, value FROM prefs NOT INDEXED");
      loaded = true;
      neverWrite = true;
    }
    if (!loaded) {
      neverWrite = true;
      LogError(
          "cannot read preferences file {} ({}); this run starts from the defaults and never writes over "
          "the file, so the progress in it is there for the next start",
          filePath.string(), readError.message);
      PostStorageNotice({"SaveNotice_PrefsRefused", filePath.string(), "", readError.message});
      return;
    }
  }
  table = std::move(rows);
  LogError("cannot save preferences to {} ({}); {}keeping this run's changes in memory{}", filePath.string(),
           error.message, loaded ? "showing the saved progress and " : "", neverWrite ? " only" : " and retrying");
}

void SqlitePrefsStore::ReplaceBadFile(const std::string& reason, bool keepMemory) {
  connection.reset();
  ++replacedFiles;
  PrefsTable salvaged;
  std::size_t salvagedRows = 0;
  if (!keepMemory) {
    // The table scan reads rows that a broken index hides; the indexed one rows a broken table
    // page hides. Whatever either yields is kept.
    Connection reader;
    if (reader.Open(filePath.string(), vfs, SQLITE_OPEN_READONLY).code == SQLITE_OK) {
      reader.Load(filePath, salvaged, "SELECT key, kind, value FROM prefs");
      reader.Load(filePath, salvaged, "SELECT key, kind, value FROM prefs NOT INDEXED");
    }
    salvagedRows = salvaged.Entries().size();
    table = std::move(salvaged);
  }
  const std::optional<std::filesystem::path> aside = KeepAside(filePath, CorruptSuffix);
  if (!aside && Exists(filePath)) {
    neverWrite = true;
    LogError(
        "preferences file {} is unusable ({}) and cannot be moved aside; this run keeps preferences in "
        "memory only",
        filePath.string(), reason);
    PostStorageNotice({"SaveNotice_PrefsRefused", filePath.string(), "", reason});
    return;
  }
  // A journal left by the bad file must not be replayed into the fresh one.
  const std::string suffix = aside ? aside->string().substr(filePath.string().size()) : std::string(CorruptSuffix);
  for (const char* side : {"-wal", "-journal"}) KeepAside(Companion(filePath, side), suffix);
  std::error_code ignored;
  std::filesystem::remove(Companion(filePath, "-shm"), ignored);

  if (aside)
    PostStorageNotice({keepMemory ? "SaveNotice_PrefsReplaced" : "SaveNotice_PrefsMovedAside", filePath.string(),
                       aside->string(), reason});
  if (keepMemory) {
    LogError("preferences file {} went bad ({}); kept it aside as {} and writing every preference to a fresh file",
             filePath.string(), reason, aside ? aside->string() : "(nothing)");
  } else {
    LogError(
        "preferences file {} is unusable ({}); kept it aside as {}, salvaged {} readable rows into a fresh "
        "file",
        filePath.string(), reason, aside ? aside->string() : "(nothing)", salvagedRows);
  }
  SqlError error;
  connection = Connect(error, nullptr);
  if (!connection) {
    LogError("cannot create a fresh preferences file {} ({}); keeping preferences in memory and retrying",
             filePath.string(), error.message);
    return;
  }
  MarkEverythingPending();
  WritePending();
}

bool SqlitePrefsStore::Reconnect() {
  if (neverWrite) return false;
  if (reconnectCountdown > 0) {
    --reconnectCountdown;
    return false;
  }
  reconnectCountdown = ReconnectEveryCommits;
  SqlError error;
  connection = Connect(error, nullptr);
  if (!connection) {
    if (IsBadFile(error.code, filePath) && replacedFiles < MaxReplacedFiles) ReplaceBadFile(error.message, true);
    return connection != nullptr;
  }
  LogInfo("preferences file {} can be written again; saving this run's changes", filePath.string());
  MarkEverythingPending();
  return true;
}

void SqlitePrefsStore::MarkEverythingPending() {
  pendingDeleteAll = true;
  for (const auto& [key, value] : table.Entries()) MarkPending(key);
}

// --- reads and writes ------------------------------------------------------------------------

int SqlitePrefsStore::GetInt(std::string_view key, int fallback) const {
  return table.GetInt(key, fallback);
}

float SqlitePrefsStore::GetFloat(std::string_view key, float fallback) const {
  return table.GetFloat(key, fallback);
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  return table.GetString(key, fallback);
}

void SqlitePrefsStore::Set(std::string_view key, PrefsValue value) {
  if (std::optional<std::string> aside = table.Set(key, std::move(value))) MarkPending(*aside);
  MarkPending(key);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
  if (std::optional<std::string> aside = table.SetString(key, value)) MarkPending(*aside);
  MarkPending(key);
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
  return table.Has(key);
}

// Marked pending even when absent from memory: the file may hold a row for it that was skipped
// as unreadable at load.
void SqlitePrefsStore::DeleteKey(std::string_view key) {
  table.Erase(key);
  MarkPending(key);
}

void SqlitePrefsStore::DeleteAll() {
  table.Clear();
  pendingKeys.clear();
  pendingDeleteAll = true;
}

void SqlitePrefsStore::MarkPending(std::string_view key) {
  if (pendingKeys.find(key) == pendingKeys.end()) pendingKeys.emplace(key);
}

// --- commits ---------------------------------------------------------------------------------

void SqlitePrefsStore::StopSaving(std::string_view reason) {
  if (neverWrite) return;
  neverWrite = true;
  connection.reset();
  LogError("preferences are not saved to {} for the rest of this run: {}", filePath.string(), reason);
}

void SqlitePrefsStore::Commit() {
  if (!IsDirty() || neverWrite) return;
  if (!connection && !Reconnect()) return;
  if (IsDirty()) WritePending();
}

bool SqlitePrefsStore::WritePending() {
  sqlite3* db = connection->db.get();
  auto failed = [&](const SqlError& error) {
    Connection::Run(db, connection->rollback.get());
    if (IsBadFile(error.code, filePath)) {
      if (replacedFiles < MaxReplacedFiles) {
        ReplaceBadFile(error.message, true);
        return !IsDirty();
      }
      connection.reset();
      neverWrite = true;
      LogError("preferences file {} keeps failing ({}); saving stops for this run and changes stay in memory",
               filePath.string(), error.message);
      return false;
    }
    const bool busy = (error.code & 0xff) == SQLITE_BUSY || (error.code & 0xff) == SQLITE_LOCKED;
    if (!commitFailing && (!busy || busyCommits == 0)) {
      LogError("cannot save preferences to {} ({}); keeping the changes and retrying", filePath.string(),
               error.message);
    }
    // A lock held by another process is usually let go within a frame or two: only one that
    // lasts counts as saving having stopped.
    busyCommits = busy ? busyCommits + 1 : 0;
    if (!busy || busyCommits > BusyCommitsBeforeNotice) commitFailing = true;
    return false;
  };

  if (SqlError error = Connection::Run(db, connection->begin.get()); error.code != SQLITE_OK) return failed(error);
  if (pendingDeleteAll) {
    if (SqlError error = Connection::Run(db, connection->removeAll.get()); error.code != SQLITE_OK)
      return failed(error);
  }
  sqlite3_stmt* upsert = connection->upsert.get();
  sqlite3_stmt* remove = connection->remove.get();
  for (const std::string& key : pendingKeys) {
    const PrefsValue* value = table.Find(key);
    sqlite3_stmt* statement = value ? upsert : remove;
    // SQLITE_STATIC: key and value outlive the step, and Run() resets before returning.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_text(statement, 2, PrefsKindName(*value), -1, SQLITE_STATIC);
      if (const int* number = std::get_if<int>(value)) {
        sqlite3_bind_int(statement, 3, *number);
      } else if (const float* real = std::get_if<float>(value)) {
        if (std::isnan(*real)) {
          sqlite3_bind_null(statement, 3);
        } else {
          sqlite3_bind_double(statement, 3, static_cast<double>(*real));
        }
      } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    if (SqlError error = Connection::Run(db, statement); error.code != SQLITE_OK) return failed(error);
  }
  if (SqlError error = Connection::Run(db, connection->commit.get()); error.code != SQLITE_OK) return failed(error);
  if (commitFailing || busyCommits > 0) LogInfo("preferences saved to {} again", filePath.string());
  commitFailing = false;
  busyCommits = 0;
  pendingKeys.clear();
  pendingDeleteAll = false;
  NotifyDataWritten();
  RaiseCommitted();
  return true;
}

}  // namespace platform
