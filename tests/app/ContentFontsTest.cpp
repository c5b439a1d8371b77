// The texts an English player meets need no font but the Latin one. The browser fetches the
// Chinese font only for a Chinese language, so a character the Latin font lacks (a full-width
// colon in a placeholder) makes every English start look for a font it does not have.

#include "platform/sdl/FontFinder.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path Content = std::filesystem::path(PASTURE_SOURCE_DIR) / "assets";

void CollectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const nlohmann::json& item : value) CollectStrings(item, out);
  }
}

// The text's characters, through SDL's converter; empty when the text is not UTF-8.
std::vector<Uint32> CodePoints(const std::string& text) {
  char* utf32 = SDL_iconv_string("UTF-32LE", "UTF-8", text.c_str(), text.size() + 1);
  std::vector<Uint32> codePoints;
  if (!utf32) return codePoints;
  for (size_t i = 0;; i += 4) {
    auto byte = [&](size_t k) { return Uint32(static_cast<unsigned char>(utf32[i + k])); };
    Uint32 cp = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    if (cp == 0) break;
    codePoints.push_back(cp);
  }
  SDL_free(utf32);
  return codePoints;
}

// The English terms, and the scenes and prefabs of the game (the demo scene greets in every
// language, so it truly needs the Chinese font).
std::vector<std::filesystem::path> EnglishContent() {
  std::vector<std::filesystem::path> files = {Content / "i18n/English.json", Content / "scenes/Loading.json",
                                              Content / "scenes/Game.json"};
  for (const auto& entry : std::filesystem::directory_iterator(Content / "prefabs"))
    files.push_back(entry.path());
  return files;
}

TEST(ContentFonts, EveryTextAnEnglishPlayerMeetsHasItsGlyphsInTheLatinFont) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  bool covers = false;
  platform::FontFile latin = platform::FontFinder().ForLanguage("en", covers);
  ASSERT_TRUE(covers) << "no Latin font installed";
  TTF_Font* font = TTF_OpenFontIndex(latin.path.c_str(), 16, latin.index);
  ASSERT_NE(font, nullptr) << TTF_GetError();

  for (const std::filesystem::path& file : EnglishContent()) {
    SCOPED_TRACE(file.lexically_relative(Content).string());
    std::ifstream in(file);
    std::vector<std::string> texts;
    CollectStrings(nlohmann::json::parse(in), texts);
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
      std::vector<Uint32> codePoints = CodePoints(text);
      ASSERT_TRUE(text.empty() || !codePoints.empty()) << text;
      for (Uint32 cp : codePoints) {
        if (cp <= 0x7F || TTF_GlyphIsProvided32(font, cp)) continue;
        ADD_FAILURE() << "'" << text << "' holds U+" << std::hex << std::uppercase << cp << ", which "
                      << latin.path << " lacks";
        break;
      }
    }
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
