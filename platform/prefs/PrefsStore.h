#pragma once
// The persistent key-value preferences store: int, float and text values under text keys.
// Writes land in an in-memory table at once; Commit() makes every change since the last
// commit durable in one transaction (the engine calls it at the end of a frame, as often as its
// commit interval allows; see Engine.h). A process killed between commits loses only what was
// written since the last one.

#include "platform/prefs/PrefsTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // Typed reads return `fallback` when the key is missing or holds another kind.
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;

  // A write replaces whatever kind the key held before.
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  // The stored value with its kind; null when the key is missing (tools and scripts print it).
  virtual const PrefsValue* Find(std::string_view key) const = 0;
  // Every key with its value, in key order (an export copies the whole table).
  virtual const PrefsTable::Map& Entries() const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // True when a write happened since the last Commit().
  virtual bool IsDirty() const = 0;
  // Makes pending writes durable; a no-op when nothing changed.
  virtual void Commit() = 0;
  // False while changes cannot reach the disk (a read-only folder, a full disk): they are kept
  // in memory and retried, and the game tells the player that progress is not being saved.
  virtual bool IsSaving() const { return true; }
  // False once saving has stopped for the rest of the run (a file the system refuses to read
  // must not be written over); true while a failed save is retried.
  virtual bool WillRetry() const { return true; }
  // Stops saving for the rest of the run, leaving the file as it is: part of the player's
  // progress could not be read, and saving the rest alone would split it. Logged with `reason`.
  virtual void StopSaving(std::string_view reason) { (void)reason; }

  // Write-behind: a value that changes many times a frame (a currency) is written by its owner
  // only at the commit points. The engine calls WriteBehind() just before it decides whether to
  // commit (see Engine.h), so what is committed is as fresh as if every change had been written.
  // One writer per owner; registering again replaces it, an empty function removes it.
  void SetWriteBehind(const void* owner, std::function<void()> write) {
    std::erase_if(writeBehind_, [owner](const auto& entry) { return entry.first == owner; });
    if (write) writeBehind_.emplace_back(owner, std::move(write));
  }
  void WriteBehind() {
    for (const auto& [owner, write] : writeBehind_) write();
  }

  // Told after every commit that made all pending writes durable, so a copy kept elsewhere (the
  // save file other tools read) follows what the store holds and never runs ahead of it. One
  // listener per owner, as with the write-behind.
  void SetCommitListener(const void* owner, std::function<void()> listener) {
    std::erase_if(committed_, [owner](const auto& entry) { return entry.first == owner; });
    if (listener) committed_.emplace_back(owner, std::move(listener));
  }

 protected:
  void RaiseCommitted() {
    for (const auto& [owner, listener] : committed_) listener();
  }

 private:
  std::vector<std::pair<const void*, std::function<void()>>> writeBehind_;
  std::vector<std::pair<const void*, std::function<void()>>> committed_;
};

}  // namespace platform
