#include "platform/sdl/FontFinder.h"

#include "platform/core/Assets.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

struct BundledFont {
  std::string_view language;
  std::string_view file;  // under the content's fonts/ folder
};

// The browser build packs the Latin font with the content, so texts always have a font. The font
// with both Chinese scripts is fetched by the page into the same folder only once a Chinese
// language is in use (web/fonts.js, which holds the same table): until it is there, those
// languages get the Latin font, and so does any language not listed.
constexpr std::array<BundledFont, 3> Fonts{{
    {"en", "DejaVuSans.ttf"},
    {"zh-cn", "wqy-microhei.ttc"},
    {"zh-tw", "wqy-microhei.ttc"},
}};

FontFile Bundled(std::string_view file) {
  return {AssetPath("fonts/" + std::string(file)), 0};
}

bool Present(const FontFile& font) {
  std::error_code ec;
  return std::filesystem::is_regular_file(font.path, ec);
}

}  // namespace

struct FontFinder::Impl {};

FontFinder::FontFinder() = default;
FontFinder::~FontFinder() = default;

FontFile FontFinder::ForLanguage(std::string_view languageCode, bool& covers) {
  for (const BundledFont& font : Fonts) {
    if (font.language != languageCode) continue;
    FontFile file = Bundled(font.file);
    covers = Present(file);
    if (covers) return file;
    break;
  }
  covers = false;
  return Bundled(Fonts.front().file);
}

std::vector<FontFile> FontFinder::All() {
  std::vector<FontFile> files;
  for (const BundledFont& font : Fonts) {
    FontFile file = Bundled(font.file);
    bool listed = false;
    for (const FontFile& known : files) listed = listed || known.path == file.path;
    if (!listed && Present(file)) files.push_back(file);
  }
  return files;
}

}  // namespace platform
