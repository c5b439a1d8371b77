#pragma once
// The in-memory key-value table behind every PrefsStore backend. Keeps exactly one value per key;
// the kind of a key is the kind of its last write.
//
// A value of another kind than the read asks for (a file edited by hand or by another tool) is
// read as what it unambiguously says (the text "50" as the int 50, the int 82 as the text "82")
// and otherwise gives the fallback; either way the key is logged once. A write that replaces
// such a value keeps the old one under the key followed by ".corrupt" first, so nothing is lost
// silently.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Index order is the kind's identity (int, float, text); backends map it to their stored tags.
using PrefsValue = std::variant<int, float, std::string>;

class PrefsTable {
 public:
  using Map = std::map<std::string, PrefsValue, std::less<>>;
  static constexpr std::string_view AsideSuffix = ".corrupt";

  // Null when the key is missing.
  const PrefsValue* Find(std::string_view key) const;
  int GetInt(std::string_view key, int fallback) const;
  float GetFloat(std::string_view key, float fallback) const;
  std::string GetString(std::string_view key, std::string_view fallback) const;

  // Returns the key under which a replaced value of another kind was kept aside, if one was.
  std::optional<std::string> Set(std::string_view key, PrefsValue value);
  // As Set with a text; a text written over a text keeps the stored string's storage (currencies
  // are rewritten many times a second).
  std::optional<std::string> SetString(std::string_view key, std::string_view value);
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  // True when the key was present.
  bool Erase(std::string_view key);
  void Clear() { entries.clear(); }

  const Map& Entries() const { return entries; }

 private:
  // The value under `key` as kind T: itself, an unambiguous conversion, or nullopt (logged).
  template <typename T>
  std::optional<T> Read(std::string_view key) const;
  void ReportOnce(std::string_view key, std::string_view message) const;

  Map entries;
  mutable std::set<std::string, std::less<>> reportedKeys;
};

// The value written as text: decimal for numbers, shortest round-trip form for floats.
std::string PrefsValueText(const PrefsValue& value);
// "int", "float" or "text".
const char* PrefsKindName(const PrefsValue& value);

}  // namespace platform
