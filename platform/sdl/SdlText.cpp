/*
 * Turns rich text into textures through SDL_ttf: a request is parsed into runs of one size and
 * colour, glyph advances decide the line breaks, and the resulting segments are blitted into one
 * block that becomes a texture. FontLibrary resolves a language to a font file and a file with a
 * size to an open font, and remembers failures as well as successes. TextCache keeps textures and
 * best-fit answers under keys built from the request, stamping them with the frame number so that
 * EndFrame can drop stale ones. Measure, Fit and Get share one TextLayout, so each Build
 * overwrites the result of the one before.
 */
#include "platform/sdl/SdlText.h"

#include "platform/core/Log.h"
#include "platform/render/LineBreak.h"
#include "platform/sdl/RichText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace platform {
namespace {

// The language whose font has the Chinese characters, for texts their own font cannot show.
constexpr std::string_view WideLanguage = "zh-cn";
// Rendered em sizes: whole pixels up to this, above it steps of about 3 % so scaling tweens
// reuse textures; never more than the cap (larger would be a texture of screen size per glyph).
constexpr float WholePixelSizesUpTo = 48;
constexpr int SizeStepsPerOctave = 24;
constexpr float MaxPixelSize = 512;
// Limit in pixels for either side of a rendered block; Get logs a larger one and gives it no
// texture.
constexpr int MaxBlockSide = 8192;
// Counted in EndFrame calls, not seconds. With a sweep every 60 frames, an entry goes 181 to 240
// frames after its last use.
constexpr std::uint64_t UnusedFrames = 180;
constexpr std::uint64_t SweepEvery = 60;

Uint8 Channel(float value) { return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// Decodes one UTF-8 code point at `pos`, advancing it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& pos) {
  // Plain char may be signed, and a negative byte would break the shifts and comparisons below.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(pos);
  // The high bits of the lead byte give the sequence length. A stray continuation byte (0x80 to
  // 0xBF) or a lead from 0xF8 up matches no pattern and gives 0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + size_t(length) > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The mask strips the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For C3 A9
  // the lead leaves 3, and (3 << 6) | 0x29 is U+00E9.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(pos + size_t(i)) & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a valid character starting inside the broken sequence is
      // still decoded.
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(pos + size_t(i)) & 0x3F);
  }
  pos += size_t(length);
  return cp;
}

float PixelSize(float fontSize, float pixelsPerUnit) {
  // At least one pixel, so a zero or tiny size still asks for a font that can be opened.
  float exact = std::max(fontSize * pixelsPerUnit, 1.0f);
  if (exact <= WholePixelSizesUpTo) return std::round(exact);
  // Rounds the exponent to the nearest 1/24: 100 pixels has log2 6.644, which becomes 159/24 =
  // 6.625, so the size is 98.7 and finally 99.
  float stepped = std::exp2(std::round(std::log2(exact) * SizeStepsPerOctave) / SizeStepsPerOctave);
  return std::min(std::round(stepped), MaxPixelSize);
}

// Where a glyph's text lies; its breaking properties are the LineGlyph of the same index.
struct Glyph {
  // Index into the parsed runs. Glyphs of one run are consecutive, which Build relies on when it
  // cuts segments.
  size_t run;
  size_t begin, end;  // bytes in the run's text
};

// Picks the language whose font shows every character of the runs.
std::string_view FontLanguage(FontLibrary& fonts, const RichTextRuns& runs, std::string_view language,
                              int pixelSize) {
  TTF_Font* own = fonts.Get(language, pixelSize);
  if (!own || language == WideLanguage) return language;
  const std::string_view text = runs.text;
  for (size_t pos = 0; pos < text.size();) {
    char32_t cp = NextCodePoint(text, pos);
    // ASCII is not looked up. The first other character missing from the own font settles the
    // choice for the whole text, so later characters are not examined.
    if (cp > 0x7F && !TTF_GlyphIsProvided32(own, Uint32(cp))) {
      TTF_Font* wide = fonts.Get(WideLanguage, pixelSize);
      return wide && TTF_GlyphIsProvided32(wide, Uint32(cp)) ? WideLanguage : language;
    }
  }
  return language;
}

}  // namespace

