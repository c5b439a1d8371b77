/*
 * Checks the writing and reading of a single string in the .NET binary serialization layout, byte
 * by byte. The expected streams are assembled by hand from a fixed head, a length prefix, the
 * payload and an end byte, so the writer and the reader are each measured against the layout and
 * not merely against each other. Parameterized cases walk the sizes at which the length prefix
 * grows. A second set starts from one valid stream, damages one part at a time and expects a
 * refusal whose message names that part.
 */
#include "core/Nrbf.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Taking unsigned char lets values above 0x7F be listed without casts, and building from a range
// keeps the zero bytes that a C string would end at.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Header (offsets 0-16) and string record head (17-21), as the format lays them out.
const std::string StreamHead = Bytes({
    0x00,                    // SerializedStreamHeader
    0x01, 0x00, 0x00, 0x00,  // RootId 1
    0xFF, 0xFF, 0xFF, 0xFF,  // HeaderId -1
    0x01, 0x00, 0x00, 0x00,  // MajorVersion 1
    0x00, 0x00, 0x00, 0x00,  // MinorVersion 0
    0x06,                    // BinaryObjectString
    0x01, 0x00, 0x00, 0x00,  // ObjectId 1
});

// The prefix is passed in rather than computed from the payload, so a test can pair a payload with
// a length that is wrong or encoded in more bytes than needed. It starts at offset 22, right after
// the head.
std::string HandBuilt(std::string_view lengthPrefix, std::string_view payload) {
  return StreamHead + std::string(lengthPrefix) + std::string(payload) + "\x0B";
}

TEST(NrbfTest, WritesTheExactBytesOfTheLayoutAndReadsThemBack) {
  const std::string json = R"({"buffTime":0})";
  // The head is spelled out again instead of using StreamHead, so a mistake in that constant can't
  // go unnoticed. The last byte, 0x0E, is the 14 bytes of the JSON text.
  const std::string expected = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x0E}) +
                               json + "\x0B";
  EXPECT_EQ(Nrbf::WriteString(json), expected);
  const Nrbf::ReadResult read = Nrbf::ReadString(expected);
  EXPECT_EQ(read.text, json) << read.error;
  EXPECT_EQ(read.trailingBytes, 0u);
}

// The prefix is written out per case, so the expected stream doesn't depend on a second varint
// encoder in the test.
struct LengthCase {
  std::size_t length;
  std::string prefix;  // 7-bit groups, low first, high bit on all but the last
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << "length " << c.length; }

class NrbfLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(NrbfLengthTest, PrefixesTheByteLengthAsA7BitVarint) {
  const LengthCase& c = GetParam();
  const std::string payload(c.length, 'x');
  const std::string expected = HandBuilt(c.prefix, payload);
  EXPECT_EQ(Nrbf::WriteString(payload), expected);
  EXPECT_EQ(Nrbf::ReadString(expected).text, payload);
}

// The pairs 127/128, 16383/16384 and 2097151/2097152 sit on either side of the points where one
// more prefix byte is needed. 300 shows the grouping: its low seven bits are 0x2C, which with the
// continuation bit become 0xAC, and 300 >> 7 leaves 0x02.
INSTANTIATE_TEST_SUITE_P(Nrbf, NrbfLengthTest,
                         ::testing::Values(LengthCase{0, Bytes({0x00})}, LengthCase{1, Bytes({0x01})},
                                           LengthCase{127, Bytes({0x7F})},
                                           LengthCase{128, Bytes({0x80, 0x01})},
                                           LengthCase{300, Bytes({0xAC, 0x02})},
                                           LengthCase{16383, Bytes({0xFF, 0x7F})},
                                           LengthCase{16384, Bytes({0x80, 0x80, 0x01})},
                                           LengthCase{2097151, Bytes({0xFF, 0xFF, 0x7F})},
                                           LengthCase{2097152, Bytes({0x80, 0x80, 0x80, 0x01})}));

TEST(NrbfTest, CountsUtf8BytesNotCharacters) {
  const std::string text = "牧场";  // two characters, six bytes
  ASSERT_EQ(text.size(), 6u);
  EXPECT_EQ(Nrbf::WriteString(text), HandBuilt(Bytes({0x06}), text));
  // 43 three-byte characters: 129 bytes need two prefix bytes although there are only 43 characters.
  std::string long3;
  for (int i = 0; i < 43; ++i) long3 += "奶";
  EXPECT_EQ(Nrbf::WriteString(long3), HandBuilt(Bytes({0x81, 0x01}), long3));
}

