#pragma once
// The window the drawing benchmarks draw into: hidden, on SDL's offscreen video driver (no X
// server needed), without vsync so a frame costs what it draws.

#include "platform/sdl/SdlDisplay.h"

#include <memory>
#include <string>

namespace bench {

// `renderDriver` names SDL's renderer ("software"); null takes SDL's default. Null and `error`
// set when SDL cannot open it.
std::unique_ptr<platform::SdlDisplay> HiddenDisplay(const char* renderDriver, std::string& error);

}  // namespace bench
