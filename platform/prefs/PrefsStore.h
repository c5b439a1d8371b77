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
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // True when a write happened since the last Commit().
  virtual bool IsDirty() const = 0;
  // Makes pending writes durable; a no-op when nothing changed.
  virtual void Commit() = 0;
  // False while changes cannot reach the disk (a read-only folder, a full disk): they are kept
  // in memory and retried, and the game tells the player that progress is not being saved.
  virtual bool IsSaving() const { return true; }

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

 private:
  std::vector<std::pair<const void*, std::function<void()>>> writeBehind_;
};

}  // namespace platform
