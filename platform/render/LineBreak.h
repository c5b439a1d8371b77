#pragma once
// Where a block of text may break into lines: at spaces and around the characters of scripts
// written without spaces, but never before a closing mark (a full stop, a comma, a closing bracket
// or quote) nor after an opening one, so that "！" never starts a line alone and "（" never ends
// one. Works on advances in any unit; the renderers measure, this only decides.

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

struct LineGlyph {
  int advance = 0;
  bool space = false;    // a space or tab: lines break after it, and it may overhang the width
  bool newline = false;  // an explicit break
  bool free = false;     // of a script without spaces: a break may come before or after it
  bool closing = false;  // a break never comes before it
  bool opening = false;  // a break never comes after it

  static LineGlyph Of(char32_t codePoint, int advance);
};

// Breaks `glyphs` into lines no wider than `wrap` (0: only at newlines) and writes each line as
// [first, last) glyph indices into `lines`. A run with no break allowed that is longer than a
// line is broken between glyphs.
void BreakLines(const std::vector<LineGlyph>& glyphs, int wrap,
                std::vector<std::pair<std::size_t, std::size_t>>& lines);

}  // namespace platform
