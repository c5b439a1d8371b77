/*
 * Keeps typed values in an ordered map and decides what happens when a key is used as another kind
 * than it holds. Reads go through Read, which yields the value, a conversion of it or nothing, and
 * nothing makes the getter return its fallback. Writes that change the kind go through Set, which
 * applies the same Convert rules to decide whether the old value may simply be replaced or is
 * first kept under a second key. Reading leaves the stored value as it is and only records which
 * keys were reported.
 */
#include "platform/prefs/PrefsTable.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace platform {
namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\v\f\r";
  const size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

std::optional<int> IntFromText(std::string_view text) {
  text = Trimmed(text);
  // from_chars accepts no leading plus sign, so it is dropped here and "+50" reads as 50.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "50x" gives nothing, and neither does "3000000000", which
  // is out of range for int.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<float> FloatFromText(std::string_view text) {
  // strtof needs a terminated string, which a string_view does not promise, hence the copy.
  const std::string copy(Trimmed(text));
  if (copy.empty()) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  // Rejects trailing characters as in "1.5x", and also "inf", "nan" and texts such as "1e50" that
  // overflow to infinity.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Only conversions that say exactly what the stored value says: a float with a fraction is no
// int, an int beyond 2^24 is no exact float, and a float has no one text form for a text key.
template <typename T>
std::optional<T> Convert(const PrefsValue& value) {
  if (const T* same = std::get_if<T>(&value)) return *same;
  if constexpr (std::is_same_v<T, int>) {
    if (const float* real = std::get_if<float>(&value)) {
      // The bound is the largest float below 2^31, so the cast cannot overflow. 82.0 becomes 82
      // and 82.5 gives nothing; NaN fails the first comparison and infinity the second.
      if (std::trunc(*real) == *real && std::fabs(*real) <= 2147483520.0f) return static_cast<int>(*real);
      return std::nullopt;
    }
    return IntFromText(std::get<std::string>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    if (const int* number = std::get_if<int>(&value)) {
      // Widened before abs because the smallest int has no positive counterpart in int. 16777216
      // converts, 16777217 does not.
      if (std::abs(static_cast<long long>(*number)) <= (1 << 24)) return static_cast<float>(*number);
      return std::nullopt;
    }
    return FloatFromText(std::get<std::string>(value));
  } else {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    return std::nullopt;
  }
}

template <typename T>
constexpr const char* KindWanted() {
  if constexpr (std::is_same_v<T, int>) return "an int";
  else if constexpr (std::is_same_v<T, float>) return "a float";
  else return "a text";
}

}  // namespace

std::string PrefsValueText(const PrefsValue& value) {
  if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
  if (const float* real = std::get_if<float>(&value)) return fmt::format("{}", *real);
  return std::get<std::string>(value);
}

const char* PrefsKindName(const PrefsValue& value) {
  // SqlitePrefsStore also writes these names to its kind column, whose check constraint accepts
  // just these three, so they are stored data as well as log wording.
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "text";
  }
}

const PrefsValue* PrefsTable::Find(std::string_view key) const {
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : &it->second;
}

void PrefsTable::ReportOnce(std::string_view key, std::string_view message) const {
  // emplace reports false for a key already in the set, so a later message about the same key is
  // dropped even if it differs. Erase and Clear do not reset this.
  if (!reportedKeys.emplace(key).second) return;
  LogWarning("preference \"{}\" {}", key, message);
}

template <typename T>
std::optional<T> PrefsTable::Read(std::string_view key) const {
  const PrefsValue* value = Find(key);
  if (!value) return std::nullopt;
  if (const T* same = std::get_if<T>(value)) return *same;
  // Shortens only what the log shows; the conversion below works on the full value.
  const std::string shown = PrefsValueText(*value).substr(0, 40);
  std::optional<T> converted = Convert<T>(*value);
  if (converted) {
    ReportOnce(key, fmt::format("holds the {} '{}' where {} is read; reading it as that", PrefsKindName(*value),
                                shown, KindWanted<T>()));
  } else {
    ReportOnce(key, fmt::format("holds the {} '{}' where {} is read; reading the default, and a write keeps the "
                                "old value under \"{}{}\"",
                                PrefsKindName(*value), shown, KindWanted<T>(), key, AsideSuffix));
  }
  return converted;
}

int PrefsTable::GetInt(std::string_view key, int fallback) const {
  return Read<int>(key).value_or(fallback);
}

float PrefsTable::GetFloat(std::string_view key, float fallback) const {
  return Read<float>(key).value_or(fallback);
}

std::string PrefsTable::GetString(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> text = Read<std::string>(key);
  return text ? std::move(*text) : std::string(fallback);
}

std::optional<std::string> PrefsTable::SetString(std::string_view key, std::string_view value) {
  if (auto it = entries.find(key); it != entries.end())
    if (auto* text = std::get_if<std::string>(&it->second)) {
      text->assign(value);
      return std::nullopt;
    }
  return Set(key, std::string(value));
}

std::optional<std::string> PrefsTable::Set(std::string_view key, PrefsValue value) {
  auto it = entries.find(key);
  if (it == entries.end()) {
    entries.emplace(std::string(key), std::move(value));
    return std::nullopt;
  }
  const PrefsValue& old = it->second;
  const bool sameKind = old.index() == value.index();
  // Asks whether the old value can be read as the kind now being written. An int written over the
  // text "50" just replaces it, while over the text "abc" it first causes "abc" to be kept aside.
  const bool readable = std::visit([&old](const auto& now) {
    using T = std::decay_t<decltype(now)>;
    return Convert<T>(old).has_value();
  }, value);
  if (!sameKind && !readable) {
    std::optional<std::string> asideKey = std::string(key).append(AsideSuffix);
    LogWarning("preference \"{}\": keeping its old {} value under \"{}\" before it is replaced", key,
               PrefsKindName(old), *asideKey);
    // The old value must be copied out before the assignment below, because `old` refers to the
    // same map entry. It is kept as text whatever its kind was, and replaces anything already
    // stored under the aside key.
    PrefsValue kept = PrefsValueText(old);
    it->second = std::move(value);
    entries.insert_or_assign(*asideKey, std::move(kept));
    return asideKey;
  }
  it->second = std::move(value);
  return std::nullopt;
}

bool PrefsTable::Erase(std::string_view key) {
  auto it = entries.find(key);
  if (it == entries.end()) return false;
  entries.erase(it);
  return true;
}

}  // namespace platform
