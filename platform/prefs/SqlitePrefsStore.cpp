#include "platform/prefs/SqlitePrefsStore.h"

#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataWritten.h"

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
// Long enough to ride out another tool's short write, short enough not to stall a frame for long.
constexpr int BusyTimeoutMs = 200;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// An SQLite result code with the message that came with it.
struct SqlError {
  int code = SQLITE_OK;
  std::string message;
};

const char* KindTag(const PrefsValue& value) {
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "text";
  }
}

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

// The value of one stored row, or nullopt (logged) when its kind and value type do not agree.
std::optional<PrefsValue> DecodeRow(sqlite3_stmt* row, std::string_view key,
                                    const std::filesystem::path& path) {
  const std::string_view kind = ColumnText(row, 1);
  const int type = sqlite3_column_type(row, 2);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
      return PrefsValue(static_cast<int>(value));
    }
    LogError("{}: skipping key '{}': int value {} does not fit 32 bits", path.string(), key, value);
    return std::nullopt;
  }
  if (kind == "float" && type == SQLITE_FLOAT) {
    return PrefsValue(static_cast<float>(sqlite3_column_double(row, 2)));
  }
  if (kind == "float" && type == SQLITE_NULL) return PrefsValue(std::numeric_limits<float>::quiet_NaN());
  if (kind == "text" && type == SQLITE_TEXT) return PrefsValue(std::string(ColumnText(row, 2)));
  LogError("{}: skipping key '{}': kind '{}' with a value of type {}", path.string(), key, kind,
           TypeName(type));
  return std::nullopt;
}

// Steps a statement that returns no rows we need, then readies it for reuse.
SqlError Run(sqlite3* db, sqlite3_stmt* statement) {
  SqlError result;
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE && code != SQLITE_ROW) result = {code, sqlite3_errmsg(db)};
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
}

// Bad contents that moving the file aside cures, as opposed to passing troubles of the
// environment (a lock, a full disk, no memory) after which the file must stay where it is.
bool IsBadFile(const SqlError& error, const std::filesystem::path& path) {
  switch (error.code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a foreign table named prefs that our statements do not fit
      return true;
    case SQLITE_CANTOPEN: {
      std::error_code ignored;
      return std::filesystem::exists(path, ignored);
    }
    default:
      return false;
  }
}

}  // namespace

struct SqlitePrefsStore::Connection {
  // Declared first so the statements are finalized before the database closes.
  std::unique_ptr<sqlite3, DatabaseDeleter> db;
  Statement begin, commit, rollback, upsert, remove, removeAll;

  // Opens, checks and configures the file and loads its rows into `loaded`.
  SqlError Open(const std::filesystem::path& path, PrefsTable& loaded);

 private:
  SqlError Exec(const char* sql);
  SqlError Prepare(const char* sql, Statement& out);
  SqlError CheckIntegrity();
  SqlError ChooseJournal();
  SqlError Load(const std::filesystem::path& path, PrefsTable& loaded);
};

SqlError SqlitePrefsStore::Connection::Exec(const char* sql) {
  char* message = nullptr;
  const int code = sqlite3_exec(db.get(), sql, nullptr, nullptr, &message);
  SqlError result;
  if (code != SQLITE_OK) result = {code, message ? message : sqlite3_errstr(code)};
  sqlite3_free(message);
  return result;
}

SqlError SqlitePrefsStore::Connection::Prepare(const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr);
  out.reset(raw);
  if (code != SQLITE_OK) return {code, sqlite3_errmsg(db.get())};
  return {};
}

// Structure only: a row that breaks the kind constraint is one bad row, skipped at load, not a
// reason to give up the whole file, so the check constraint is left out of the check.
SqlError SqlitePrefsStore::Connection::CheckIntegrity() {
  if (SqlError error = Exec("PRAGMA ignore_check_constraints=ON"); error.code != SQLITE_OK) return error;
  Statement check;
  if (SqlError error = Prepare("PRAGMA quick_check", check); error.code != SQLITE_OK) return error;
  const int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return {code, sqlite3_errmsg(db.get())};
  const std::string verdict(ColumnText(check.get(), 0));
  check.reset();
  if (verdict != "ok") return {SQLITE_CORRUPT, "integrity check: " + verdict};
  return Exec("PRAGMA ignore_check_constraints=OFF");
}

// WAL with normal sync survives a killed process without an fsync per frame; where WAL is not
// available (no shared memory, e.g. a browser build) the rollback journal needs full sync.
SqlError SqlitePrefsStore::Connection::ChooseJournal() {
  Statement journal;
  if (SqlError error = Prepare("PRAGMA journal_mode=WAL", journal); error.code != SQLITE_OK) return error;
  const int code = sqlite3_step(journal.get());
  if (code != SQLITE_ROW) return {code, sqlite3_errmsg(db.get())};
  const bool wal = ColumnText(journal.get(), 0) == "wal";
  return Exec(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
}

SqlError SqlitePrefsStore::Connection::Load(const std::filesystem::path& path, PrefsTable& loaded) {
  Statement select;
  if (SqlError error = Prepare("SELECT key, kind, value FROM prefs", select); error.code != SQLITE_OK) {
    return error;
  }
  int code;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
      LogError("{}: skipping a row whose key is {}, not text", path.string(),
               TypeName(sqlite3_column_type(select.get(), 0)));
      continue;
    }
    const std::string_view key = ColumnText(select.get(), 0);
    if (std::optional<PrefsValue> value = DecodeRow(select.get(), key, path))
      loaded.Set(key, std::move(*value));
  }
  if (code != SQLITE_DONE) return {code, sqlite3_errmsg(db.get())};
  return {};
}

