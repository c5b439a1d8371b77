#pragma once
// Layers of a frame kept from frame to frame: what does not move (a row's background with its
// fences, a bar with its buttons) is composed once and then copied in one piece.
//
// A layer is a box of the frame and an item of the frame's order, its end: it holds the pixels
// of the box as they stand once the end is painted. Those pixels depend only on the items up to
// the end that meet the box, so the layer stays right while each of them follows an equal item
// of the frame before. A layer starts at a large item (its base, whose box is the layer's) and
// runs over the steady items inside the box that follow it. Every item up to the end that
// meets the box either crops exactly or lies inside the box, so painting the box alone, cut to
// it, gives the pixels painting the frame whole gives.
//
// The layers of a frame do not overlap: they share one sheet the frame's size, each in its own
// box, so a layer's pixels sit where they show.

#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct KeptLayer {
  PixelBox box;
  std::size_t end = 0;    // this frame's index of its last item
  std::uint64_t key = 0;  // of its box and of the items up to its end that meet it
  bool composed = false;  // the sheet holds its pixels
};

class KeptLayers {
 public:
  // Items steady for this many frames may go into a layer: what changes every frame or two is
  // left out, so layers are not composed again and again.
  static constexpr int SteadyFrames = 2;

  // Chooses the layers of a frame `width`×`height` from its records (paired with the frame
  // before); a layer the last frame had with the same key keeps its pixels.
  void Choose(int width, int height, const std::vector<PaintedItem>& items);
  // This frame's layers; the caller composes those not composed and marks them.
  std::vector<KeptLayer>& Layers() { return layers_; }
  // Works out, once the layers are composed, which items they stand for.
  void Settle(const std::vector<PaintedItem>& items);

  // A composed layer holding the whole of `region`, the one ending last; null when none.
  const KeptLayer* Holding(const PixelBox& region) const;
  // Whether item `index` is inside a composed layer that holds its pixels: a frame painted whole
  // leaves it out.
  bool Covers(std::size_t index) const { return index < covered_.size() && covered_[index]; }

  // The sheet the layers are composed in, made (in `format`, the frame's size) when missing.
  SDL_Texture* Sheet(SDL_Renderer* renderer, int width, int height, Uint32 format);
  SDL_Texture* SheetTexture() const { return sheet_.get(); }
  // Forgets every layer and the sheet (after the renderer lost its textures, or a resize).
  void Clear();

 private:
  std::vector<KeptLayer> layers_, before_;
  std::vector<char> covered_;
  TexturePtr sheet_;
  int sheetWidth_ = 0, sheetHeight_ = 0;
};

}  // namespace platform
