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
// when the process dies at any point, losing only what was not committed.
//
// Bad data never stops the game: a file that is not a usable database is logged, moved aside to
// prefs.sqlite.corrupt and replaced by a fresh one; a row of unknown kind or with a value of the
// wrong type is logged and skipped. When no file can be used at all (an unwritable folder, a lock
// held elsewhere) the store runs from memory for this run and says so in the log.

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

  // Opens or creates <folder>/prefs.sqlite and loads it; the folder must exist.
  explicit SqlitePrefsStore(const std::filesystem::path& folder);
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
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  bool IsDirty() const override { return pendingDeleteAll || !pendingKeys.empty(); }
  // A failed commit (disk full, a lock held by another tool) is logged once and keeps the
  // changes pending, so the next frame's commit retries them.
  void Commit() override;

  const std::filesystem::path& FilePath() const { return filePath; }
  // False when the file could not be used and this run keeps its values in memory only.
  bool IsPersistent() const { return connection != nullptr; }

 private:
  struct Connection;

  void Open();
  void MarkPending(std::string_view key);
  // True when every pending change reached the file.
  bool WritePending();

  std::filesystem::path filePath;
  std::unique_ptr<Connection> connection;
  PrefsTable table;
  // Keys written or deleted since the last commit; their current state is read from `table`.
  std::set<std::string, std::less<>> pendingKeys;
  // DeleteAll ran since the last commit: the file's rows go before the pending keys are written.
  bool pendingDeleteAll = false;
  bool commitFailing = false;
};

}  // namespace platform