// A laid-out block of lines. The cache keeps one and lays every text out into it, so every
// buffer keeps its storage from text to text.
struct TextLayout {
  struct Segment {
    // Borrowed from the FontLibrary, which owns it until Forget.
    TTF_Font* font;
    // An offset rather than a pointer, because the buffer may move while later segments are
    // appended.
    size_t text;  // offset in `segmentTexts` of the segment's text, which ends with a NUL
    SDL_Color color;
    // Measured from the start of the line; the shift for alignment is added only when Get draws.
    int x = 0, width = 0;
  };
  struct Line {
    // A range in `segments`. A blank line has none but still takes up height.
    size_t firstSegment = 0, segments = 0;
    int width = 0, ascent = 0, height = 0;
  };

  std::vector<Line> lines;
  std::vector<Segment> segments;
  std::string segmentTexts;
  int width = 0, height = 0;
  float pixelsPerUnit = 1;  // of the rendered block (the quantised size over the font size)

  // Working storage of Build.
  RichTextRuns runs;
  std::vector<TTF_Font*> runFonts;
  std::vector<Glyph> glyphs;
  std::vector<LineGlyph> lineGlyphs;
  // Half-open ranges of glyph indices, one for each line.
  std::vector<std::pair<size_t, size_t>> breaks;

  const char* TextOf(const Segment& segment) const { return segmentTexts.c_str() + segment.text; }
  bool Build(FontLibrary& fonts, const TextRequest& request);
};

