#pragma once
// The engine's colours (0..1 a channel) as SDL takes them (0..255).

#include "platform/core/Math.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

inline Uint8 Channel(float value) {
  return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}
inline SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

}  // namespace platform
