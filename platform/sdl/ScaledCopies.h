#pragma once
// Copies of one texture kept as it is drawn: stretched to the pixel sizes it is drawn at, and
// turned to the angles it is drawn at.
//
// The software renderer stretches a scaled copy into a fresh intermediate image on every draw
// before blending it; a part of a texture drawn at the same size frame after frame is stretched
// once here and then blended unscaled, which gives the same pixels for a fraction of the work. A
// size is kept only once it is asked for a second time, so a size that changes every frame (a
// scaling tween) makes no copies.
//
// A turned draw costs the software renderer a stretch, a rotation and about ten heap
// allocations every time. Drawn angles come in fixed steps (TurnStepDegrees), so a sway or a
// spin passes the same few angles again and again: each pose is turned once, exactly as the
// renderer turns it, into a texture with a transparent margin, and blended unscaled from then on.
// Poses are kept from their first use (a spin comes back to an angle only after many frames), at
// most MaxPoses a texture, the least recently drawn going first.
//
// The owner of the texture owns its copies, so they die with it.

#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <vector>

namespace platform {

// Turned draws are drawn at multiples of this angle: at most a quarter of a pixel off at the rim
// of a sprite 60 pixels across.
inline constexpr float TurnStepDegrees = 0.5f;
// `degrees` to the nearest drawn angle.
float TurnedDegrees(float degrees);

class ScaledCopies {
 public:
  static constexpr int MaxPoses = 720;  // a whole turn

  // `source` of `texture` stretched to width×height in `format` (unknown: the texture's own),
  // set to blend and tint as the texture does now; null while that size is new (or the copy
  // cannot be made): the caller then draws the scaled copy itself. Blending picks its arithmetic
  // by the formats involved, so a copy to be blended must keep the texture's format; one to be
  // copied plainly may take the frame's and copy faster.
  SDL_Texture* Get(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, int width,
                   int height, Uint32 format = SDL_PIXELFORMAT_UNKNOWN);

  // A turned pose: what SDL_RenderCopyExF(texture, source, {x, y, size}, degrees, centre,
  // flip) blends onto its target, for any x and y, is this texture blended unscaled at
  // (int(x) + offset.x, int(y) + offset.y) with its own size. Set to blend and tint as the
  // texture does now; null when it cannot be made.
  struct Pose {
    SDL_Texture* texture = nullptr;
    SDL_Point offset{0, 0};
    int width = 0, height = 0;
  };
  Pose Turned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, SDL_FPoint size,
              float degrees, SDL_RendererFlip flip);

  // Drops the copies not asked for since the last sweep, and the poses not drawn for PoseSweeps
  // sweeps (a cow stands still for a while between walks).
  void Sweep();
  void Clear() {
    copies_.clear();
    poses_.clear();
  }
  std::size_t PoseCount() const { return poses_.size(); }

 private:
  static constexpr int PoseSweeps = 10;

  struct Copy {
    SDL_Rect source;
    int width = 0, height = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    TexturePtr texture;  // null while the size has been asked for once
    bool used = true;
  };
  struct KeptPose {
    SDL_Rect source;
    SDL_FPoint size;
    float degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    TexturePtr texture;
    SDL_Point offset;
    int width = 0, height = 0;
    std::uint64_t lastDrawn = 0;  // in draws of this texture's poses
    int idleSweeps = 0;
  };

  std::vector<Copy> copies_;
  std::vector<KeptPose> poses_;
  std::uint64_t poseDraws_ = 0;
};

}  // namespace platform