TEST(NrbfTest, CarriesArbitraryBytesIncludingTheEndMarker) {
  // The explicit length 4 is needed because the literal holds a zero byte. The 0x0B inside the
  // payload shows that the reader goes by the length and doesn't search for the end byte.
  const std::string payload = std::string("a\0\x0B\xFF", 4);
  EXPECT_EQ(Nrbf::ReadString(*Nrbf::WriteString(payload)).text, payload);
}

TEST(NrbfTest, AcceptsANonMinimalLengthPrefixAndCountsTrailingBytes) {
  // 0x82 0x00 means 2 + (0 << 7) = 2, a longer spelling of 0x02. The two bytes after the end
  // record are counted and don't make the read fail.
  const Nrbf::ReadResult read = Nrbf::ReadString(HandBuilt(Bytes({0x82, 0x00}), "ab") + "zz");
  EXPECT_EQ(read.text, "ab") << read.error;
  EXPECT_EQ(read.trailingBytes, 2u);
}

// The name also becomes the suffix of the generated test name, so it must be unique and made of
// letters and digits.
struct CorruptCase {
  const char* name;
  std::string bytes;
  const char* errorFragment;
};
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

// Takes the string by value, so the shared valid stream stays unchanged. The offset must lie
// inside the string.
std::string WithByte(std::string bytes, std::size_t offset, unsigned char value) {
  bytes[offset] = static_cast<char>(value);
  return bytes;
}

// 26 bytes: the head at 0-21, the length at 22, the payload at 23-24 and the end byte at 25. It is
// built from StreamHead during static initialization, which follows the order of definition, so it
// must stay below it.
const std::string Good = HandBuilt(Bytes({0x02}), "{}");

class NrbfCorruptTest : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(NrbfCorruptTest, IsRefusedWithTheReason) {
  const CorruptCase& c = GetParam();
  const Nrbf::ReadResult read = Nrbf::ReadString(c.bytes);
  EXPECT_FALSE(read.text.has_value());
  // Only a fragment is compared, so the wording of a message may change as long as it still names
  // the part that was refused.
  EXPECT_NE(read.error.find(c.errorFragment), std::string::npos) << read.error;
}

// The offsets given to WithByte are the first bytes of the header fields. The length cases
// separate three limits: a sixth prefix byte, a five-byte value of 2^32 - 1 that doesn't fit an
// int32, and 1 << 28, which fits but reaches past the end of the data.
INSTANTIATE_TEST_SUITE_P(
    Nrbf, NrbfCorruptTest,
    ::testing::Values(
        CorruptCase{"Empty", "", "offset 0"}, CorruptCase{"TruncatedHeader", Good.substr(0, 7), "HeaderId"},
        CorruptCase{"NotAStreamHeader", WithByte(Good, 0, 0x01), "SerializedStreamHeader"},
        CorruptCase{"OtherRootId", WithByte(Good, 1, 0x02), "RootId"},
        CorruptCase{"OtherHeaderId", WithByte(Good, 5, 0x00), "HeaderId"},
        CorruptCase{"OtherMajorVersion", WithByte(Good, 9, 0x02), "MajorVersion"},
        CorruptCase{"OtherMinorVersion", WithByte(Good, 13, 0x01), "MinorVersion"},
        CorruptCase{"NotAStringRecord", WithByte(Good, 17, 0x07), "BinaryObjectString"},
        CorruptCase{"OtherObjectId", WithByte(Good, 18, 0x02), "ObjectId"},
        CorruptCase{"EndsInsideTheLength", StreamHead + Bytes({0x80}), "inside the string length"},
        CorruptCase{"LengthPrefixTooLong", StreamHead + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
                    "past 5 bytes"},
        CorruptCase{"LengthBeyondInt32", StreamHead + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "int32"},
        CorruptCase{"LengthPastTheEnd", HandBuilt(Bytes({0x10}), "{}"), "past the end"},
        CorruptCase{"FiveByteLengthPastTheEnd", StreamHead + Bytes({0x80, 0x80, 0x80, 0x80, 0x01}),
                    "past the end"},
        CorruptCase{"NoEndRecord", Good.substr(0, Good.size() - 1), "MessageEnd"},
        CorruptCase{"OtherEndRecord", WithByte(Good, Good.size() - 1, 0x0C), "MessageEnd"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

}  // namespace
