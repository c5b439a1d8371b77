#pragma once
// Copies of one texture stretched to the pixel sizes it is drawn at. The software renderer
// stretches a scaled copy into a fresh intermediate image on every draw before blending it; a
// part of a texture drawn at the same size frame after frame is stretched once here and then
// blended unscaled, which gives the same pixels for a fraction of the work. A size is kept only
// once it is asked for a second time, so a size that changes every frame (a scaling tween)
// makes no copies. The owner of the texture owns its copies, so they die with it.

#include "platform/sdl/SdlHandles.h"

#include <vector>

namespace platform {

class ScaledCopies {
 public:
  // `source` of `texture` stretched to width×height in `format` (unknown: the texture's own),
  // set to blend and tint as the texture does now; null while that size is new (or the copy
  // cannot be made): the caller then draws the scaled copy itself. Blending picks its arithmetic
  // by the formats involved, so a copy to be blended must keep the texture's format; one to be
  // copied plainly may take the frame's and copy faster.
  SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                   Uint32 format = SDL_PIXELFORMAT_UNKNOWN);
  // Drops the copies not asked for since the last sweep.
  void Sweep();
  void Clear() { copies_.clear(); }

 private:
  struct Copy {
    SDL_Rect source;
    int width = 0, height = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    TexturePtr texture;  // null while the size has been asked for once
    bool used = true;
  };

  std::vector<Copy> copies_;
};

}  // namespace platform
