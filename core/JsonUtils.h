#pragma once
// JSON forms of the records. Writing: one compact object per record, members in declaration
// order, lists as arrays, enumerations as their integers, bools as true/false, 64-bit integers as
// plain numbers, floats in their shortest round-trip form, texts as UTF-8 strings; no white space.
// Reading is tolerant, member by member: an unknown member is ignored; a missing or null member
// keeps the value the target already holds; a member of the wrong kind (or an enumeration value
// that does not exist, or a number out of range) is logged and likewise keeps its value. So
// FromJson yields the record's defaults there, FromJsonOverwrite the values it had before.
// Counts, multiples, times and amount texts that fit their type but lie outside what the game can
// use (the ranges of core/ValueBounds.h) are logged and brought to the nearest end instead.
//
// Supported types: GameData, TaskData, CowDatas, TreasureHuntData, GeneticEngineeringData,
// std::vector<TaskDataDetails>, and each record these contain.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct JsonUtils {
  template <typename T>
  static std::string ToJson(const T& data);
  // ToJson's text written into `out` (replacing what it held) without building a document, for
  // records of integers and bools only: a record saved every second reuses one string's storage.
  template <typename T>
  static void WriteFlatJson(const T& data, std::string& out);

  // A new T read from `json`. Nullopt (logged) when the text is not JSON or its top level is not
  // an object (an array for lists). `source` names the text's origin (a preference key, a file
  // path) in log lines.
  template <typename T>
  static std::optional<T> FromJson(std::string_view json, std::string_view source);

  // Overwrites the members of `target` that `json` holds. False (logged) under the same
  // conditions as FromJson, with `target` untouched. `skippedMembers`, when given, receives how
  // many members were of the wrong kind or out of range.
  template <typename T>
  static bool FromJsonOverwrite(std::string_view json, T& target, std::string_view source,
                                std::size_t* skippedMembers = nullptr);
};
