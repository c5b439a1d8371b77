// Line breaking on glyphs of one unit each, so that a width is a count of characters.

#include "platform/render/LineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// `text` broken at `width` characters, its lines joined by '|'.
std::u32string Broken(const std::u32string& text, int width) {
  std::vector<LineGlyph> glyphs;
  for (char32_t cp : text) glyphs.push_back(LineGlyph::Of(cp, 1));
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  BreakLines(glyphs, width, lines);
  std::u32string out;
  for (const auto& [first, last] : lines) {
    if (!out.empty()) out += U'|';
    out += text.substr(first, last - first);
  }
  return out;
}

struct BreakCase {
  const char* name;
  std::u32string text;
  int width;
  std::u32string lines;
};
void PrintTo(const BreakCase& c, std::ostream* os) {
  *os << c.name;
}

class LineBreakTest : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, BreaksWhereTheScriptAllows) {
  EXPECT_TRUE(Broken(GetParam().text, GetParam().width) == GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    testing::Values(BreakCase{"LatinAtSpaces", U"milk the cows", 9, U"milk the |cows"},
                    BreakCase{"ChineseBetweenAnyCharacters", U"打开领取金币", 4, U"打开领取|金币"},
                    // The closing mark would start the next line alone: the character before it goes along.
                    BreakCase{"ChineseClosingMarkKeepsItsCharacter", U"打开领取金币！", 6,
                              U"打开领取金|币！"},
                    BreakCase{"ChineseCommaKeepsItsCharacter", U"一个补给箱，打开", 5, U"一个补给|箱，打开"},
                    BreakCase{"TwoClosingMarksTogether", U"快来领取。」好", 5, U"快来领|取。」好"},
                    BreakCase{"OpeningMarkGoesWithTheNextCharacter", U"领取（金币）", 3, U"领取|（金|币）"},
                    BreakCase{"LatinMarkAfterChinese", U"金币金币!", 4, U"金币金|币!"},
                    BreakCase{"ExplicitNewlinesStay", U"牛奶\n金币", 0, U"牛奶|金币"},
                    BreakCase{"AWordLongerThanALineIsCut", U"abcdefgh", 3, U"abc|def|gh"}),
    [](const testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
