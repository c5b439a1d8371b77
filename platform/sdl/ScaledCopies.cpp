#include "platform/sdl/ScaledCopies.h"

#include <algorithm>
#include <cmath>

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

// While alive, the renderer draws into `target` with no clipping and untinted, unblended
// copies of `texture`; then its target, clipping and the texture's modes are as they were.
class DrawingInto {
 public:
  DrawingInto(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Texture* target)
      : renderer_(renderer),
        texture_(texture),
        target_(SDL_GetRenderTarget(renderer)),
        clipping_(SDL_RenderIsClipEnabled(renderer) == SDL_TRUE),
        mods_(TextureMods::Of(texture)) {
    SDL_RenderGetClipRect(renderer, &clip_);
    TextureMods{}.ApplyTo(texture);
    ready_ = SDL_SetRenderTarget(renderer, target) == 0;
  }
  ~DrawingInto() {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, clipping_ ? &clip_ : nullptr);
    mods_.ApplyTo(texture_);
  }
  DrawingInto(const DrawingInto&) = delete;
  DrawingInto& operator=(const DrawingInto&) = delete;
  bool Ready() const { return ready_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  SDL_Texture* target_;
  bool clipping_;
  SDL_Rect clip_{};
  TextureMods mods_;
  bool ready_ = false;
};

// Renders `source` of `texture` into a new target texture of `format`: a plain copy, so the
// renderer only stretches (and converts exactly).
TexturePtr Stretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, int width,
                   int height, Uint32 format) {
  TexturePtr copy(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!copy) return nullptr;
  DrawingInto into(renderer, texture, copy.get());
  if (!into.Ready() || SDL_RenderCopy(renderer, texture, &source, nullptr) != 0) return nullptr;
  return copy;
}

bool SameSize(SDL_FPoint a, SDL_FPoint b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

float TurnedDegrees(float degrees) { return std::round(degrees / TurnStepDegrees) * TurnStepDegrees; }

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

ScaledCopies::Pose ScaledCopies::Turned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                                        SDL_FPoint size, float degrees, SDL_RendererFlip flip) {
  ++poseDraws_;
  auto it = std::find_if(poses_.begin(), poses_.end(), [&](const KeptPose& p) {
    return p.degrees == degrees && p.flip == flip && SameSize(p.size, size) && SameRect(p.source, source);
  });
  if (it == poses_.end()) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int textureWidth = 0, textureHeight = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &textureWidth, &textureHeight) != 0) return {};
    // The renderer turns the texture itself when it is drawn whole at its own size, and
    // otherwise a stretched copy of 32-bit ARGB first; the pose keeps the format it blends from.
    const int width = int(size.x), height = int(size.y);
    const bool stretched = source.x != 0 || source.y != 0 || source.w != textureWidth ||
                           source.h != textureHeight || width != source.w || height != source.h;
    if (stretched) format = SDL_PIXELFORMAT_ARGB8888;
    // A margin that holds the turned image whatever the angle, with room for the renderer's
    // rounding.
    const float radians = degrees * 3.14159265358979f / 180;
    const float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const int marginX = int(std::ceil((c * size.x + s * size.y - size.x) / 2)) + 2;
    const int marginY = int(std::ceil((s * size.x + c * size.y - size.y) / 2)) + 2;
    KeptPose pose{source,
                  size,
                  degrees,
                  flip,
                  nullptr,
                  {-marginX, -marginY},
                  width + 2 * marginX + 1,
                  height + 2 * marginY + 1};
    pose.texture.reset(
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, pose.width, pose.height));
    if (!pose.texture) return {};
    {
      // Turned without blending onto transparent pixels, the renderer writes the very pixels it
      // would blend onto a frame.
      DrawingInto into(renderer, texture, pose.texture.get());
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
      const SDL_FRect at{float(marginX), float(marginY), size.x, size.y};
      if (!into.Ready() || SDL_RenderClear(renderer) != 0 ||
          SDL_RenderCopyExF(renderer, texture, &source, &at, degrees, nullptr, flip) != 0)
        return {};
    }
    if (poses_.size() >= std::size_t(MaxPoses)) {
      poses_.erase(std::min_element(poses_.begin(), poses_.end(), [](const KeptPose& a, const KeptPose& b) {
        return a.lastDrawn < b.lastDrawn;
      }));
    }
    if (poses_.capacity() == 0) poses_.reserve(32);
    poses_.push_back(std::move(pose));
    it = poses_.end() - 1;
  }
  it->lastDrawn = poseDraws_;
  it->idleSweeps = 0;
  TextureMods::Of(texture).ApplyTo(it->texture.get());
  return {it->texture.get(), it->offset, it->width, it->height};
}

void ScaledCopies::Sweep() {
  std::erase_if(copies_, [](const Copy& c) { return !c.used; });
  for (Copy& c : copies_) c.used = false;
  std::erase_if(poses_, [](KeptPose& p) { return ++p.idleSweeps > PoseSweeps; });
}

}  // namespace platform
