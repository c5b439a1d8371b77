/*
 * Typed reads and writes of preferences over the one store that platform::Prefs() returns. Ints,
 * floats and strings pass straight through, while bools and 64-bit integers are kept as text, and
 * an array becomes a count entry plus one entry per element. Setters and getters build their store
 * keys from the same suffixes, so the two sides have to change together. A bool, 64-bit integer or
 * array count that cannot be used is logged and replaced by a fallback, so callers get a value and
 * no error.
 */
#include "core/PlayerPrefsUtils.h"

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <string>
#include <variant>

namespace {

// These suffixes are part of the stored keys: altering one makes values saved under the old key
// read as missing. They also let an int array and a float array share a name without colliding.
constexpr std::string_view BoolSuffix = "Bool";
constexpr std::string_view IntArraySuffix = "IntArray";
constexpr std::string_view FloatArraySuffix = "FloatArray";
constexpr std::string_view StringArraySuffix = "StringArray";

std::string Joined(std::string_view key, std::string_view suffix) {
  std::string joined;
  joined.reserve(key.size() + suffix.size());
  joined.append(key).append(suffix);
  return joined;
}

// Indices are decimal without padding: element 0 of the int array "a" lies under "aIntArray0", and
// its count under "aIntArray".
std::string ElementKey(std::string_view arrayKey, size_t index) {
  return std::string(arrayKey) + std::to_string(index);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The result is a view into the caller's text, so that text must outlive it. Text of blanks alone
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Only `text` is folded, so the word must be passed in lower case. The cast is needed because
// std::tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCaseWord) {
  if (text.size() != lowerCaseWord.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != lowerCaseWord[i]) return false;
  }
  return true;
}

// Decimal with an optional sign and surrounding white space, nothing else; out of range fails.
bool ParseInt64(std::string_view text, std::int64_t& value) {
  text = Trimmed(text);
  // std::from_chars takes a minus but no plus, so the plus is dropped here. Without the second
  // check "+-5" would be read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // Requiring the parse to stop at the end rejects "12x". `value` already holds 12 by then, so
  // callers may use it only when the result is true.
  return error == std::errc() && stop == end;
}

template <typename T, typename Write>
void SetArray(std::string_view key, std::string_view suffix, std::span<const T> value, Write write) {
  const std::string arrayKey = Joined(key, suffix);
  // Refused before anything is written, so an array stored earlier under this key stays as it was.
  // The limit matches the one GetArray applies.
  if (value.size() > static_cast<size_t>(PlayerPrefsUtils::MaxArrayCount)) {
    platform::LogError("not storing preference {}: {} elements are more than the {} a read accepts", arrayKey,
                       value.size(), PlayerPrefsUtils::MaxArrayCount);
    return;
  }
  platform::PrefsStore& store = platform::Prefs();
  // Nothing is erased: storing 3 elements over 5 leaves entries 3 and 4 in the store, unread
  // because the count becomes 3.
  for (size_t i = 0; i < value.size(); ++i) write(store, ElementKey(arrayKey, i), value[i]);
  store.SetInt(arrayKey, static_cast<int>(value.size()));
}

template <typename T, typename Read>
std::vector<T> GetArray(std::string_view key, std::string_view suffix, Read read) {
  const std::string arrayKey = Joined(key, suffix);
  const platform::PrefsStore& store = platform::Prefs();
  const int count = store.GetInt(arrayKey, 0);
  if (count < 0 || count > PlayerPrefsUtils::MaxArrayCount) {
    platform::LogError(
        "preference {} holds the array count {}, which cannot be right; reading it as a count of 0", arrayKey,
        count);
  }
  // A missing, zero or unusable count gives one value-initialised element (0, 0.0 or an empty
  // string), not an empty vector. An array stored empty therefore reads back with size 1.
  if (count <= 0 || count > PlayerPrefsUtils::MaxArrayCount) return std::vector<T>(1);
  std::vector<T> result;
  result.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) result.push_back(read(store, ElementKey(arrayKey, static_cast<size_t>(i))));
  return result;
}

}  // namespace

void PlayerPrefsUtils::SetInt(std::string_view key, int value) {
  platform::Prefs().SetInt(key, value);
}
int PlayerPrefsUtils::GetInt(std::string_view key, int defaultValue) {
  return platform::Prefs().GetInt(key, defaultValue);
}

