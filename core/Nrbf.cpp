/*
 * Writes and parses the one-string stream byte by byte, with no serializer behind it. WriteString
 * appends the fixed header, the length prefix, the payload and the end marker to one buffer.
 * ReadString walks the same sequence through a Cursor whose offset moves past each field it reads,
 * so the checks must run in stream order. The first mismatch ends the read with a message naming
 * an offset, and the text is copied out after the end marker has matched.
 */
#include "core/Nrbf.h"

#include <fmt/format.h>

#include <cstdint>

namespace Nrbf {
namespace {

constexpr unsigned char SerializedStreamHeader = 0x00;
constexpr unsigned char BinaryObjectString = 0x06;
constexpr unsigned char MessageEnd = 0x0B;
constexpr std::int32_t RootId = 1;
constexpr std::int32_t HeaderId = -1;
constexpr std::int32_t MajorVersion = 1;
constexpr std::int32_t MinorVersion = 0;
constexpr std::int32_t ObjectId = 1;
// Five groups of 7 bits carry 35 bits, enough for the 31 bits of MaxStringBytes; four groups would
// stop at 28.
constexpr std::size_t MaxLengthPrefixBytes = 5;

// Shifts an unsigned copy, so the bytes come out low first whatever the machine's byte order: -1
// becomes FF FF FF FF and 1 becomes 01 00 00 00.
void AppendInt32(std::string& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// Bounds-checked reader over bytes it doesn't own; the viewed buffer must outlive it. Offset never
// passes the end as long as Take's precondition holds, which keeps the subtraction in Remaining
// from wrapping.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes(bytes) {}

  std::size_t Offset() const { return offset; }
  std::size_t Remaining() const { return bytes.size() - offset; }

  bool Byte(unsigned char& value) {
    if (Remaining() < 1) return false;
    value = static_cast<unsigned char>(bytes[offset++]);
    return true;
  }

  // With fewer than four bytes left, both the offset and `value` stay as they were. Each byte goes
  // through unsigned char first, since a signed char of 0x80 or more would smear ones over the
  // higher bits.
  bool Int32(std::int32_t& value) {
    if (Remaining() < 4) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
      bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    offset += 4;
    value = static_cast<std::int32_t>(bits);
    return true;
  }

  // The caller must have checked `count` against Remaining. The result still points into the
  // input.
  std::string_view Take(std::size_t count) {
    std::string_view taken = bytes.substr(offset, count);
    offset += count;
    return taken;
  }

 private:
  std::string_view bytes;
  std::size_t offset = 0;
};

ReadResult Failure(std::string error) {
  ReadResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

std::optional<std::string> WriteString(std::string_view text) {
  if (text.size() > MaxStringBytes) return std::nullopt;
  std::string out;
  // 23 is everything but prefix and text: two record types, five int32 fields and the end marker,
  // 1 + 1 + 20 + 1.
  out.reserve(23 + MaxLengthPrefixBytes + text.size());
  out.push_back(static_cast<char>(SerializedStreamHeader));
  AppendInt32(out, RootId);
  AppendInt32(out, HeaderId);
  AppendInt32(out, MajorVersion);
  AppendInt32(out, MinorVersion);
  out.push_back(static_cast<char>(BinaryObjectString));
  AppendInt32(out, ObjectId);
  std::uint32_t length = static_cast<std::uint32_t>(text.size());
  // A length of 300 leaves as AC 02: its low 7 bits (0x2C) with the high bit set, then 300 >> 7 =
  // 2. Length 0 skips the loop and still gets its single 00 byte.
  while (length >= 0x80) {
    out.push_back(static_cast<char>((length & 0x7F) | 0x80));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
  out.append(text);
  out.push_back(static_cast<char>(MessageEnd));
  return out;
}

ReadResult ReadString(std::string_view bytes) {
  Cursor cursor(bytes);
  unsigned char recordType = 0;
  std::int32_t value = 0;

  // Both helpers return the error text, or nullopt on a match, and take the offset before reading
  // so that a message points at the field's first byte.
  auto expectByte = [&](unsigned char wanted, std::string_view what) -> std::optional<std::string> {
    const std::size_t at = cursor.Offset();
    if (!cursor.Byte(recordType))
      return fmt::format("ends at offset {} where the {} record type was due", at, what);
    if (recordType != wanted) {
      return fmt::format("offset {}: record type 0x{:02X} where {} (0x{:02X}) was due", at, recordType, what,
                         wanted);
    }
    return std::nullopt;
  };
  auto expectInt32 = [&](std::int32_t wanted, std::string_view what) -> std::optional<std::string> {
    const std::size_t at = cursor.Offset();
    if (!cursor.Int32(value)) return fmt::format("ends inside {} at offset {}", what, at);
    if (value != wanted) return fmt::format("offset {}: {} is {}, expected {}", at, what, value, wanted);
    return std::nullopt;
  };

  if (auto error = expectByte(SerializedStreamHeader, "SerializedStreamHeader")) return Failure(*error);
  if (auto error = expectInt32(RootId, "RootId")) return Failure(*error);
  if (auto error = expectInt32(HeaderId, "HeaderId")) return Failure(*error);
  if (auto error = expectInt32(MajorVersion, "MajorVersion")) return Failure(*error);
  if (auto error = expectInt32(MinorVersion, "MinorVersion")) return Failure(*error);
  if (auto error = expectByte(BinaryObjectString, "BinaryObjectString")) return Failure(*error);
  if (auto error = expectInt32(ObjectId, "ObjectId")) return Failure(*error);

  const std::size_t lengthAt = cursor.Offset();
  // 64 bits wide because five groups can reach 35 bits; in 32 bits an oversized length would lose
  // its top and could pass the limit below.
  std::uint64_t length = 0;
  for (std::size_t i = 0;; ++i) {
    if (i == MaxLengthPrefixBytes) {
      return Failure(
          fmt::format("offset {}: string length prefix runs past {} bytes", lengthAt, MaxLengthPrefixBytes));
    }
    unsigned char part = 0;
    if (!cursor.Byte(part))
      return Failure(fmt::format("ends inside the string length at offset {}", lengthAt));
    length |= static_cast<std::uint64_t>(part & 0x7F) << (7 * i);
    if ((part & 0x80) == 0) break;
  }
  if (length > MaxStringBytes) {
    return Failure(fmt::format("offset {}: string length {} does not fit an int32", lengthAt, length));
  }
  // Must precede Take, which would otherwise move the offset beyond the end.
  if (length > cursor.Remaining()) {
    return Failure(fmt::format("offset {}: string length {} runs past the end ({} bytes follow)", lengthAt,
                               length, cursor.Remaining()));
  }
  std::string_view text = cursor.Take(static_cast<std::size_t>(length));
  if (auto error = expectByte(MessageEnd, "MessageEnd")) return Failure(*error);

  ReadResult result;
  result.text = std::string(text);
  // Leftover bytes are counted, not treated as an error.
  result.trailingBytes = cursor.Remaining();
  return result;
}

}  // namespace Nrbf
