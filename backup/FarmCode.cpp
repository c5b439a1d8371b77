/*
 * Converts a farm to a single line of text and back, and sums up a farm for display. Write builds
 * JSON, puts its checksum and length in front of the compressed bytes, and encodes the result as
 * base64 behind a version header. Read undoes these steps in reverse order and tests each layer
 * before it opens the next. The JSON helpers report bad content by throwing, and Read turns those
 * exceptions into a Refusal, so a caller gets either a complete farm or none. Summarize works on
 * the snapshot itself and needs no code.
 */
#include "backup/FarmCode.h"

#include "core/Key.h"

#include <zlib.h>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <variant>

namespace {

// A character's position is its six-bit value; the encoder indexes this table and the decoder
// builds its inverse from it.
constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Must match the two PutU32 calls in Write and the offsets 0 and 4 in Read.
constexpr std::size_t HeaderBytes = 8;  // crc32, JSON length

// Three bytes become four characters of six bits each, with '=' for each missing byte. "Ma" gives
// the chunk 0x4D6100, which splits into 19, 22, 4 and padding: "TWE=".
std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    // The cast to uint8_t comes first because char may be signed: 0xFF would otherwise widen to a
    // negative number and fill the upper bits.
    std::uint32_t chunk = std::uint32_t(std::uint8_t(bytes[at])) << 16;
    if (at + 1 < bytes.size()) chunk |= std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
    if (at + 2 < bytes.size()) chunk |= std::uint8_t(bytes[at + 2]);
    out += Base64Alphabet[(chunk >> 18) & 63];
    out += Base64Alphabet[(chunk >> 12) & 63];
    out += at + 1 < bytes.size() ? Base64Alphabet[(chunk >> 6) & 63] : '=';
    out += at + 2 < bytes.size() ? Base64Alphabet[chunk & 63] : '=';
  }
  return out;
}

// Nullopt on any character outside the alphabet, a length that is not a whole number of
// quartets, or padding anywhere but the end.
std::optional<std::string> Base64Decode(std::string_view text) {
  // Empty text passes and decodes to an empty string; Read then refuses it by size.
  if (text.size() % 4 != 0) return std::nullopt;
  std::array<int, 256> value{};
  // -1 marks characters outside the alphabet. '=' is among them, so padding in a wrong place fails
  // the same lookup.
  value.fill(-1);
  for (std::size_t i = 0; i < Base64Alphabet.size(); ++i) value[std::uint8_t(Base64Alphabet[i])] = int(i);
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    int padding = 0;
    std::uint32_t chunk = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const char c = text[at + i];
      // Padding counts only as the third or fourth character of the last quartet. It shifts in
      // zero bits so that the data bits keep their places in the chunk.
      if (c == '=' && last && i >= 2) {
        ++padding;
        chunk <<= 6;
        continue;
      }
      const int v = value[std::uint8_t(c)];
      // The padding test refuses a data character after '=', as in "TW=E".
      if (v < 0 || padding > 0) return std::nullopt;
      chunk = (chunk << 6) | std::uint32_t(v);
    }
    // Each '=' drops one byte: "TWE=" yields two bytes and "TQ==" one.
    out += char((chunk >> 16) & 0xFF);
    if (padding < 2) out += char((chunk >> 8) & 0xFF);
    if (padding < 1) out += char(chunk & 0xFF);
  }
  return out;
}

// Shifting fixes the order to low byte first on any machine: 258 is stored as 2, 1, 0, 0.
void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// The caller must make sure that four bytes exist from `at`, since the index is not checked.
std::uint32_t GetU32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
  return value;
}