void PlayerPrefsUtils::SetFloat(std::string_view key, float value) {
  platform::Prefs().SetFloat(key, value);
}
float PlayerPrefsUtils::GetFloat(std::string_view key, float defaultValue) {
  return platform::Prefs().GetFloat(key, defaultValue);
}

void PlayerPrefsUtils::SetString(std::string_view key, std::string_view value) {
  platform::Prefs().SetString(key, value);
}
std::string PlayerPrefsUtils::GetString(std::string_view key, std::string_view defaultValue) {
  return platform::Prefs().GetString(key, defaultValue);
}

void PlayerPrefsUtils::SetBool(std::string_view key, bool value) {
  platform::Prefs().SetString(Joined(key, BoolSuffix), value ? "True" : "False");
}

bool PlayerPrefsUtils::GetBool(std::string_view key, bool defaultValue) {
  // The guides ask on every gold change: the key is joined in kept storage and a stored text is
  // read where it lies.
  thread_local std::string joined;
  joined.assign(key).append(BoolSuffix);
  const platform::PrefsValue* stored = platform::Prefs().Find(joined);
  const std::string* storedText = stored ? std::get_if<std::string>(stored) : nullptr;
  // Copies only when the entry exists but is not a string. `text` is a named local because `word`
  // may point into it until the function returns.
  const std::string text = storedText || !stored ? std::string() : platform::Prefs().GetString(joined, "");
  const std::string_view word = Trimmed(storedText ? std::string_view(*storedText) : std::string_view(text));
  // A missing key leaves `word` empty, which matches neither word, so the default is returned
  // without a log line.
  if (EqualsIgnoringCase(word, "true")) return true;
  if (EqualsIgnoringCase(word, "false")) return false;
  // Read on every tap and gold change: a damaged value is named once per run, not per read.
  if (stored)
    platform::LogOnce(platform::LogLevel::Warning, "PlayerPrefsUtils.bool." + joined,
                      fmt::format("preference \"{}\" holds '{}', neither True nor False; using {}", joined,
                                  word.substr(0, 40), defaultValue ? "True" : "False"));
  return defaultValue;
}

void PlayerPrefsUtils::SetLong(std::string_view key, std::int64_t value) {
  platform::Prefs().SetString(key, std::to_string(value));
}

std::int64_t PlayerPrefsUtils::GetLong(std::string_view key, std::int64_t defaultValue) {
  // The default goes in as text, so a missing key parses back to it and is not reported. Only text
  // that is present but unreadable, such as "9223372036854775808" (one above the maximum), reaches
  // the error below.
  const std::string text = platform::Prefs().GetString(key, std::to_string(defaultValue));
  std::int64_t value = 0;
  if (ParseInt64(text, value)) return value;
  platform::LogError("preference {} holds '{}', not a 64-bit integer; using {}", key, text, defaultValue);
  return defaultValue;
}

void PlayerPrefsUtils::SetIntArray(std::string_view key, std::span<const int> value) {
  SetArray(key, IntArraySuffix, value,
           [](platform::PrefsStore& store, const std::string& k, int v) { store.SetInt(k, v); });
}

void PlayerPrefsUtils::SetFloatArray(std::string_view key, std::span<const float> value) {
  SetArray(key, FloatArraySuffix, value,
           [](platform::PrefsStore& store, const std::string& k, float v) { store.SetFloat(k, v); });
}

void PlayerPrefsUtils::SetStringArray(std::string_view key, std::span<const std::string> value) {
  SetArray(
      key, StringArraySuffix, value,
      [](platform::PrefsStore& store, const std::string& k, const std::string& v) { store.SetString(k, v); });
}

// An element whose own entry is missing reads as 0, so the result still has as many elements as
// the count says.
std::vector<int> PlayerPrefsUtils::GetIntArray(std::string_view key) {
  return GetArray<int>(key, IntArraySuffix, [](const platform::PrefsStore& store, const std::string& k) {
    return store.GetInt(k, 0);
  });
}

std::vector<float> PlayerPrefsUtils::GetFloatArray(std::string_view key) {
  return GetArray<float>(key, FloatArraySuffix, [](const platform::PrefsStore& store, const std::string& k) {
    return store.GetFloat(k, 0.0f);
  });
}

std::vector<std::string> PlayerPrefsUtils::GetStringArray(std::string_view key) {
  return GetArray<std::string>(
      key, StringArraySuffix,
      [](const platform::PrefsStore& store, const std::string& k) { return store.GetString(k, ""); });
}
