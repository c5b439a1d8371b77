#pragma once
// The save file's container: an MS-NRBF stream holding exactly one string object.
//   offset 0   0x00 SerializedStreamHeader: RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
//                   (each int32 little-endian)
//   offset 17  0x06 BinaryObjectString: ObjectId int32 1, then the UTF-8 byte length L as a 7-bit
//                   variable-length integer (1 to 5 bytes, low 7 bits first, high bit = more),
//                   then the L bytes, no terminator
//   last       0x0B MessageEnd

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Nrbf {

// The largest payload the length prefix can describe (it is a non-negative int32).
constexpr std::size_t MaxStringBytes = 0x7FFFFFFF;

// The whole stream for `text` (raw bytes, UTF-8 by convention); nullopt when it is longer than
// MaxStringBytes.
std::optional<std::string> WriteString(std::string_view text);

struct ReadResult {
  std::optional<std::string> text;  // the payload, when the stream is well formed
  std::string error;                // otherwise why not, with the offset
  std::size_t trailingBytes = 0;    // bytes after MessageEnd, which readers of the format ignore
};

// Reads a stream of the layout above. Every header field must hold exactly the value shown;
// a non-minimal length prefix is accepted, as the format's own readers do.
ReadResult ReadString(std::string_view bytes);

}  // namespace Nrbf