std::uint32_t Crc32(std::string_view bytes) {
  // Called with a null buffer, zlib's crc32 returns the starting value for a new checksum.
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt; the bounds keep every code far below that.
  return std::uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// dump() in its default strict mode throws on invalid UTF-8, which makes the JSON writer itself
// the judge of what it can carry.
bool IsUtf8(std::string_view text) {
  try {
    (void)nlohmann::json(std::string(text)).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

// The kind goes beside the value so that ReadValue can restore the same variant type; a brace list
// of three plain values becomes a JSON array.
nlohmann::json PrefRow(const std::string& key, const platform::PrefsValue& value) {
  if (const int* number = std::get_if<int>(&value)) return {key, "int", *number};
  if (std::holds_alternative<float>(value)) return {key, "float", platform::PrefsValueText(value)};
  const std::string& text = std::get<std::string>(value);
  if (IsUtf8(text)) return {key, "text", text};
  return {key, "bytes", Base64Encode(text)};
}

// Thrown by ReadValue and ReadJson to leave nested parsing at once; Read catches it and copies
// both fields into its result.
struct Refused {
  FarmCode::Refusal refusal;
  std::string detail;
};

// Expects a row that ReadJson has found to have three elements. A kind or value of the wrong JSON
// type makes get_ref or get throw the library's exception, which Read reports as Damaged.
platform::PrefsValue ReadValue(const nlohmann::json& row) {
  const std::string& kind = row.at(1).get_ref<const std::string&>();
  const nlohmann::json& value = row.at(2);
  if (kind == "int") {
    if (!value.is_number_integer())
      throw Refused{FarmCode::Refusal::Damaged, "an int that is not an integer"};
    const auto number = value.get<std::int64_t>();
    // Tested in 64 bits before narrowing, so 2147483648 is refused instead of wrapping to a
    // negative int.
    if (number < INT32_MIN || number > INT32_MAX)
      throw Refused{FarmCode::Refusal::Damaged, "an int out of range"};
    return int(number);
  }
  if (kind == "float") {
    const std::string& text = value.get_ref<const std::string&>();
    char* end = nullptr;
    errno = 0;
    const float real = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use, so "1.5x" leaves end short of the text's
    // end. Empty text needs its own test, because there end already equals the end.
    if (text.empty() || end != text.c_str() + text.size())
      throw Refused{FarmCode::Refusal::Damaged, "a float that is not a number"};
    return real;
  }
  if (kind == "text") return value.get<std::string>();
  if (kind == "bytes") {
    std::optional<std::string> bytes = Base64Decode(value.get_ref<const std::string&>());
    if (!bytes) throw Refused{FarmCode::Refusal::Damaged, "bytes that are not base64"};
    return *std::move(bytes);
  }
  throw Refused{FarmCode::Refusal::Damaged, "a value of the unknown kind '" + kind.substr(0, 20) + "'"};
}

// Builds the snapshot from parsed JSON; a missing member makes at() throw. The farm is local, so
// an exception on a late row discards the rows before it.
FarmSnapshot ReadJson(std::string_view json) {
  nlohmann::json root = nlohmann::json::parse(json);
  FarmSnapshot farm;
  farm.exportedAt = root.at("exported").get<std::int64_t>();
  farm.record = root.at("record").get<std::string>();
  const nlohmann::json& rows = root.at("prefs");
  if (!rows.is_array()) throw Refused{FarmCode::Refusal::Damaged, "no preference list"};
  if (rows.size() > FarmCode::MaxKeys) throw Refused{FarmCode::Refusal::TooLarge, "too many preferences"};
  for (const nlohmann::json& row : rows) {
    if (!row.is_array() || row.size() != 3)
      throw Refused{FarmCode::Refusal::Damaged, "a preference row of another shape"};
    const std::string& key = row.at(0).get_ref<const std::string&>();
    if (key.empty() || key.size() > FarmCode::MaxKeyBytes)
      throw Refused{FarmCode::Refusal::Damaged, "a preference key of no or too great a length"};
    // emplace reports false for a key already present, so a repeated key refuses the code instead
    // of one value silently winning.
    if (!farm.prefs.emplace(key, ReadValue(row)).second)
      throw Refused{FarmCode::Refusal::Damaged, "the preference '" + key.substr(0, 40) + "' twice"};
  }
  return farm;
}

// Whitespace a mail or chat program may have put in is not part of the code.
std::string WithoutWhitespace(std::string_view code) {
  std::string out;
  out.reserve(code.size());
  for (char c : code)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
  return out;
}

}  // namespace

namespace FarmCode {

std::string Write(const FarmSnapshot& farm) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& [key, value] : farm.prefs) rows.push_back(PrefRow(key, value));
  nlohmann::json root = {{"exported", farm.exportedAt}, {"prefs", std::move(rows)}, {"record", farm.record}};
  // A record that is not UTF-8 comes only from a hand-edited store; it is carried as the JSON
  // writer's replacement characters rather than refused, so an export always succeeds.
  const std::string json = root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // compressBound gives the worst-case size for the buffer; compress2 then sets packedSize to the
  // bytes really used, and the resize cuts off the rest.
  uLongf packedSize = compressBound(uLong(json.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(json.data()),
            uLong(json.size()), Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  std::string body;
  // The checksum and length describe the JSON before compression, so Read can compare them only
  // after inflating.
  PutU32(body, Crc32(json));
  PutU32(body, std::uint32_t(json.size()));
  body += packed;
  return std::string(Prefix) + std::to_string(Version) + ":" + Base64Encode(body);
}

ReadResult Read(std::string_view pasted) {
  auto refuse = [](Refusal refusal, std::string detail) {
    ReadResult result;
    result.refusal = refusal;
    result.detail = std::move(detail);
    return result;
  };
  // Tested before the text is copied. Twice the limit leaves room for whitespace; the exact limit
  // applies below, once that is removed.
  if (pasted.size() > MaxCodeChars * 2) return refuse(Refusal::TooLarge, "longer than any farm code");
  const std::string code = WithoutWhitespace(pasted);
  if (code.empty()) return refuse(Refusal::Empty, "nothing to read");
  if (code.size() > MaxCodeChars) return refuse(Refusal::TooLarge, fmt::format("{} characters", code.size()));
  if (code.compare(0, Prefix.size(), Prefix) != 0) return refuse(Refusal::Foreign, "no farm code header");
  const std::size_t colon = code.find(':', Prefix.size());
  int version = 0;
  const char* first = code.data() + Prefix.size();
  const char* last = code.data() + (colon == std::string::npos ? code.size() : colon);
  auto [end, error] = std::from_chars(first, last, version);
  // The version must fill the whole space between prefix and colon: "PASTURE-FARM-1:" gives 1,
  // while "1x", an empty version and 0 are refused.
  if (colon == std::string::npos || error != std::errc() || end != last || version < 1)
    return refuse(Refusal::Foreign, "a header without a version");
  // Decided before the body is touched, since a later version may lay it out differently.
  if (version > Version) return refuse(Refusal::Newer, fmt::format("version {}", version));

  std::optional<std::string> body = Base64Decode(std::string_view(code).substr(colon + 1));
  if (!body) return refuse(Refusal::Damaged, "not base64 (cut short or altered)");
  if (body->size() < HeaderBytes) return refuse(Refusal::Damaged, "cut short");
  const std::uint32_t crc = GetU32(*body, 0);
  const std::uint32_t jsonBytes = GetU32(*body, 4);
  // jsonBytes comes from the code itself, so it is bounded before it sizes the buffer below.
  if (jsonBytes > MaxJsonBytes) return refuse(Refusal::TooLarge, fmt::format("claims {} bytes", jsonBytes));
  std::string json(jsonBytes, '\0');
  uLongf inflated = jsonBytes;
  const int status = uncompress(reinterpret_cast<Bytef*>(json.data()), &inflated,
                                reinterpret_cast<const Bytef*>(body->data() + HeaderBytes),
                                uLong(body->size() - HeaderBytes));
  // inflated goes in as the buffer's capacity and comes out as the bytes written. Data longer than
  // claimed fails in zlib; shorter data shows up as a smaller count.
  if (status != Z_OK || inflated != jsonBytes)
    return refuse(Refusal::Damaged, fmt::format("does not inflate to its length (zlib {})", status));
  if (Crc32(json) != crc) return refuse(Refusal::Damaged, "checksum mismatch");
  try {
    ReadResult result;
    result.farm = ReadJson(json);
    return result;
  } catch (const Refused& refused) {
    return refuse(refused.refusal, refused.detail);
  } catch (const nlohmann::json::exception& error) {
    return refuse(Refusal::Damaged, std::string("content of another shape: ") + error.what());
  }
}

std::string_view RefusalTerm(Refusal refusal) {
  switch (refusal) {
    case Refusal::None:
      return "";
    case Refusal::Empty:
      return "Backup_Refused_Empty";
    case Refusal::Foreign:
      return "Backup_Refused_Foreign";
    case Refusal::Newer:
      return "Backup_Refused_Newer";
    case Refusal::TooLarge:
      return "Backup_Refused_TooLarge";
    case Refusal::Damaged:
      return "Backup_Refused_Damaged";
  }
  // Reached only by a value outside the enumerators, as each named one returns above.
  return "Backup_Refused_Damaged";
}

}  // namespace FarmCode

// A value that is missing or of another kind leaves the default of FarmSummary in place, so an odd
// farm still gets a summary.
FarmSummary Summarize(const FarmSnapshot& farm) {
  FarmSummary summary;
  summary.exportedAt = farm.exportedAt;
  auto find = [&](std::string_view key) -> const platform::PrefsValue* {
    auto it = farm.prefs.find(key);
    return it == farm.prefs.end() ? nullptr : &it->second;
  };
  if (const auto* level = find(Key::GameLevel); level && std::holds_alternative<int>(*level))
    summary.level = std::get<int>(*level);
  if (const auto* gold = find(Key::GoldNum); gold && std::holds_alternative<std::string>(*gold)) {
    const std::string& digits = std::get<std::string>(*gold);
    // Gold stays text, so its size has no limit here; anything but plain digits, such as "-5",
    // leaves "0".
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) summary.gold = digits;
  }
  // Without a stored roster the farm is as the design data starts it, with its first species.
  const auto* cows = find(Key::CowData);
  if (!cows) summary.species = 1;
  if (cows && std::holds_alternative<std::string>(*cows)) {
    // With exceptions off, bad JSON gives a discarded value that is not an object, and species
    // stays 0.
    const nlohmann::json roster = nlohmann::json::parse(std::get<std::string>(*cows), nullptr, false);
    if (roster.is_object() && roster.contains("cowDatas") && roster["cowDatas"].is_array())
      for (const nlohmann::json& cow : roster["cowDatas"])
        if (auto unlock = cow.is_object() ? cow.find("unlock") : cow.end();
            unlock != cow.end() && unlock->is_boolean() && unlock->get<bool>())
          ++summary.species;
  }
  return summary;
}
