/*
 * Turns sprite names into textures: the SVG is loaded once and kept, then rasterised at a stepped
 * size near the one asked for, with a texture kept per name and step. Get asks Find for the
 * document, looks for the texture and, when there is none, has Raster make the pixels, perhaps on
 * a worker. During a preparing step each of these may put work off, and the caller then gets an
 * empty result and must ask again. Get stamps entries with the frame counter that EndFrame
 * advances and uses to free old ones.
 */
#include "platform/sdl/SdlArt.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Raster sizes are 2^(step / StepsPerOctave) times the natural size.
constexpr int StepsPerOctave = 16;
// Neither side of a raster exceeds this (renderers' texture limits start at 4096 or more).
constexpr int MaxRasterSide = 4096;
// A texture unused for this many frames is freed; sweeps run this often.
constexpr std::uint64_t UnusedFrames = 180;
constexpr std::uint64_t SweepEvery = 60;

constexpr int PlaceholderCells = 8;

// Rasters of at least this many pixels are made on a worker while preparing: they take more than
// a few milliseconds. Smaller ones are quicker made at once than handed over and back.
constexpr int WorkerRasterPixels = 256 * 256;

// A format without alpha is opaque at once; one with alpha that is not 4 bytes a pixel counts as
// not opaque, without a look at its pixels. Rows are stepped in bytes because the pitch may exceed
// the width.
bool IsOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel != 4 || format->Amask == 0) return format->Amask == 0;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & format->Amask) != format->Amask) return false;
    }
  }
  return true;
}

}  // namespace

// Null only means the step's time is up. A failed load is kept too, marked missing, so the file is
// not tried again.
const ArtCache::Document* ArtCache::Find(const std::string& name) {
  auto it = documents_.find(name);
  if (it != documents_.end()) return &it->second;
  if (preparing_.Postpone()) return nullptr;
  Document document;
  std::string error;
  if (name.empty() || !LoadSvgDocument(AssetPath("art/" + name + ".svg"), document.svg, error)) {
    if (name.empty()) error = "the name is empty";
    document.missing = true;
    LogOnce(LogLevel::Error, "art-missing\n" + name,
            fmt::format("art: sprite '{}' cannot be drawn ({}); a checker placeholder is shown", name, error));
  }
  return &documents_.emplace(name, std::move(document)).first->second;
}

// Zero stands both for missing art and for a load put off.
Vec2 ArtCache::NaturalSize(const std::string& name) {
  const Document* document = Find(name);
  if (!document || document->missing) return {0, 0};
  return {float(document->svg.width), float(document->svg.height)};
}

ArtTexture ArtCache::Get(const std::string& name, Vec2 pixelSize) {
  const Document* found = Find(name);
  if (!found) return {};
  const Document& document = *found;
  if (document.missing) return Placeholder(pixelSize);
  Vec2 natural{float(document.svg.width), float(document.svg.height)};
  // The larger ratio wins, so the raster covers the asked size on both sides; the last two terms
  // keep each side from falling below one pixel.
  float needed = std::max({pixelSize.x / natural.x, pixelSize.y / natural.y, 1.0f / natural.x, 1.0f / natural.y});
  if (!std::isfinite(needed)) needed = 1;  // a degenerate transform; any raster will do
  float largest = float(MaxRasterSide) / std::max(natural.x, natural.y);
  // Rounds up to the next step: art 100 wide asked for at 150 needs 1.5, which is 9.36 steps, so
  // step 10 and a raster 154 wide. The small subtraction keeps an exact 2 at step 16 when the
  // logarithm lands a hair above.
  int step = int(std::ceil(std::log2(std::min(needed, largest)) * StepsPerOctave - 1e-3f));
  // Rounding up can pass the limit again: 3000 wide allows 1.365, but step 8 gives 1.414, or 4243
  // pixels.
  float scale = std::min(std::exp2(float(step) / StepsPerOctave), largest);
  auto it = textures_.find(std::pair<std::string_view, int>(name, step));
  if (it == textures_.end()) {
    if (preparing_.Postpone()) return {};
    int width = std::max(1, int(std::lround(natural.x * scale)));
    int height = std::max(1, int(std::lround(natural.y * scale)));
    RasterResult made;
    if (!Raster(name, step, document.svg, width, height, made)) return {};
    ++rasters_;
    SurfacePtr& surface = made.surface;
    std::string& error = made.error;
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
      if (error.empty()) error = SDL_GetError();
      LogOnce(LogLevel::Error, fmt::format("art-raster\n{}\n{}", name, step),
              fmt::format("art: sprite '{}' cannot be rasterised at {}x{} ({}); a placeholder is shown", name,
                          width, height, error));
      // No entry is kept for the failure, so the next call tries again, while the log tells of it
      // once.
      return Placeholder(pixelSize);
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    it = keptTextures_.Insert(textures_, std::pair<std::string_view, int>(name, step),
                              [](std::pair<std::string, int>& key, std::pair<std::string_view, int> wanted) {
                                key.first.assign(wanted.first);
                                key.second = wanted.second;
                              });
    Entry& entry = it->second;
    entry.texture = std::move(texture);
    entry.width = surface->w;
    entry.height = surface->h;
    // Worked out now, while the surface's pixels are still at hand.
    entry.opaque = IsOpaque(surface.get());
  }
  it->second.lastUsed = frame_;
  const Entry& entry = it->second;
  return {entry.texture.get(), entry.width, entry.height, natural, false, entry.opaque, &it->second.scaled};
}

