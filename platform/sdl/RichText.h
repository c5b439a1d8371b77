#pragma once
// Splits a text with rich-text tags into runs of one colour and size. Known tags:
// <color=#RRGGBB> or <color=#RRGGBBAA> … </color> and <size=N> … </size> (N in the text's own
// units); they nest. Anything else that looks like a tag, a malformed value or an unmatched
// closing tag is kept as literal text, so a stray '<' in a translation still shows.

#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextRun {
  std::string text;  // UTF-8, may contain '\n'
  Color color;
  float size = 0;
  bool operator==(const TextRun&) const = default;
};

// Runs of `text` in order; adjacent runs with equal style are merged and empty runs dropped.
// With `rich` false the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool rich = true);

// The same runs in storage kept from text to text, so laying out a text never seen before
// allocates nothing once the buffers are large enough: the run texts follow one another in
// `text`, each run a byte span of it.
struct RichTextRuns {
  struct Run {
    size_t begin = 0, end = 0;
    Color color;
    float size = 0;
  };
  std::string text;
  std::vector<Run> runs;
  std::vector<Color> colors;  // the style stacks while parsing
  std::vector<float> sizes;

  std::string_view TextOf(const Run& run) const {
    return std::string_view(text).substr(run.begin, run.end - run.begin);
  }
};

// ParseRichText into `out`, replacing what it held.
void ParseRichText(std::string_view text, Color baseColor, float baseSize, bool rich, RichTextRuns& out);

}  // namespace platform
