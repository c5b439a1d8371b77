#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {
namespace {

// `text` without what comes before the first element: blanks, the XML declaration, processing
// instructions, comments and a document type. Empty when that prolog does not end.
std::string_view AfterProlog(std::string_view text) {
  while (true) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    text.remove_prefix(at);
    std::string_view end;
    if (text.substr(0, 2) == "<?")
      end = "?>";
    else if (text.substr(0, 4) == "<!--")
      end = "-->";
    else if (text.substr(0, 2) == "<!")
      end = ">";
    else
      return text;
    size_t close = text.find(end, 2);
    if (close == std::string_view::npos) return {};
    text.remove_prefix(close + end.size());
  }
}

// A length in plain pixels ("260", "260.5", "260px") as the rasteriser rounds it (up); nothing for
// any other form, whose meaning is the rasteriser's to decide.
std::optional<int> PlainPixels(std::string_view value) {
  if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
  if (value.empty() || value.size() > 16) return std::nullopt;
  int dots = 0;
  for (char c : value) {
    if (c == '.')
      ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c)))
      return std::nullopt;
  }
  if (dots > 1 || value == ".") return std::nullopt;
  const double pixels = std::ceil(std::strtod(std::string(value).c_str(), nullptr));
  if (!(pixels >= 1 && pixels <= 1 << 20)) return std::nullopt;
  return int(pixels);
}

// The width and height the root <svg> element states in plain pixels; nothing when the root is not
// plainly found or either length is missing or in another form.
std::optional<std::pair<int, int>> StatedSize(std::string_view text) {
  text = AfterProlog(text);
  if (text.substr(0, 4) != "<svg" || text.size() < 5 || !std::isspace(static_cast<unsigned char>(text[4])))
    return std::nullopt;
  text.remove_prefix(5);
  std::optional<int> width, height;
  while (true) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    text.remove_prefix(at);
    if (text.empty()) return std::nullopt;
    if (text[0] == '>' || text[0] == '/') break;
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals + 1 >= text.size()) return std::nullopt;
    std::string_view name = text.substr(0, equals);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    const char quote = text[equals + 1];
    if (quote != '"' && quote != '\'') return std::nullopt;
    const size_t close = text.find(quote, equals + 2);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view value = text.substr(equals + 2, close - equals - 2);
    if (name == "width")
      width = PlainPixels(value);
    else if (name == "height")
      height = PlainPixels(value);
    text.remove_prefix(close + 1);
  }
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

}  // namespace

bool LoadSvgDocument(const std::string& path, SvgDocument& document, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  document.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (document.bytes.empty()) {
    error = path + " is empty";
    return false;
  }
  // Reading the document is most of the cost of a raster of one pixel; a raster at the natural
  // size costs many times more, and is needed only to learn a size the root does not state plainly.
  const std::optional<std::pair<int, int>> stated =
      StatedSize(std::string_view(document.bytes.data(), document.bytes.size()));
  SDL_RWops* source = SDL_RWFromConstMem(document.bytes.data(), int(document.bytes.size()));
  SurfacePtr checked(!source ? nullptr : stated ? IMG_LoadSizedSVG_RW(source, 1, 1) : IMG_LoadSVG_RW(source));
  if (source) SDL_RWclose(source);
  if (!checked || checked->w <= 0 || checked->h <= 0) {
    error = path + " is not a drawable SVG (" + IMG_GetError() + ")";
    return false;
  }
  document.width = stated ? stated->first : checked->w;
  document.height = stated ? stated->second : checked->h;
  return true;
}

SurfacePtr RasteriseSvg(const SvgDocument& document, int width, int height, std::string& error) {
  // The stream borrows the document's bytes, which must stay unchanged until it is closed.
  SDL_RWops* source = SDL_RWFromConstMem(document.bytes.data(), int(document.bytes.size()));
  if (!source) {
    error = SDL_GetError();
    return nullptr;
  }
  SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
  SDL_RWclose(source);
  if (!surface) error = IMG_GetError();
  return surface;
}

}  // namespace platform
