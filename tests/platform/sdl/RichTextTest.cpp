// Rich-text runs: the tags the game's texts use, and the malformed ones translations may carry.

#include "platform/sdl/RichText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr Color Ink{0.1f, 0.2f, 0.3f, 0.5f};
constexpr Color Red{1, 0, 0, 0.5f};  // a tag without alpha keeps the text's alpha

TEST(RichText, SplitsIntoStyledRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", Ink, 32}}},
      {"", {}},
      {"a<color=#FF0000>b</color>c", {{"a", Ink, 32}, {"b", Red, 32}, {"c", Ink, 32}}},
      {"<color=\"#ff0000\">q</color>", {{"q", Red, 32}}},
      {"<color=#FF000080>h</color>", {{"h", {1, 0, 0, 128 / 255.0f * 0.5f}, 32}}},
      {"x<size=48>big</size>y", {{"x", Ink, 32}, {"big", Ink, 48}, {"y", Ink, 32}}},
      {"<size=40><color=#FF0000>n</color>s</size>", {{"n", Red, 40}, {"s", Ink, 40}}},
      {"<color=#FF0000></color>", {}},
      // Not tags: shown as written.
      {"1 < 2 > 0", {{"1 < 2 > 0", Ink, 32}}},
      {"<b>bold</b>", {{"<b>bold</b>", Ink, 32}}},
      {"<color=red>r", {{"<color=red>r", Ink, 32}}},
      {"<color=#GG0000>r", {{"<color=#GG0000>r", Ink, 32}}},
      {"<size=-3>s", {{"<size=-3>s", Ink, 32}}},
      {"</size>tail", {{"</size>tail", Ink, 32}}},
      {"open <color=#FF0000", {{"open <color=#FF0000", Ink, 32}}},
      // An unclosed tag lasts to the end.
      {"<color=#FF0000>all", {{"all", Red, 32}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseRichText(c.text, Ink, 32), c.runs);
  }
  // Parsed one after another into kept storage, in both orders: nothing of a text (an unclosed
  // tag, a longer run) carries into the next.
  RichTextRuns kept;
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.text);
    ParseRichText(c.text, Ink, 32, true, kept);
    std::vector<TextRun> runs;
    for (const RichTextRuns::Run& run : kept.runs) runs.push_back({std::string(kept.TextOf(run)), run.color, run.size});
    EXPECT_EQ(runs, c.runs);
  };
  for (const Case& c : cases) check(c);
  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) check(*c);
}

TEST(RichText, PlainTextKeepsTagsAsText) {
  EXPECT_EQ(ParseRichText("<size=40>x</size>", Ink, 32, false),
            (std::vector<TextRun>{{"<size=40>x</size>", Ink, 32}}));
}

}  // namespace
}  // namespace platform