// Lays out the request in output pixels. On false no font could be opened and the contents are
// incomplete, so callers must not read them.
bool TextLayout::Build(FontLibrary& fonts, const TextRequest& request) {
  lines.clear();
  segments.clear();
  segmentTexts.clear();
  runFonts.clear();
  glyphs.clear();
  lineGlyphs.clear();
  width = height = 0;
  float basePixels = PixelSize(request.fontSize, request.pixelsPerUnit);
  // Uses the rounded size, not the requested scale, so that dividing by it gives true canvas
  // units: size 100 rendered at 99 gives 0.99, and a block 198 pixels wide measures 200 units. The
  // lower bound avoids dividing by zero.
  pixelsPerUnit = basePixels / std::max(request.fontSize, 1e-3f);
  Color base = request.color;
  // The texture key leaves alpha out, so the base colour must not carry the request's alpha into
  // the pixels.
  base.a = 1;
  ParseRichText(request.text, base, request.fontSize, request.richText, runs);
  std::string_view language = FontLanguage(fonts, runs, request.languageCode, int(basePixels));
  TTF_Font* baseFont = fonts.Get(language, int(basePixels));
  if (!baseFont) return false;

  for (size_t r = 0; r < runs.runs.size(); ++r) {
    float pixels = std::clamp(std::round(runs.runs[r].size * pixelsPerUnit), 1.0f, MaxPixelSize);
    TTF_Font* font = fonts.Get(language, int(pixels));
    if (!font) return false;
    runFonts.push_back(font);
    const std::string_view text = runs.TextOf(runs.runs[r]);
    for (size_t pos = 0; pos < text.size();) {
      size_t begin = pos;
      char32_t cp = NextCodePoint(text, pos);
      int advance = 0;
      if (cp != '\n' && TTF_GlyphMetrics32(font, Uint32(cp), nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        // A character without readable metrics takes no room when lines are broken.
        advance = 0;
      }
      // Both vectors must grow together, since the line breaks index them alike.
      glyphs.push_back({r, begin, pos});
      lineGlyphs.push_back(LineGlyph::Of(cp, advance));
    }
  }

  // Rounded down so that lines stay within the requested width, but never to 0, which would turn
  // wrapping off: a width of 0.4 pixels becomes 1.
  int wrap = request.wrapWidth > 0 ? std::max(1, int(std::floor(request.wrapWidth * pixelsPerUnit))) : 0;
  BreakLines(lineGlyphs, wrap, breaks);
  for (auto [first, last] : breaks) {
    while (last > first && lineGlyphs[last - 1].space) --last;  // trailing spaces do not count for alignment
    Line line;
    line.firstSegment = segments.size();
    // Starting from the base font gives blank lines a height and keeps lines of small text from
    // moving closer together.
    line.ascent = TTF_FontAscent(baseFont);
    line.height = TTF_FontLineSkip(baseFont);
    for (size_t i = first; i < last;) {
      // Gathers neighbouring glyphs of one run into a segment. A run that crosses a line break
      // yields a segment on each line. `j` ends at least one past `i`, so the outer loop advances.
      size_t run = glyphs[i].run, j = i;
      while (j < last && glyphs[j].run == run) ++j;
      Segment segment;
      segment.font = runFonts[run];
      segment.text = segmentTexts.size();
      segmentTexts.append(runs.TextOf(runs.runs[run]).substr(glyphs[i].begin, glyphs[j - 1].end - glyphs[i].begin));
      segmentTexts.push_back('\0');
      const Color& c = runs.runs[run].color;
      segment.color = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
      int segmentHeight = 0;
      // The whole string is measured because kerning can make it differ from the sum of the
      // advances, which served only to place the breaks.
      TTF_SizeUTF8(segment.font, TextOf(segment), &segment.width, &segmentHeight);
      segment.x = line.width;
      line.width += segment.width;
      line.ascent = std::max(line.ascent, TTF_FontAscent(segment.font));
      line.height = std::max(line.height, TTF_FontLineSkip(segment.font));
      segments.push_back(segment);
      ++line.segments;
      i = j;
    }
    // The block is as wide as its widest line, not as the wrap width, and the lines are aligned
    // within that.
    width = std::max(width, line.width);
    height += line.height;
    lines.push_back(line);
  }
  return true;
}

namespace {

// `free` is the block width less the line width, so it is never negative. Only the horizontal part
// of the alignment matters here; the centred ones take the default, where 15 spare pixels give a
// shift of 7.
int HorizontalShift(TextAlign align, int free) {
  switch (align) {
    case TextAlign::UpperLeft:
    case TextAlign::Left:
    case TextAlign::LowerLeft:
      return 0;
    case TextAlign::UpperRight:
    case TextAlign::Right:
    case TextAlign::LowerRight:
      return free;
    default:
      return free / 2;
  }
}

void LogNoFont() {
  LogOnce(LogLevel::Error, "text-no-font", "text: no usable font was found; texts are not drawn");
}

}  // namespace

const FontFile& FontLibrary::Lookup(std::string_view languageCode) {
  auto it = files_.find(languageCode);
  if (it != files_.end()) return it->second;
  bool covers = false;
  FontFile file = finder_.ForLanguage(languageCode, covers);
  if (file.path.empty()) {
    LogOnce(LogLevel::Warning, "text-font-missing\n" + std::string(languageCode),
            fmt::format("text: found no font for language '{}'", languageCode));
  } else if (!covers) {
    LogOnce(LogLevel::Warning, "text-font-language\n" + std::string(languageCode),
            fmt::format("text: no font for language '{}'; using {}", languageCode, file.path));
  }
  // Stored even when the path is empty, so the finder is asked once per language until Forget. The
  // returned reference stays valid until then, as map nodes do not move.
  return files_.emplace(std::string(languageCode), std::move(file)).first->second;
}

const std::string& FontLibrary::FileFor(std::string_view languageCode) { return Lookup(languageCode).path; }

bool FontLibrary::Shows(std::string_view text, std::string_view languageCode) {
  constexpr int ProbeSize = 16;
  TTF_Font* own = Get(languageCode, ProbeSize);
  TTF_Font* wide = nullptr;
  for (size_t pos = 0; pos < text.size();) {
    char32_t cp = NextCodePoint(text, pos);
    if (cp == '\n' || (own && TTF_GlyphIsProvided32(own, Uint32(cp)))) continue;
    // Opened only once the own font lacks a character, so most texts never load it.
    if (!wide) wide = Get(WideLanguage, ProbeSize);
    if (!wide || !TTF_GlyphIsProvided32(wide, Uint32(cp))) return false;
  }
  return true;
}

// Fonts handed out earlier must not be used after this. Textures already made from them stay in a
// TextCache until its ClearAll.
void FontLibrary::Forget() {
  files_.clear();
  fonts_.clear();
  any_ = {};
  anySearched_ = false;
}

const FontFile& FontLibrary::AnyFont() {
  if (anySearched_) return any_;
  // Set before the search so that a fruitless one is not repeated either; the result then has an
  // empty path.
  anySearched_ = true;
  for (const FontFile& file : finder_.All()) {
    FontPtr probe(TTF_OpenFontIndex(file.path.c_str(), 16, file.index));
    if (probe) {
      any_ = file;
      break;
    }
  }
  return any_;
}

TTF_Font* FontLibrary::Open(const FontFile& file, int pixelSize) {
  auto it = fonts_.find(std::tuple<std::string_view, int, int>(file.path, file.index, pixelSize));
  if (it == fonts_.end()) {
    FontPtr font(TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index));
    if (!font) {
      LogOnce(LogLevel::Error, "text-font-open\n" + file.path,
              fmt::format("text: cannot open font {} ({})", file.path, TTF_GetError()));
    }
    // A null font is stored too, so a file that fails to open is not tried again at that size.
    it = fonts_.emplace(std::make_tuple(file.path, file.index, pixelSize), std::move(font)).first;
  }
  return it->second.get();
}

