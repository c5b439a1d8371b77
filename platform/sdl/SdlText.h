#pragma once
// Text of the SDL display: fonts found by language (FontFinder), rich-text runs laid out
// and wrapped, and the result rendered once into a texture that is kept while it is drawn.
// A text is rendered again only when its characters, size, colour, wrap width, alignment or
// font change; alpha is applied when drawing, so fades reuse the texture.
//
// Fonts: each language code ("en", "zh-cn", "zh-tw") asks the finder for a sans-serif font of
// that language (DejaVu Sans and WenQuanYi Micro Hei on our systems). A text with characters
// its language's font lacks (a Chinese language name in the English menu) uses the Chinese
// font. A language with no font falls back to any font the finder lists (logged once); with no
// font at all texts are not drawn (logged once).

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/KeptEntries.h"
#include "platform/sdl/PreparingStep.h"
#include "platform/sdl/ScaledCopies.h"
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace platform {

class FontLibrary {
 public:
  FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font for `languageCode` at `pixelSize` (em size in pixels); null when no font exists.
  TTF_Font* Get(std::string_view languageCode, int pixelSize);
  // The file chosen for `languageCode` ("" when none).
  const std::string& FileFor(std::string_view languageCode);
  // Whether every character of `text` has a glyph in the font a text in `languageCode` is drawn
  // with (its own, or the Chinese one for characters its own lacks).
  bool Shows(std::string_view text, std::string_view languageCode);
  // Forgets every font chosen and opened, so the next text asks the finder again (a font that
  // was missing may have arrived since).
  void Forget();

 private:
  const FontFile& Lookup(std::string_view languageCode);
  const FontFile& AnyFont();
  TTF_Font* Open(const FontFile& file, int pixelSize);

  FontFinder finder_;
  std::map<std::string, FontFile, std::less<>> files_;
  // By path, face index and size (null: unusable); looked up by a path that is not copied, so
  // asking for a font already open costs no allocation.
  struct ByFileAndSize {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::tuple<std::string_view, int, int>(std::get<0>(a), std::get<1>(a), std::get<2>(a)) <
             std::tuple<std::string_view, int, int>(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    }
  };
  std::map<std::tuple<std::string, int, int>, FontPtr, ByFileAndSize> fonts_;
  FontFile any_;  // the first installed font SDL_ttf opens, for languages whose font fails
  bool anySearched_ = false;
};

// One text to draw or measure. Sizes are in canvas units; `pixelsPerUnit` is how many output
// pixels one unit covers where the text is drawn.
struct TextRequest {
  std::string_view text;
  float fontSize = 32;
  float wrapWidth = 0;  // 0: no wrapping
  TextAlign align = TextAlign::Center;
  bool richText = true;
  std::string_view languageCode = "en";
  Color color;  // alpha is ignored here
  float pixelsPerUnit = 1;
};

// The size a best-fit text is drawn at, and whether it then fits on one line (when not, it is
// drawn at the smallest size, wrapped).
struct TextFit {
  float fontSize = 32;
  bool oneLine = true;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;  // owned by the cache; null for an empty or undrawable text
  int width = 0, height = 0;       // texture pixels
  Vec2 size;                       // the texture's extent in canvas units
  ScaledCopies* scaled = nullptr;  // the texture's copies at drawn sizes
};

struct TextLayout;

// Texts and best-fit answers not asked for in a while are dropped; the memory of dropped
// entries and of the layout is reused, so a text never drawn before costs no allocation of ours
// once the cache has held as many (SDL and SDL_ttf still allocate the texture and the glyphs).
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextCache();

  // The rendered block of lines, each aligned within the block as `align` says.
  TextTexture Get(const TextRequest& request);
  // The block's extent in canvas units without rendering it.
  Vec2 Measure(const TextRequest& request);
  // The largest size from request.fontSize down to `minFontSize` at which the text fits `width`
  // canvas units on one line (explicit line breaks kept); remembered while it is asked for.
  TextFit Fit(const TextRequest& request, float width, float minFontSize);
  // Ages the textures by one frame and drops those not drawn for a while.
  void EndFrame();
  void ClearTextures() { textures_.clear(); }
  // Drops the rendered texts and the best-fit answers too: they were made with other fonts.
  void ClearAll() {
    textures_.clear();
    fits_.clear();
  }
  size_t TextureCount() const { return textures_.size(); }
  // Texts rendered since the cache was made (to check that static texts are rendered once).
  std::uint64_t RenderCount() const { return renders_; }
  // The step of work ahead under way, if any (SdlDisplay::Prepare begins and ends it): once its
  // time is up, a text not rendered yet gets no texture and a best fit not known yet the
  // request's own size, neither remembered.
  PreparingStep& Preparing() { return preparing_; }

 private:
  struct Entry {
    TexturePtr texture;
    int width = 0, height = 0;
    Vec2 size;
    std::uint64_t lastUsed = 0;
    ScaledCopies scaled;
    void Release();
  };

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  struct FitEntry {
    TextFit fit;
    std::uint64_t lastUsed = 0;
    void Release() {}
  };
  using Textures = std::map<std::string, Entry, std::less<>>;
  using Fits = std::map<std::string, FitEntry, std::less<>>;

  Textures textures_;
  Fits fits_;
  KeptEntries<Textures> keptTextures_;
  KeptEntries<Fits> keptFits_;
  std::unique_ptr<TextLayout> layout_;
  std::string textureKey_, fitKey_;  // lookup keys, built in place
  std::uint64_t frame_ = 0;
  std::uint64_t renders_ = 0;
  PreparingStep preparing_;
};

}  // namespace platform
