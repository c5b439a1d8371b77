#include "platform/sdl/ScaledCopies.h"

#include <algorithm>

namespace platform {
namespace {

// Sizes asked for once that are remembered per texture; a tween walking through sizes pushes
// the oldest out instead of piling them up. A sliced sprite asks for up to five stretched
// pieces a frame and a repeating texture for a few tile sizes: all must fit, or they push each
// other out before their second frame.
constexpr int CandidateSizes = 16;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// How a texture is blended and tinted when drawn.
struct TextureMods {
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 r = 255, g = 255, b = 255, a = 255;

  static TextureMods Of(SDL_Texture* texture) {
    TextureMods mods;
    SDL_GetTextureBlendMode(texture, &mods.blend);
    SDL_GetTextureColorMod(texture, &mods.r, &mods.g, &mods.b);
    SDL_GetTextureAlphaMod(texture, &mods.a);
    return mods;
  }
  void ApplyTo(SDL_Texture* texture) const {
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
  }
};

// Renders `source` of `texture` into a new target texture of `format`: a plain copy, so the
// renderer only stretches (and converts exactly). The renderer's target and clipping are left
// as they were.
TexturePtr Stretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                   Uint32 format) {
  TexturePtr copy(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!copy) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  const bool clipping = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  const TextureMods mods = TextureMods::Of(texture);
  TextureMods{}.ApplyTo(texture);
  const bool drawn = SDL_SetRenderTarget(renderer, copy.get()) == 0 &&
                     SDL_RenderCopy(renderer, texture, &source, nullptr) == 0;
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderSetClipRect(renderer, clipping ? &clip : nullptr);
  mods.ApplyTo(texture);
  if (!drawn) return nullptr;
  return copy;
}

}  // namespace

SDL_Texture* ScaledCopies::Get(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, int width,
                               int height, Uint32 format) {
  if (format == SDL_PIXELFORMAT_UNKNOWN && SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) {
    return nullptr;
  }
  auto it = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) {
    return c.width == width && c.height == height && c.format == format && SameRect(c.source, source);
  });
  if (it == copies_.end()) {
    auto candidates = std::count_if(copies_.begin(), copies_.end(), [](const Copy& c) { return !c.texture; });
    if (candidates >= CandidateSizes) {
      copies_.erase(std::find_if(copies_.begin(), copies_.end(), [](const Copy& c) { return !c.texture; }));
    }
    // Room for every candidate at once: the list then grows in one step, not five.
    if (copies_.capacity() == 0) copies_.reserve(CandidateSizes + 1);
    copies_.push_back({source, width, height, format, nullptr, true});
    return nullptr;
  }
  it->used = true;
  if (!it->texture) {
    it->texture = Stretch(renderer, texture, source, width, height, format);
    // A size that cannot be copied stays a candidate and is drawn the usual way.
    if (!it->texture) return nullptr;
  }
  TextureMods::Of(texture).ApplyTo(it->texture.get());
  return it->texture.get();
}

void ScaledCopies::Sweep() {
  std::erase_if(copies_, [](const Copy& c) { return !c.used; });
  for (Copy& c : copies_) c.used = false;
}

}  // namespace platform
