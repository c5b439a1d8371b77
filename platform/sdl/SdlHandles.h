#pragma once
// Owning handles for SDL objects inside the SDL backend. Each must be released while SDL (and,
// for fonts, SDL_ttf) is still initialised, so owners destroy them before quitting subsystems.

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform {

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SdlFontDeleter {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFontDeleter>;

}  // namespace platform
