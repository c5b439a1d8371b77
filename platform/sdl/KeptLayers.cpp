#include "platform/sdl/KeptLayers.h"

#include <algorithm>

namespace platform {
namespace {

// A layer's base covers at least this share of the frame, and at most this one: a backdrop of
// the whole frame would end at the first thing that moves anywhere.
constexpr int MinBaseShare = 16;  // 1/16
constexpr int MaxBaseShare = 3;   // 1/3
// A layer stands for at least this many items, or composing it is not worth a copy.
constexpr std::size_t MinItems = 3;

std::uint64_t Mix(std::uint64_t state, std::uint64_t value) {
  state ^= value + 0x9e3779b97f4a7c15ull + (state << 6) + (state >> 2);
  return state * 0xff51afd7ed558ccdull;
}

long long Area(const PixelBox& b) {
  return b.Empty() ? 0 : (long long)(b.x1 - b.x0) * (b.y1 - b.y0);
}

// `sheet`, made anew when missing or of another size, to be copied plainly.
SDL_Texture* Made(TexturePtr& sheet, SDL_Renderer* renderer, int width, int height, Uint32 format) {
  int w = 0, h = 0;
  if (sheet && SDL_QueryTexture(sheet.get(), nullptr, nullptr, &w, &h) == 0 && w == width && h == height)
    return sheet.get();
  sheet.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height));
  if (sheet) SDL_SetTextureBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
  return sheet.get();
}

bool Steady(const PaintedItem& item) {
  return item.measured && item.steadyFrames >= KeptLayers::SteadyFrames;
}

}  // namespace

void KeptLayers::Choose(int width, int height, const std::vector<PaintedItem>& items) {
  ChooseLayers(width, height, items);
  // The floor: the steady items from the first on, up to the first layer's base, so that a frame
  // painted whole may start from it too; items that show nothing are passed over.
  std::size_t limit = items.size();
  for (const KeptLayer& layer : layers_) limit = std::min(limit, layer.base);
  const KeptFloor floorBefore = floor_;
  floor_ = {};
  std::uint64_t floorKey = Mix(Mix(0, std::uint64_t(width)), std::uint64_t(height));
  for (std::size_t k = 0; k < limit; ++k) {
    if (items[k].box.Empty()) continue;
    if (!items[k].measured || items[k].steadyFrames < FloorSteadyFrames) break;
    floorKey = Mix(floorKey, items[k].fingerprint);
    floor_ = {true, k, floorKey, false};
  }
  floor_.composed = floor_.present && floorBefore.composed && floorBefore.key == floor_.key &&
                    floorBefore.end == floor_.end;
}

void KeptLayers::ChooseLayers(int width, int height, const std::vector<PaintedItem>& items) {
  std::swap(before_, layers_);
  layers_.clear();
  memberOf_.assign(items.size(), -1);
  const PixelBox frame{0, 0, width, height};
  const long long frameArea = Area(frame);
  for (std::size_t base = 0; base < items.size(); ++base) {
    const PixelBox box = items[base].box.Cut(frame);
    const long long area = Area(box);
    if (!Steady(items[base]) || area * MinBaseShare < frameArea || area * MaxBaseShare > frameArea) continue;
    if (std::any_of(layers_.begin(), layers_.end(), [&](const KeptLayer& l) { return l.box.Meets(box); }))
      continue;
    // Everything before the base that shows in the box must be steady and cut exactly.
    auto fits = [&](const PaintedItem& item) {
      return !item.box.Meets(box) || (Steady(item) && (item.cropsExactly || box.Holds(item.box)));
    };
    bool ready = true;
    std::uint64_t key =
        Mix(Mix(Mix(Mix(0, std::uint64_t(box.x0)), std::uint64_t(box.y0)), std::uint64_t(box.x1)),
            std::uint64_t(box.y1));
    for (std::size_t k = 0; k <= base && ready; ++k) {
      ready = fits(items[k]);
      if (items[k].box.Meets(box)) key = Mix(key, items[k].fingerprint);
    }
    if (!ready) continue;
    // Members: the steady items in the box after the base that nothing left out before them
    // meets. Items that show nothing are passed over.
    const int index = int(layers_.size());
    outside_.clear();
    std::size_t members = 0;
    for (std::size_t k = base + 1; k < items.size(); ++k) {
      const PixelBox& b = items[k].box;
      if (b.Empty() || !b.Meets(box)) continue;
      const bool member =
          box.Holds(b) && Steady(items[k]) &&
          std::none_of(outside_.begin(), outside_.end(), [&](const PixelBox& o) { return o.Meets(b); });
      if (!member) {
        outside_.push_back(b);
        continue;
      }
      memberOf_[k] = index;
      key = Mix(key, items[k].fingerprint);
      ++members;
    }
    if (members + 1 < MinItems) {
      std::replace(memberOf_.begin() + std::ptrdiff_t(base), memberOf_.end(), index, -1);
      continue;
    }
    const bool kept = std::any_of(before_.begin(), before_.end(), [&](const KeptLayer& l) {
      return l.composed && l.key == key && l.box == box;
    });
    layers_.push_back({box, base, key, kept});
  }
}

bool KeptLayers::Composes(std::size_t layer, std::size_t index, const std::vector<PaintedItem>& items) const {
  const KeptLayer& l = layers_[layer];
  return index <= l.base ? items[index].box.Meets(l.box) : memberOf_[index] == int(layer);
}

void KeptLayers::Settle(const std::vector<PaintedItem>& items) {
  covered_.assign(items.size(), 0);
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const KeptLayer& layer = layers_[i];
    if (!layer.composed) continue;
    for (std::size_t k = 0; k < items.size(); ++k)
      if ((k <= layer.base || memberOf_[k] == int(i)) && !items[k].box.Empty() &&
          layer.box.Holds(items[k].box))
        covered_[k] = 1;
  }
}

const KeptLayer* KeptLayers::Holding(const PixelBox& region) const {
  for (const KeptLayer& l : layers_)
    if (l.composed && l.box.Holds(region)) return &l;
  return nullptr;
}

SDL_Texture* KeptLayers::Sheet(SDL_Renderer* renderer, int width, int height, Uint32 format) {
  return Made(sheet_, renderer, width, height, format);
}

SDL_Texture* KeptLayers::FloorSheet(SDL_Renderer* renderer, int width, int height, Uint32 format) {
  return Made(floorSheet_, renderer, width, height, format);
}

void KeptLayers::Clear() {
  floor_ = {};
  floorSheet_.reset();
  layers_.clear();
  before_.clear();
  covered_.clear();
  sheet_.reset();
}

}  // namespace platform
