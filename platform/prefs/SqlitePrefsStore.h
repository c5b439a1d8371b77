#pragma once
// The default PrefsStore backend: one SQLite file, <data folder>/prefs.sqlite, with the single
// table
//   prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','text')), value)
// Other tools read this file, so the schema is fixed: ints are stored as SQLite integers, floats
// as reals (a 32-bit float widens to a double exactly, so it reads back bit for bit; NaN, which
// SQLite cannot hold, is stored as NULL and read back as NaN), texts as text.
//
// The whole table is loaded on open and every read is served from memory. Writes change the
// memory table and mark their key pending; Commit() writes the pending keys in one transaction.
// The journal (WAL where available, else a rollback journal with full sync) keeps the file whole
// when the process dies at any point, losing only what was not committed. The WAL is kept small
// (checkpointed every few pages and cut back after), and a commit never waits for a lock another
// process holds: it is retried at the next commit point.
//
// Two kinds of trouble, handled apart:
// - A bad file (not a database, a failed integrity check, a foreign table, a commit that finds
//   the file corrupt or its constraints changed): every row that can still be read is salvaged,
//   the file is kept aside as prefs.sqlite.corrupt (then .corrupt.1, .corrupt.2, ...) and a fresh
//   file receives the salvaged rows. A row whose kind and value disagree is loaded as its value.
// - The environment (no permission, a read-only folder or mount, a full disk, a lock held by
//   another tool): the file is never moved. It is read read-only when it can be, so the player's
//   progress shows; changes stay in memory and are retried. A file that cannot even be read is
//   never written over in this run, so its progress is there for the next start.
// Every trouble is logged once when it starts and once when it ends; what could not be saved by
// the end of the run is logged by the destructor.

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTable.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class SqlitePrefsStore final : public PrefsStore {
 public:
  static constexpr std::string_view FileName = "prefs.sqlite";
  static constexpr std::string_view CorruptSuffix = ".corrupt";

  // Opens or creates <folder>/prefs.sqlite and loads it. `vfs` names the SQLite VFS to open it
  // with (empty: the platform's default).
  explicit SqlitePrefsStore(const std::filesystem::path& folder, std::string vfs = {});
  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;
  // Commits what is still pending, so a normal shutdown that forgot to commit loses nothing.
  ~SqlitePrefsStore() override;

  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  const PrefsValue* Find(std::string_view key) const override { return table.Find(key); }
  const PrefsTable::Map& Entries() const override { return table.Entries(); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  bool IsDirty() const override { return pendingDeleteAll || !pendingKeys.empty(); }
  // A failure of the environment keeps the changes pending and is retried by later commits; a
  // file found bad is kept aside and the whole table written to a fresh one.
  void Commit() override;
  bool IsSaving() const override { return connection != nullptr && !commitFailing; }
  bool WillRetry() const override { return !neverWrite; }
  void StopSaving(std::string_view reason) override;

  const std::filesystem::path& FilePath() const { return filePath; }
  // False while no writable file is open (this run's changes are held in memory).
  bool IsPersistent() const { return connection != nullptr; }

 private:
  struct Connection;
  // An SQLite result code with the message that came with it.
  struct SqlError {
    int code = 0;  // SQLITE_OK
    std::string message;
  };

  void Open();
  // Salvages what `filePath` still holds, keeps it aside and opens a fresh file in its place.
  void ReplaceBadFile(const std::string& reason, bool keepMemory);
  // Opens a writable connection to the file as it is; null (with `error`) on failure.
  // `load`, when given, receives the rows; `loaded` tells whether that step was reached and passed.
  std::unique_ptr<Connection> Connect(SqlError& error, PrefsTable* load, bool* loaded = nullptr);
  bool Reconnect();
  void MarkEverythingPending();
  void Set(std::string_view key, PrefsValue value);
  void MarkPending(std::string_view key);
  // True when every pending change reached the file.
  bool WritePending();

  std::filesystem::path filePath;
  std::string vfs;
  std::unique_ptr<Connection> connection;
  PrefsTable table;
  // Keys written or deleted since the last commit; their current state is read from `table`.
  std::set<std::string, std::less<>> pendingKeys;
  // DeleteAll ran since the last commit: the file's rows go before the pending keys are written.
  bool pendingDeleteAll = false;
  bool commitFailing = false;
  // Commits in a row refused because another process held the file's lock.
  int busyCommits = 0;
  // The file exists but could not be read: writing would replace progress this run never saw.
  bool neverWrite = false;
  // Commits left before the next attempt to open the file while no connection is open.
  int reconnectCountdown = 0;
  // Bad files replaced during this run; past a few, saving stops (logged) rather than looping.
  int replacedFiles = 0;
};

}  // namespace platform