SqlError SqlitePrefsStore::Connection::Open(const std::filesystem::path& path, PrefsTable& loaded) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db.reset(raw);
  if (code != SQLITE_OK) return {code, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)};
  sqlite3_busy_timeout(db.get(), BusyTimeoutMs);

  const std::pair<const char*, Statement*> statements[] = {
      {"BEGIN IMMEDIATE", &begin},
      {"COMMIT", &commit},
      {"ROLLBACK", &rollback},
      {"INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", &upsert},
      {"DELETE FROM prefs WHERE key = ?1", &remove},
      {"DELETE FROM prefs", &removeAll},
  };
  if (SqlError error = CheckIntegrity(); error.code != SQLITE_OK) return error;
  if (SqlError error = ChooseJournal(); error.code != SQLITE_OK) return error;
  if (SqlError error = Exec(CreateTableSql); error.code != SQLITE_OK) return error;
  for (const auto& [sql, statement] : statements) {
    if (SqlError error = Prepare(sql, *statement); error.code != SQLITE_OK) return error;
  }
  return Load(path, loaded);
}

SqlitePrefsStore::SqlitePrefsStore(const std::filesystem::path& folder) : filePath(folder / FileName) {
  Open();
}

SqlitePrefsStore::~SqlitePrefsStore() {
  if (IsDirty()) Commit();
}

void SqlitePrefsStore::Open() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto candidate = std::make_unique<Connection>();
    PrefsTable loaded;
    const SqlError error = candidate->Open(filePath, loaded);
    if (error.code == SQLITE_OK) {
      connection = std::move(candidate);
      table = std::move(loaded);
      return;
    }
    candidate.reset();
    if (attempt == 0 && IsBadFile(error, filePath)) {
      LogError("preferences file {} is unusable ({}); moving it aside and starting fresh", filePath.string(),
               error.message);
      KeepAside(filePath, CorruptSuffix);
      // A journal left by the bad file must not be replayed into the fresh one.
      for (const char* companion : {"-wal", "-journal"}) {
        std::filesystem::path side = filePath;
        side += companion;
        KeepAside(side, CorruptSuffix);
      }
      std::filesystem::path shm = filePath;
      shm += "-shm";
      std::error_code ignored;
      std::filesystem::remove(shm, ignored);
      continue;
    }
    LogError("cannot use preferences file {} ({}); this run keeps preferences in memory only",
             filePath.string(), error.message);
    return;
  }
}

int SqlitePrefsStore::GetInt(std::string_view key, int fallback) const {
  return table.GetInt(key, fallback);
}

float SqlitePrefsStore::GetFloat(std::string_view key, float fallback) const {
  return table.GetFloat(key, fallback);
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  return table.GetString(key, fallback);
}

void SqlitePrefsStore::SetInt(std::string_view key, int value) {
  table.Set(key, value);
  MarkPending(key);
}

void SqlitePrefsStore::SetFloat(std::string_view key, float value) {
  table.Set(key, value);
  MarkPending(key);
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
  table.Set(key, std::string(value));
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

void SqlitePrefsStore::Commit() {
  if (!IsDirty()) return;
  if (connection && !WritePending()) return;
  pendingKeys.clear();
  pendingDeleteAll = false;
}

bool SqlitePrefsStore::WritePending() {
  sqlite3* db = connection->db.get();
  auto failed = [&](const SqlError& error) {
    Run(db, connection->rollback.get());
    if (!commitFailing) {
      LogError("cannot save preferences to {} ({}); will retry", filePath.string(), error.message);
    }
    commitFailing = true;
    return false;
  };

  if (SqlError error = Run(db, connection->begin.get()); error.code != SQLITE_OK) return failed(error);
  if (pendingDeleteAll) {
    if (SqlError error = Run(db, connection->removeAll.get()); error.code != SQLITE_OK) return failed(error);
  }
  sqlite3_stmt* upsert = connection->upsert.get();
  sqlite3_stmt* remove = connection->remove.get();
  for (const std::string& key : pendingKeys) {
    const PrefsValue* value = table.Find(key);
    sqlite3_stmt* statement = value ? upsert : remove;
    // SQLITE_STATIC: key and value outlive the step, and Run() resets before returning.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_text(statement, 2, KindTag(*value), -1, SQLITE_STATIC);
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
    if (SqlError error = Run(db, statement); error.code != SQLITE_OK) return failed(error);
  }
  if (SqlError error = Run(db, connection->commit.get()); error.code != SQLITE_OK) return failed(error);
  if (commitFailing) LogInfo("preferences saved to {} again", filePath.string());
  commitFailing = false;
  NotifyDataWritten();
  return true;
}

}  // namespace platform
