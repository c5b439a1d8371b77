#pragma once
// The art textures of the SDL display: assets/art/<name>.svg rasterised at the pixel sizes the
// frame needs and kept as textures. Sizes are rounded up to steps of about 4 % so a scaling
// tween reuses a few rasters instead of making one per frame; textures unused for a while are
// dropped. Art that is missing or unreadable is logged once and replaced by a checker
// placeholder, which is what the frame shows in its place.
//
// Art can be made ahead of the frame that shows it (SdlDisplay::Prepare): during a preparing step
// rasters go to worker threads where there are any, and once the step's time is up, art not yet
// read or rasterised is left for a later step. Art left so gets no texture from Get (nothing is
// drawn) and NaturalSize {0, 0}. A frame that needs a raster still under way waits for it.

#include "platform/core/Math.h"
#include "platform/sdl/KeptEntries.h"
#include "platform/sdl/PreparingStep.h"
#include "platform/sdl/RasterWorkers.h"
#include "platform/sdl/ScaledCopies.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SvgRaster.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

struct ArtTexture {
  SDL_Texture* texture = nullptr;  // owned by the cache; valid until its next EndFrame
  int width = 0, height = 0;       // texture pixels
  Vec2 natural;                    // the art's own size in art pixels (its reference size)
  bool placeholder = false;
  bool opaque = false;             // every pixel fully covers what is under it
  ScaledCopies* scaled = nullptr;  // the texture's copies at drawn sizes; null for the placeholder
};

class ArtCache {
 public:
  explicit ArtCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The art `name` rasterised to cover at least `pixelSize` (stretching is the caller's).
  ArtTexture Get(const std::string& name, Vec2 pixelSize);
  // The art's natural size, or {0, 0} when it is missing.
  Vec2 NaturalSize(const std::string& name);
  // Ages the textures by one frame and drops those not used for a while.
  void EndFrame();
  // Forgets every texture (after the renderer lost them); documents stay.
  void ClearTextures();
  size_t TextureCount() const { return textures_.size(); }
  std::uint64_t RasterCount() const { return rasters_; }
  // The step of work ahead under way, if any (SdlDisplay::Prepare begins and ends it).
  PreparingStep& Preparing() { return preparing_; }

 private:
  struct Document {
    SvgDocument svg;
    bool missing = false;
  };
  struct Entry {
    TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
    bool opaque = false;
    ScaledCopies scaled;
    void Release();
  };

  // Null when a preparing step's time is up and the art was not read yet.
  const Document* Find(const std::string& name);
  // The raster for a new entry: a worker's, or made here. False when it is left for later.
  bool Raster(const std::string& name, int step, const SvgDocument& svg, int width, int height,
              RasterResult& made);
  ArtTexture Placeholder(Vec2 pixelSize);

  SDL_Renderer* renderer_;
  std::map<std::string, Document, std::less<>> documents_;
  // Looked up by a name that is not copied: a sprite drawn every frame costs no allocation.
  struct ByNameAndStep {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<std::string_view, int>(a.first, a.second) < std::pair<std::string_view, int>(b.first, b.second);
    }
  };

  using Textures = std::map<std::pair<std::string, int>, Entry, ByNameAndStep>;
  Textures textures_;  // by name and size step
  // Rasters at the sizes of a tween or of art shown for a while come and go: their entries'
  // memory is reused.
  KeptEntries<Textures> keptTextures_;
  TexturePtr placeholder_;
  std::uint64_t frame_ = 0;
  std::uint64_t rasters_ = 0;
  PreparingStep preparing_;
  // Last: destroyed first, it waits for the rasters under way, which read documents_.
  RasterWorkers workers_;
};

}  // namespace platform
