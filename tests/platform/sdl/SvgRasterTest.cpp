// SVG documents learn their natural size without being rasterised at it whenever the root states
// it in plain pixels, and that size is the rasteriser's own: for every piece of the game's art,
// and for roots written in other forms (which take the rasteriser's answer).

#include "platform/core/Assets.h"
#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace platform {
namespace {

// The size the rasteriser gives a document at its natural size.
SDL_Point NaturalRaster(const SvgDocument& document) {
  SDL_RWops* source = SDL_RWFromConstMem(document.bytes.data(), int(document.bytes.size()));
  SurfacePtr surface(IMG_LoadSVG_RW(source));
  SDL_RWclose(source);
  return surface ? SDL_Point{surface->w, surface->h} : SDL_Point{0, 0};
}

TEST(SvgRaster, EveryArtKnowsTheSizeTheRasteriserGivesIt) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AssetPath("art"))) {
    if (entry.path().extension() != ".svg") continue;
    SvgDocument document;
    std::string error;
    ASSERT_TRUE(LoadSvgDocument(entry.path().string(), document, error)) << error;
    const SDL_Point natural = NaturalRaster(document);
    EXPECT_EQ(document.width, natural.x) << entry.path();
    EXPECT_EQ(document.height, natural.y) << entry.path();
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no art found under " << AssetPath("art");
}

struct RootCase {
  const char* name;
  const char* text;
  int width, height;  // 0: unreadable
};
void PrintTo(const RootCase& c, std::ostream* os) {
  *os << c.name;
}

class SvgRootTest : public testing::TestWithParam<RootCase> {
 protected:
  std::filesystem::path Written(const std::string& text) {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("svg-root-" + std::to_string(::getpid()) + "-" + GetParam().name + ".svg");
    std::ofstream(path) << text;
    return path;
  }
};

const char* Body = R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)";

INSTANTIATE_TEST_SUITE_P(
    Forms, SvgRootTest,
    testing::Values(
        RootCase{"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="260" height="200">)", 260, 200},
        RootCase{"pixels", R"(<svg width="40px" height='30px' viewBox="0 0 4 3">)", 40, 30},
        RootCase{"fraction", R"(<svg width="40.5" height="30.2">)", 41, 31},
        RootCase{"prolog", R"(<?xml version="1.0"?><!-- a <svg width="1" height="1"> in a comment -->
<!DOCTYPE svg><svg width="64" height="48">)",
                 64, 48},
        RootCase{"viewBoxOnly", R"(<svg viewBox="0 0 120 80">)", 120, 80},
        RootCase{"points", R"(<svg width="30pt" height="15pt">)", 40, 20},
        RootCase{"percent", R"(<svg width="100%" height="50%" viewBox="0 0 20 10">)", 20, 10},
        // SDL_image leaks what it parsed of a document it refuses, so the refused one never reaches it.
        RootCase{"empty", "", 0, 0}),
    [](const testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

TEST_P(SvgRootTest, TheSizeIsTheRasterisersOrTheDocumentIsRefused) {
  const RootCase& c = GetParam();
  const std::filesystem::path path = Written(c.width ? std::string(c.text) + Body : std::string(c.text));
  SvgDocument document;
  std::string error;
  const bool loaded = LoadSvgDocument(path.string(), document, error);
  std::filesystem::remove(path);
  if (c.width == 0) {
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(error.empty());
    return;
  }
  ASSERT_TRUE(loaded) << error;
  const SDL_Point natural = NaturalRaster(document);
  EXPECT_EQ(document.width, natural.x);
  EXPECT_EQ(document.height, natural.y);
  EXPECT_EQ(document.width, c.width);
  EXPECT_EQ(document.height, c.height);
}

}  // namespace
}  // namespace platform