TTF_Font* FontLibrary::Get(std::string_view languageCode, int pixelSize) {
  const FontFile& file = Lookup(languageCode);
  TTF_Font* font = file.path.empty() ? nullptr : Open(file, pixelSize);
  if (font) return font;
  const FontFile& any = AnyFont();
  if (!any.path.empty()) {
    LogOnce(LogLevel::Warning, "text-font-fallback\n" + std::string(languageCode),
            fmt::format("text: texts in '{}' use {}, the first usable font installed", languageCode, any.path));
    font = Open(any, pixelSize);
  }
  if (!font) LogNoFont();
  return font;
}

namespace {

// Fills the key of an inserted entry; assigning lets the string reuse the storage it has.
void AssignText(std::string& key, const std::string& text) { key.assign(text); }

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), layout_(std::make_unique<TextLayout>()) {}

// Defined here because the header only declares TextLayout, and unique_ptr needs the complete type
// to delete it.
TextCache::~TextCache() = default;

// Empties the entry so that no old texture or size shows through when it is reused. `lastUsed` can
// stay, as Get stamps it on each use.
void TextCache::Entry::Release() {
  texture.reset();
  width = height = 0;
  size = {};
  scaled.Clear();
}

// Not cached: each call lays the text out again in the shared layout.
Vec2 TextCache::Measure(const TextRequest& request) {
  const TextLayout& layout = *layout_;
  if (!layout_->Build(fonts_, request)) return {0, 0};
  return Vec2{float(layout.width), float(layout.height)} / layout.pixelsPerUnit;
}

TextFit TextCache::Fit(const TextRequest& request, float width, float minFontSize) {
  // A minimum above the requested size must not enlarge the text: a minimum of 40 for size 32
  // gives 32.
  float smallest = std::min(std::max(minFontSize, 1.0f), request.fontSize);
  // Keyed by the rendered pixel size rather than the exact scale, so a pulsing or tweened
  // label reuses a handful of answers instead of measuring again every frame.
  // Written into a kept buffer: a text drawn every frame costs no allocation to look up.
  fitKey_.clear();
  // The separator keeps neighbouring fields apart, so 1 followed by 23 cannot match 12 followed by
  // 3.
  fmt::format_to(std::back_inserter(fitKey_), "{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", request.languageCode,
                 PixelSize(request.fontSize, request.pixelsPerUnit), request.fontSize, width, smallest,
                 request.richText, request.text);
  auto it = fits_.find(fitKey_);
  if (it == fits_.end()) {
    if (preparing_.Postpone()) return {request.fontSize, true};
    TextRequest line = request;
    line.wrapWidth = 0;
    TextFit fit{request.fontSize, true};
    // Sizes are rendered in whole pixels and tagged runs keep their own size, so the width is
    // not exactly proportional: shrink by the measured ratio a few times rather than once.
    for (int attempt = 0; attempt < 6; ++attempt) {
      line.fontSize = fit.fontSize;
      float measured = Measure(line).x;
      if (measured <= width) break;
      if (fit.fontSize <= smallest) {
        fit.oneLine = false;
        break;
      }
      float ratio = measured > 0 ? width / measured : 1;
      // Size 40 measuring 250 for a width of 200 shrinks to 32. When the ratio is close to 1, the
      // 0.97 forces a real step, as pixel rounding could otherwise leave the measured width
      // unchanged.
      fit.fontSize = std::max(smallest, fit.fontSize * std::min(ratio, 0.97f));
    }
    it = keptFits_.Insert(fits_, fitKey_, AssignText);
    it->second.fit = fit;
  }
  it->second.lastUsed = frame_;
  return it->second.fit;
}

