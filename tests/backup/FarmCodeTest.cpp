// The farm code: every kind of value reads back bit for bit, and a code that is not exactly what
// the game wrote is refused with the reason a player can act on.

#include "backup/FarmCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Covers the integer, float and string kinds of value a farm stores, with the values most easily
// lost: negative zero, infinity, the smallest denormal, non-ASCII text and an empty string.
FarmSnapshot SampleFarm() {
  FarmSnapshot farm;
  farm.exportedAt = 1799000000;
  farm.record = R"({"bagItemDatas":[],"signInData":{"day":3}})";
  // The explicit length 4 on the last string keeps its zero byte and the "z" after it; built from
  // the plain literal, the string would end at the zero byte.
  farm.prefs = {
      {"gameLevel", 12},
      {"factoryLevel", -7},
      {"goldNum", std::string(20000, '9')},
      {"volume", 0.1f},
      {"negativeZero", -0.0f},
      {"huge", std::numeric_limits<float>::infinity()},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"CowData", std::string(R"({"cowDatas":[{"unlock":true},{"unlock":true},{"unlock":false}]})")},
      {"languageName", std::string("中文（台灣）")},
      {"empty", std::string()},
      {"notUtf8", std::string("\xff\xfe\x00z", 4)}};
  return farm;
}

// Floats are compared as bytes because == takes -0.0f and 0.0f as equal, which would hide a lost
// sign. The index check comes first, so std::get on b can't throw.
bool SameBits(const platform::PrefsValue& a, const platform::PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) return std::memcmp(x, &std::get<float>(b), sizeof(float)) == 0;
  return a == b;
}

TEST(FarmCodeTest, EveryKindOfValueReadsBackBitForBit) {
  const FarmSnapshot farm = SampleFarm();
  const std::string code = FarmCode::Write(farm);
  EXPECT_EQ(code.rfind("PASTURE-FARM-1:", 0), 0u);
  const FarmCode::ReadResult read = FarmCode::Read(code);
  ASSERT_TRUE(read.farm) << read.detail;
  EXPECT_EQ(read.farm->exportedAt, farm.exportedAt);
  EXPECT_EQ(read.farm->record, farm.record);
  // Equal sizes plus every written key found below mean that reading added no key and dropped
  // none.
  ASSERT_EQ(read.farm->prefs.size(), farm.prefs.size());
  for (const auto& [key, value] : farm.prefs) {
    auto it = read.farm->prefs.find(key);
    ASSERT_NE(it, read.farm->prefs.end()) << key;
    EXPECT_TRUE(SameBits(it->second, value)) << key;
  }
  // 20 000 digits of gold compress to little: the code stays small enough to paste.
  EXPECT_LT(code.size(), 2000u);
}

TEST(FarmCodeTest, LineBreaksAndSpacesAroundAPastedCodeAreIgnored) {
  std::string code = FarmCode::Write(SampleFarm());
  // The header is 15 characters long, so offset 40 puts the break inside the encoded data, not
  // next to the header.
  code.insert(40, "\r\n  ");
  EXPECT_TRUE(FarmCode::Read("\n " + code + " \n").farm);
}

TEST(FarmCodeTest, TheSummaryShowsLevelGoldSpeciesAndDate) {
  const FarmSummary summary = Summarize(SampleFarm());
  EXPECT_EQ(summary.level, 12);
  EXPECT_EQ(summary.gold, std::string(20000, '9'));
  // The sample roster has three entries and two of them are unlocked, so a count of 2 shows that
  // locked species are left out.
  EXPECT_EQ(summary.species, 2);
  EXPECT_EQ(summary.exportedAt, 1799000000);
  // A new farm has stored no roster yet: it has its first species.
  EXPECT_EQ(Summarize(FarmSnapshot{}).species, 1);
}

struct BadCode {
  const char* name;
  std::string code;
  FarmCode::Refusal refusal;
};

// Always changes the character and stays within the base64 alphabet, so the text still decodes and
// only a check of the contents can notice. The index must lie inside the code.
std::string Flipped(std::string code, std::size_t at) {
  code[at] = code[at] == 'A' ? 'B' : 'A';
  return code;
}

std::vector<BadCode> BadCodes() {
  const std::string good = FarmCode::Write(SampleFarm());
  const std::string body = good.substr(good.find(':') + 1);
  using R = FarmCode::Refusal;
  // Base64 is read in groups of four characters. Cutting 9 breaks the last group, while cutting 8
  // leaves whole groups, so the length of the text alone can't give the second cut away.
  return {
      {"Empty", "  \n", R::Empty},
      {"Truncated", good.substr(0, good.size() - 9), R::Damaged},
      {"TruncatedToAWholeQuartet", good.substr(0, good.size() - 8), R::Damaged},
      {"FlippedByteInTheChecksum", Flipped(good, 16), R::Damaged},
      {"FlippedByteInTheData", Flipped(good, good.size() / 2), R::Damaged},
      {"NotBase64", good.substr(0, 30) + "*" + good.substr(31), R::Damaged},
      {"ForeignText", "Hello, this is my farm!", R::Foreign},
      {"ForeignBase64", body, R::Foreign},
      {"HeaderWithoutVersion", "PASTURE-FARM-x:" + body, R::Foreign},
      {"FutureVersion", "PASTURE-FARM-2:" + body, R::Newer},
      {"Oversized", "PASTURE-FARM-1:" + std::string(FarmCode::MaxCodeChars + 4, 'A'), R::TooLarge},
      // A length that claims more than any farm, before anything is inflated.
      {"ClaimsAHugeLength", "PASTURE-FARM-1:AAAAAP////8=", R::TooLarge},
  };
}

class FarmCodeRefusalTest : public testing::TestWithParam<BadCode> {};

TEST_P(FarmCodeRefusalTest, IsRefusedWithItsReason) {
  const FarmCode::ReadResult read = FarmCode::Read(GetParam().code);
  EXPECT_FALSE(read.farm);
  EXPECT_EQ(read.refusal, GetParam().refusal) << read.detail;
  EXPECT_FALSE(FarmCode::RefusalTerm(read.refusal).empty());
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(BadCodes, FarmCodeRefusalTest, testing::ValuesIn(BadCodes()),
                         [](const testing::TestParamInfo<BadCode>& info) { return info.param.name; });

}  // namespace
