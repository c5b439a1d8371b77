/*
 * Chains load, rasterise and save to turn an SVG into a PNG; the first step that fails ends the
 * run and leaves its own message in `error`.
 */
#include "platform/sdl/SvgPng.h"

#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>

namespace platform {

bool WriteSvgAsPng(const std::string& svgPath, int size, const std::string& pngPath, std::string& error) {
  SvgDocument document;
  if (!LoadSvgDocument(svgPath, document, error)) return false;
  SurfacePtr surface = RasteriseSvg(document, size, size, error);
  if (!surface) return false;
  if (IMG_SavePNG(surface.get(), pngPath.c_str()) != 0) {
    error = "cannot write " + pngPath + " (" + IMG_GetError() + ")";
    return false;
  }
  return true;
}

}  // namespace platform