TextTexture TextCache::Get(const TextRequest& request) {
  if (request.text.empty()) return {};
  const Color& c = request.color;
  textureKey_.clear();
  // The wrap width enters in whole output pixels, as Build uses it, so at one pixel per unit 300.2
  // and 300.9 share a texture.
  fmt::format_to(std::back_inserter(textureKey_), "{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{:02x}{:02x}{:02x}\x1f{}",
                 request.languageCode, PixelSize(request.fontSize, request.pixelsPerUnit), request.fontSize,
                 std::floor(request.wrapWidth * request.pixelsPerUnit), int(request.align), request.richText,
                 Channel(c.r), Channel(c.g), Channel(c.b), request.text);
  auto it = textures_.find(textureKey_);
  if (it == textures_.end()) {
    if (preparing_.Postpone()) return {};
    // Inserted before rendering, so a text that cannot be drawn keeps an entry without a texture
    // and is not attempted again every frame.
    it = keptTextures_.Insert(textures_, textureKey_, AssignText);
    Entry& entry = it->second;
    const TextLayout& layout = *layout_;
    ++renders_;
    if (!layout_->Build(fonts_, request)) {
      LogNoFont();
    } else if (layout.width > MaxBlockSide || layout.height > MaxBlockSide) {
      LogOnce(LogLevel::Error, "text-too-large\n" + std::string(request.text),
              fmt::format("text: '{}' would be {}x{} pixels; not drawn", request.text, layout.width, layout.height));
    } else if (layout.width > 0 && layout.height > 0) {
      SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888));
      int top = 0;
      for (const TextLayout::Line& line : layout.lines) {
        int shift = HorizontalShift(request.align, layout.width - line.width);
        for (size_t s = line.firstSegment; s < line.firstSegment + line.segments; ++s) {
          const TextLayout::Segment& segment = layout.segments[s];
          SurfacePtr glyphs(TTF_RenderUTF8_Blended(segment.font, layout.TextOf(segment), segment.color));
          if (!glyphs || !block) continue;
          // Copied, not blended: blending onto the transparent block would darken the glyph edges.
          SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
          // Puts all segments of a line on one baseline: with a line ascent of 40, a font of
          // ascent 25 starts 15 pixels lower.
          SDL_Rect at{shift + segment.x, top + line.ascent - TTF_FontAscent(segment.font), glyphs->w, glyphs->h};
          SDL_BlitSurface(glyphs.get(), nullptr, block.get(), &at);
        }
        top += line.height;
      }
      entry.texture.reset(block ? SDL_CreateTextureFromSurface(renderer_, block.get()) : nullptr);
      if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        entry.width = layout.width;
        entry.height = layout.height;
        entry.size = Vec2{float(layout.width), float(layout.height)} / layout.pixelsPerUnit;
      } else {
        LogOnce(LogLevel::Error, "text-texture", fmt::format("text: cannot make a text texture ({})", SDL_GetError()));
      }
    }
  }
  it->second.lastUsed = frame_;
  Entry& entry = it->second;
  // The pointers lead into the cache entry, so they hold only until it is dropped by EndFrame or a
  // clear; callers should ask again each frame.
  return {entry.texture.get(), entry.width, entry.height, entry.size, &entry.scaled};
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % SweepEvery != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Runs for entries that stay as well, so unused scaled copies can go while their text is still
    // drawn.
    it->second.scaled.Sweep();
    it = frame_ - it->second.lastUsed > UnusedFrames ? keptTextures_.Erase(textures_, it) : std::next(it);
  }
  for (auto it = fits_.begin(); it != fits_.end();) {
    it = frame_ - it->second.lastUsed > UnusedFrames ? keptFits_.Erase(fits_, it) : std::next(it);
  }
}

}  // namespace platform
