/*
 * Classifies characters by how lines may break around them, then cuts a measured run into lines in
 * one forward pass. BreakLines reads only the flags and advances that LineGlyph::Of stored, never
 * the characters. It remembers the latest permitted break and goes back to it when a glyph would
 * overflow.
 */
#include "platform/render/LineBreak.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// Marks that close a phrase, in the Chinese forms and the Latin ones.
constexpr std::array<char32_t, 38> Closing = {
    U'!',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',
    U'}',      U'%',      U'\u2019', U'\u201D', U'\u2026', U'\u3001', U'\u3002', U'\u3009',
    U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017', U'\uFF01', U'\uFF09',
    U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D', U'\uFF05',
    U'\u00B7', U'\u30FC', U'\uFF5E', U'\u3005', U'\u2014', U'\u00BB'};
// Marks that open a phrase.
constexpr std::array<char32_t, 16> Opening = {
    U'(',      U'[',      U'{',      U'\u2018', U'\u201C', U'\u3008', U'\u300A', U'\u300C',
    U'\u300E', U'\u3010', U'\u3014', U'\u3016', U'\uFF08', U'\uFF3B', U'\uFF5B', U'\u00AB'};

bool Among(char32_t cp, const auto& marks) {
  return std::find(marks.begin(), marks.end(), cp) != marks.end();
}

// Characters of scripts written without spaces.
bool BreaksFreely(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace

LineGlyph LineGlyph::Of(char32_t cp, int advance) {
  LineGlyph glyph;
  glyph.advance = advance;
  glyph.space = cp == U' ' || cp == U'\t';
  glyph.newline = cp == U'\n';
  glyph.free = BreaksFreely(cp);
  glyph.closing = Among(cp, Closing);
  glyph.opening = Among(cp, Opening);
  return glyph;
}

void BreakLines(const std::vector<LineGlyph>& glyphs, int wrap,
                std::vector<std::pair<std::size_t, std::size_t>>& lines) {
  lines.clear();
  std::size_t start = 0, lastBreak = 0;
  int x = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const LineGlyph& g = glyphs[i];
    if (g.newline) {
      lines.emplace_back(start, i);
      start = lastBreak = i + 1;
      x = 0;
      continue;
    }
    if (i > start) {
      const LineGlyph& before = glyphs[i - 1];
      // In a run of spaces only the end counts as a break. The marks outrank this: U+FF01 is both
      // free and closing, so no break is recorded before it.
      const bool allowed = (before.space && !g.space) || g.free || before.free;
      if (allowed && !g.closing && !before.opening) lastBreak = i;
    }
    // With wrap 10 and advances of 4, "ab cd" reaches 12 at the space untested, then c overflows,
    // giving [0, 3) and [3, 5).
    if (wrap > 0 && !g.space && i > start && x + g.advance > wrap) {
      const std::size_t cut = lastBreak > start ? lastBreak : i;
      lines.emplace_back(start, cut);
      start = lastBreak = cut;
      x = 0;
      // Glyphs between the cut and i move to the new line, so their widths count there.
      for (std::size_t k = cut; k < i; ++k) x += glyphs[k].advance;
    }
    x += g.advance;
  }
  // Empty input still yields one line, [0, 0), and a trailing newline adds an empty last one.
  lines.emplace_back(start, glyphs.size());
}

}  // namespace platform
