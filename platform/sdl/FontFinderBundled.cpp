#include "platform/sdl/FontFinder.h"

#include "platform/core/Assets.h"

#include <array>

namespace platform {
namespace {

struct BundledFont {
  std::string_view language;
  std::string_view file;  // under the content's fonts/ folder
};

// The browser build packs these two next to the content: one Latin font, one with both Chinese
// scripts. A language not listed gets the first.
constexpr std::array<BundledFont, 3> Fonts{{
    {"en", "DejaVuSans.ttf"},
    {"zh-cn", "wqy-microhei.ttc"},
    {"zh-tw", "wqy-microhei.ttc"},
}};

FontFile Bundled(std::string_view file) { return {AssetPath("fonts/" + std::string(file)), 0}; }

}  // namespace

struct FontFinder::Impl {};

FontFinder::FontFinder() = default;
FontFinder::~FontFinder() = default;

FontFile FontFinder::ForLanguage(std::string_view languageCode, bool& covers) {
  for (const BundledFont& font : Fonts) {
    if (font.language == languageCode) {
      covers = true;
      return Bundled(font.file);
    }
  }
  covers = false;
  return Bundled(Fonts.front().file);
}

std::vector<FontFile> FontFinder::All() { return {Bundled(Fonts[0].file), Bundled(Fonts[1].file)}; }

}  // namespace platform
