#include "platform/sdl/RichText.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

std::optional<Color> ParseHexColor(std::string_view value, float alpha) {
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  unsigned channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < value.size(); ++i) {
    const char* first = value.data() + 1 + i * 2;
    auto [end, error] = std::from_chars(first, first + 2, channels[i], 16);
    if (error != std::errc() || end != first + 2) return std::nullopt;
  }
  // Without an own alpha the tag keeps the text's alpha (fades still apply to coloured words).
  float a = value.size() == 9 ? channels[3] / 255.0f * alpha : alpha;
  return Color{channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, a};
}

std::optional<float> ParseSize(std::string_view value) {
  // strtof, not from_chars: libc++ 14 has no floating-point from_chars.
  std::string copy(value);
  char* end = nullptr;
  float size = std::strtof(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size() || !(size > 0) || size > 10000) return std::nullopt;
  return size;
}

// Tag values may be quoted: <color="#ff0000">.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

void Append(RichTextRuns& out, std::string_view text, Color color, float size) {
  if (text.empty()) return;
  // The last run always ends where the texts end, so a run of equal style simply grows.
  if (out.runs.empty() || out.runs.back().color != color || out.runs.back().size != size) {
    out.runs.push_back({out.text.size(), out.text.size(), color, size});
  }
  out.text.append(text);
  out.runs.back().end = out.text.size();
}

}  // namespace

void ParseRichText(std::string_view text, Color baseColor, float baseSize, bool rich, RichTextRuns& out) {
  out.text.clear();
  out.runs.clear();
  if (!rich) {
    Append(out, text, baseColor, baseSize);
    return;
  }
  std::vector<Color>& colors = out.colors;
  std::vector<float>& sizes = out.sizes;
  colors.assign(1, baseColor);
  sizes.assign(1, baseSize);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t open = text.find('<', pos);
    if (open == std::string_view::npos) break;
    size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) break;
    std::string_view tag = text.substr(open + 1, close - open - 1);
    std::optional<Color> color;
    std::optional<float> size;
    if (tag.substr(0, 6) == "color=") color = ParseHexColor(Unquote(tag.substr(6)), baseColor.a);
    if (tag.substr(0, 5) == "size=") size = ParseSize(Unquote(tag.substr(5)));
    bool closesColor = tag == "/color" && colors.size() > 1;
    bool closesSize = tag == "/size" && sizes.size() > 1;
    if (!color && !size && !closesColor && !closesSize) {
      // Literal '<': keep it and look for the next tag after it.
      Append(out, text.substr(pos, open + 1 - pos), colors.back(), sizes.back());
      pos = open + 1;
      continue;
    }
    // The text before the tag still has the style in force before it.
    Append(out, text.substr(pos, open - pos), colors.back(), sizes.back());
    if (color) colors.push_back(*color);
    if (size) sizes.push_back(*size);
    if (closesColor) colors.pop_back();
    if (closesSize) sizes.pop_back();
    pos = close + 1;
  }
  Append(out, text.substr(pos), colors.back(), sizes.back());
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool rich) {
  RichTextRuns parsed;
  ParseRichText(text, baseColor, baseSize, rich, parsed);
  std::vector<TextRun> runs;
  for (const RichTextRuns::Run& run : parsed.runs) runs.push_back({std::string(parsed.TextOf(run)), run.color, run.size});
  return runs;
}

}  // namespace platform
