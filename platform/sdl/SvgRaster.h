#pragma once
// SVG art to pixels. Rasterising is the expensive step of drawing art, so callers keep the
// document's bytes and natural size and rasterise once per size they need.

#include "platform/sdl/SdlHandles.h"

#include <string>
#include <vector>

namespace platform {

struct SvgDocument {
  std::vector<char> bytes;  // the file as read
  int width = 0, height = 0;  // natural size in art pixels (from width/height or viewBox)
};

// Reads and checks an SVG file (it must rasterise at its natural size); false with `error` set
// when it cannot be read or parsed.
bool LoadSvgDocument(const std::string& path, SvgDocument& document, std::string& error);

// The document rasterised to fit `width` × `height` pixels, keeping its aspect (so one side may
// come out shorter); null with `error` set on failure. 32-bit with straight alpha.
SurfacePtr RasteriseSvg(const SvgDocument& document, int width, int height, std::string& error);

}  // namespace platform
