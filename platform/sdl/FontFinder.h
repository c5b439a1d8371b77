#pragma once
// Where the font files are. Two implementations, of which the build links one: the system's
// fonts through fontconfig (FontFinderFontconfig.cpp, the desktop), or the fonts in the game's
// content folder (FontFinderBundled.cpp, the browser, which has no font folder of its own and
// fetches a language's font only once the language is in use: asked again later, the finder
// may find a font it did not find before).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FontFile {
  std::string path;  // empty: no font
  int index = 0;     // face within a font collection
};

class FontFinder {
 public:
  FontFinder();
  ~FontFinder();
  FontFinder(const FontFinder&) = delete;
  FontFinder& operator=(const FontFinder&) = delete;

  // The sans-serif font for `languageCode` ("en", "zh-cn", ...). `covers` says whether the font
  // really has the language, rather than being only the nearest match.
  FontFile ForLanguage(std::string_view languageCode, bool& covers);
  // Every font file there is, in the order worth trying when a language's own font fails.
  std::vector<FontFile> All();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
