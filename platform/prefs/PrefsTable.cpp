#include "platform/prefs/PrefsTable.h"

#include <utility>

namespace platform {

const PrefsValue* PrefsTable::Find(std::string_view key) const {
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second;
}

int PrefsTable::GetInt(std::string_view key, int fallback) const {
  const PrefsValue* value = Find(key);
  const int* stored = value ? std::get_if<int>(value) : nullptr;
  return stored ? *stored : fallback;
}

float PrefsTable::GetFloat(std::string_view key, float fallback) const {
  const PrefsValue* value = Find(key);
  const float* stored = value ? std::get_if<float>(value) : nullptr;
  return stored ? *stored : fallback;
}

std::string PrefsTable::GetString(std::string_view key, std::string_view fallback) const {
  const PrefsValue* value = Find(key);
  const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
  return stored ? *stored : std::string(fallback);
}

void PrefsTable::Set(std::string_view key, PrefsValue value) {
  auto it = entries.find(key);
  if (it == entries.end()) {
    entries.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool PrefsTable::Erase(std::string_view key) {
  auto it = entries.find(key);
  if (it == entries.end()) return false;
  entries.erase(it);
  return true;
}

}  // namespace platform
