#pragma once
// A whole farm as one text a player can copy, paste and keep: every preference with its kind and
// the save record, in the form
//   PASTURE-FARM-<version>:<base64 of: crc32 (4 bytes LE) | JSON length (4 bytes LE) | zlib(JSON)>
// The JSON is {"exported": unix seconds, "prefs": [[key, kind, value], ...], "record": text}.
// kind is "int" (a number), "float" (its shortest round-trip text), "text" (a string) or "bytes"
// (base64, for a text that is not UTF-8), so every value reads back bit for bit.
//
// A code is outside input: it is read within fixed bounds (its length, the JSON length it claims
// before anything is inflated, the number and size of keys), checked against its checksum, and
// refused whole on the first fault. It only ever fills a table; it never names a file.

#include "platform/prefs/PrefsTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct FarmSnapshot {
  platform::PrefsTable::Map prefs;
  // The save record (the JSON the save file holds); empty when the farm has none yet.
  std::string record;
  std::int64_t exportedAt = 0;  // unix seconds
};

// What a player is shown before an import or a restore.
struct FarmSummary {
  int level = 1;
  std::string gold = "0";  // decimal digits
  int species = 0;         // unlocked species
  std::int64_t exportedAt = 0;
};

namespace FarmCode {

constexpr int Version = 1;
constexpr std::string_view Prefix = "PASTURE-FARM-";
// Far above any farm the game can reach (the largest stored amounts are about 20 000 digits),
// small enough that a pasted text cannot make the game allocate without limit.
constexpr std::size_t MaxCodeChars = 8u << 20;
constexpr std::size_t MaxJsonBytes = 32u << 20;
constexpr std::size_t MaxKeys = 20000;
constexpr std::size_t MaxKeyBytes = 1024;

enum class Refusal {
  None,
  Empty,    // nothing was pasted
  Foreign,  // not a farm code at all
  Newer,    // a farm code of a later version of the game
  TooLarge,
  Damaged,  // cut short, altered, or not made by the game
};

struct ReadResult {
  std::optional<FarmSnapshot> farm;
  Refusal refusal = Refusal::None;
  std::string detail;  // for the log: what exactly was wrong
};

std::string Write(const FarmSnapshot& farm);
ReadResult Read(std::string_view code);

// The localization term that tells the player why a code was refused.
std::string_view RefusalTerm(Refusal refusal);

}  // namespace FarmCode

FarmSummary Summarize(const FarmSnapshot& farm);
