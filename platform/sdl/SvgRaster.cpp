/*
 * Rasterises SVG bytes held in memory through SDL_image. Loading makes one trial raster at natural
 * size, which shows the file is drawable and yields its dimensions; later rasters use the kept
 * bytes without reading the disk.
 */
#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>

namespace platform {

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
  SDL_RWops* source = SDL_RWFromConstMem(document.bytes.data(), int(document.bytes.size()));
  SurfacePtr natural(source ? IMG_LoadSVG_RW(source) : nullptr);
  // The SVG loader leaves the stream open, so it is closed here; a null stream leaves `natural`
  // null and fails below.
  if (source) SDL_RWclose(source);
  if (!natural || natural->w <= 0 || natural->h <= 0) {
    error = path + " is not a drawable SVG (" + IMG_GetError() + ")";
    return false;
  }
  document.width = natural->w;
  document.height = natural->h;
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
