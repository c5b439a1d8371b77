#pragma once
// Layers of a frame kept from frame to frame: what does not move (a row's background with its
// fences, cows standing and labels, a bar with its buttons) is composed once and then copied in
// one piece.
//
// A layer is a box of the frame, starting at a large item (its base, whose box is the layer's):
// it holds the pixels of the box as they stand once the items up to the base that meet the box
// and the layer's members are painted. Its members are the steady items after the base inside
// the box that nothing left out of the layer, drawn before them, meets. What is left out (a cow
// walking, a number floating up, a dialog) then meets no member drawn after it, so it may be
// painted after the layer's copy as well as in its place in the order: the pixels are the same.
// Every item up to the base that meets the box is steady and either crops exactly or lies
// inside the box, so painting the box alone, cut to it, gives the pixels painting the frame
// whole gives. The layer stays right while each item it holds follows an equal item of the frame
// before.
//
// The layers of a frame do not overlap: they share one sheet the frame's size, each in its own
// box, so a layer's pixels sit where they show.
//
// Under them lies the floor: the frame as the steady items from the first one on leave it, up to
// the first that is not steady or is a layer's base (a field's grass). It is painted whole into
// a sheet of its own, so a frame painted whole, and a region no layer holds, start from its
// pixels instead of the frame's colour and those items.

#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct KeptFloor {
  bool present = false;   // the frame starts with a steady item
  std::size_t end = 0;    // this frame's index of its last item
  std::uint64_t key = 0;  // of the items up to its end
  bool composed = false;  // its sheet holds its pixels
};

struct KeptLayer {
  PixelBox box;
  std::size_t base = 0;   // this frame's index of its base
  std::uint64_t key = 0;  // of its box and of the items it holds
  bool composed = false;  // the sheet holds its pixels
};

class KeptLayers {
 public:
  // Items steady for this many frames may go into a layer: what changes every frame or two is
  // left out, so layers are not composed again and again.
  static constexpr int SteadyFrames = 2;
  // Items steady for this many frames (a second at 60 frames a second) may go into the floor,
  // which is painted whole again when it changes: an item that changes every few frames or
  // seconds stays out of it, and so does what follows it.
  static constexpr int FloorSteadyFrames = 60;

  // Chooses the layers of a frame `width`×`height` from its records (paired with the frame
  // before); a layer the last frame had with the same key keeps its pixels.
  void Choose(int width, int height, const std::vector<PaintedItem>& items);
  // This frame's layers; the caller composes those not composed and marks them.
  std::vector<KeptLayer>& Layers() { return layers_; }
  // This frame's floor; the caller composes it when not composed and marks it.
  KeptFloor& Floor() { return floor_; }
  // Whether item `index` of `items` goes into layer `layer` (of Layers()) when it is composed:
  // an item up to the base that meets its box, or a member.
  bool Composes(std::size_t layer, std::size_t index, const std::vector<PaintedItem>& items) const;
  // Works out, once the layers are composed, which items they stand for.
  void Settle(const std::vector<PaintedItem>& items);

  // The composed layer holding the whole of `region`; null when none.
  const KeptLayer* Holding(const PixelBox& region) const;
  // Whether item `index` is inside a composed layer that holds its pixels: a frame painted (or a
  // region painted from that layer) leaves it out.
  bool Covers(std::size_t index) const { return index < covered_.size() && covered_[index]; }

  // The sheet the layers are composed in, made (in `format`, the frame's size) when missing.
  SDL_Texture* Sheet(SDL_Renderer* renderer, int width, int height, Uint32 format);
  SDL_Texture* SheetTexture() const { return sheet_.get(); }
  // The floor's sheet, the same way.
  SDL_Texture* FloorSheet(SDL_Renderer* renderer, int width, int height, Uint32 format);
  SDL_Texture* FloorTexture() const { return floorSheet_.get(); }
  // Forgets every layer and the sheet (after the renderer lost its textures, or a resize).
  void Clear();

 private:
  std::vector<KeptLayer> layers_, before_;
  std::vector<int> memberOf_;      // per item: the layer it is a member of, or -1
  std::vector<PixelBox> outside_;  // while choosing: what one layer leaves out after its base
  std::vector<char> covered_;
  void ChooseLayers(int width, int height, const std::vector<PaintedItem>& items);

  KeptFloor floor_;
  TexturePtr sheet_, floorSheet_;
};

}  // namespace platform
