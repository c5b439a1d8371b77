#pragma once
// PrefsStore that lives only in memory: for tests and runs that must leave no trace. Commit()
// persists nothing; it only ends the dirty state, so frame logic behaves as with a file.

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTable.h"

namespace platform {

class MemoryPrefsStore final : public PrefsStore {
 public:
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

  bool IsDirty() const override { return dirty; }
  void Commit() override {
    if (!dirty) return;
    dirty = false;
    RaiseCommitted();
  }

 private:
  PrefsTable table;
  bool dirty = false;
};

}  // namespace platform
