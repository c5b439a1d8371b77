/*
 * Forwards reads and writes to a PrefsTable, which settles mismatched kinds, and marks the store
 * dirty on each write. The mark stays until Commit() clears it, even if a write left the value
 * unchanged.
 */
#include "platform/prefs/MemoryPrefsStore.h"

namespace platform {

int MemoryPrefsStore::GetInt(std::string_view key, int fallback) const {
  return table.GetInt(key, fallback);
}

float MemoryPrefsStore::GetFloat(std::string_view key, float fallback) const {
  return table.GetFloat(key, fallback);
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  return table.GetString(key, fallback);
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
  table.Set(key, value);
  dirty = true;
}

void MemoryPrefsStore::SetFloat(std::string_view key, float value) {
  table.Set(key, value);
  dirty = true;
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
  table.SetString(key, value);
  dirty = true;
}

bool MemoryPrefsStore::HasKey(std::string_view key) const {
  return table.Has(key);
}

void MemoryPrefsStore::DeleteKey(std::string_view key) {
  table.Erase(key);
  // Marked even when the key was absent, as the result of Erase is not consulted.
  dirty = true;
}

void MemoryPrefsStore::DeleteAll() {
  table.Clear();
  dirty = true;
}

}  // namespace platform
