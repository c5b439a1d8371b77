#pragma once
// SVG art written out as PNG files, for tools that hand our art to other programs (the desktop's
// icon theme wants the program's icon as PNG in fixed sizes). Needs no display.

#include <string>

namespace platform {

// The SVG file at `svgPath` rasterised into a `size` × `size` PNG file at `pngPath`; false with
// `error` set on failure.
bool WriteSvgAsPng(const std::string& svgPath, int size, const std::string& pngPath, std::string& error);

}  // namespace platform
