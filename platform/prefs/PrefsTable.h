#pragma once
// The in-memory key-value table behind every PrefsStore backend. Keeps exactly one value per key;
// the kind of a key is the kind of its last write.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Index order is the kind's identity (int, float, text); backends map it to their stored tags.
using PrefsValue = std::variant<int, float, std::string>;

class PrefsTable {
 public:
  using Map = std::map<std::string, PrefsValue, std::less<>>;

  // Null when the key is missing.
  const PrefsValue* Find(std::string_view key) const;
  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  std::string GetString(std::string_view key, std::string_view fallback) const;

  void Set(std::string_view key, PrefsValue value);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // True when the key was present.
  bool Erase(std::string_view key);
  void Clear() { entries.clear(); }

  const Map& Entries() const { return entries; }

 private:
  Map entries;
};

}  // namespace platform
