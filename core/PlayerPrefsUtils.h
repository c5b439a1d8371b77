#pragma once
// Typed access to the installed preferences store (platform::Prefs()). The store only keeps ints,
// floats and texts; the other types are encoded into those:
//   bool        text "True"/"False" under key + "Bool"
//   64-bit int  decimal text under key
//   arrays      element i under key + "IntArray"/"FloatArray"/"StringArray" + i, the element
//               count as an int under key + that same suffix
// The int, float and text accessors are plain pass-throughs, so code that talks to the store
// directly sees the same values.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PlayerPrefsUtils {
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);

  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);

  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  static void SetBool(std::string_view key, bool value);
  // Case-insensitive "true"/"false" with surrounding white space ignored; anything else, an
  // absent key included, gives `defaultValue` (a stored value that is neither is logged once per
  // run with its key).
  static bool GetBool(std::string_view key, bool defaultValue = false);

  static void SetLong(std::string_view key, std::int64_t value);
  // A stored text that is not a decimal 64-bit integer is logged with its key and gives
  // `defaultValue`.
  static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);

  // Writes the elements in order, then the count. Elements past the new count that a longer
  // array left behind stay in the store (they are unreachable through the count). An array
  // longer than MaxArrayCount is refused (logged), since no read would accept it.
  static void SetIntArray(std::string_view key, std::span<const int> value);
  static void SetFloatArray(std::string_view key, std::span<const float> value);
  static void SetStringArray(std::string_view key, std::span<const std::string> value);

  // A stored count of 0 (or none) gives ONE element holding 0 / 0.0 / empty text, never an empty
  // array; a negative or implausibly large count is logged and read the same way. Otherwise
  // element i is the stored element i, absent elements reading as 0 / 0.0 / empty text.
  static std::vector<int> GetIntArray(std::string_view key);
  static std::vector<float> GetFloatArray(std::string_view key);
  static std::vector<std::string> GetStringArray(std::string_view key);

  // Counts above this are treated as garbled: reading them would allocate without bound.
  static constexpr int MaxArrayCount = 1 << 16;
};