// True means the attempt is over, even if it failed and the surface is null; false means the
// raster is left for a later step.
bool ArtCache::Raster(const std::string& name, int step, const SvgDocument& svg, int width, int height,
                      RasterResult& made) {
  const RasterWorkers::Key key{name, step};
  // Outside a step this waits for a raster already under way instead of making it a second time.
  if (workers_.Take(key, !preparing_.Active(), made)) return true;
  if (preparing_.Active() && workers_.Available() && width * height >= WorkerRasterPixels) {
    workers_.Start(key, svg, width, height);  // when every worker is busy, a later step asks again
    preparing_.Leave();
    return false;
  }
  made.surface = RasteriseSvg(svg, width, height, made.error);
  return true;
}

// Made on first need and shared by all sprites, one pixel per cell; the asked size is passed back
// as the natural one.
ArtTexture ArtCache::Placeholder(Vec2 pixelSize) {
  if (!placeholder_) {
    // Magenta and near-black cells: impossible to mistake for finished art.
    SurfacePtr cells(SDL_CreateRGBSurfaceWithFormat(0, PlaceholderCells, PlaceholderCells, 32, SDL_PIXELFORMAT_ARGB8888));
    if (cells) {
      auto* pixels = static_cast<Uint32*>(cells->pixels);
      for (int y = 0; y < PlaceholderCells; ++y) {
        for (int x = 0; x < PlaceholderCells; ++x) {
          pixels[y * cells->pitch / 4 + x] = (x + y) % 2 ? 0xFFFF00FFu : 0xFF202020u;
        }
      }
      placeholder_.reset(SDL_CreateTextureFromSurface(renderer_, cells.get()));
    }
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_.get(), SDL_ScaleModeNearest);
  }
  return {placeholder_.get(), PlaceholderCells, PlaceholderCells, pixelSize, true};
}

void ArtCache::EndFrame() {
  ++frame_;
  if (frame_ % SweepEvery != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    // Copies age by sweeps, so a stretched size not asked for between two sweeps goes, even while
    // its texture stays.
    it->second.scaled.Sweep();
    // With these limits a texture goes 181 to 240 frames after its last use.
    it = frame_ - it->second.lastUsed > UnusedFrames ? keptTextures_.Erase(textures_, it) : std::next(it);
  }
}

// The copies were made from this texture and would show the old raster if the entry came to hold
// another.
void ArtCache::Entry::Release() {
  texture.reset();
  scaled.Clear();
}

// Documents stay, so textures can be made again without reading the files.
void ArtCache::ClearTextures() {
  textures_.clear();
  placeholder_.reset();
}

}  // namespace platform
