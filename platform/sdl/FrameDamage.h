#pragma once
// What has to be painted again when a frame follows another on a kept frame texture.
//
// A pixel shows the items that cover it, composed in order. So where the previous frame's items
// and the new frame's items, each taken in its frame's order, pair up as equals, the pixels they
// cover alone stay as they are; only the boxes of the items left unpaired (gone, new or changed)
// need painting again. Painting a region again means clearing it and drawing every item that
// meets it, cut to the region; an item whose pieces are all fills or unscaled copies gives
// exactly its own pixels when cut, but a stretched, turned or geometric piece samples
// differently when cut, so such an item is painted whole, in one region that holds it.

#include <cstdint>
#include <vector>

namespace platform {

struct DrawItem;

// Pixels [x0, x1) × [y0, y1) of the frame; empty when x1 <= x0 or y1 <= y0.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Holds(const PixelBox& o) const { return o.Empty() || (x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1); }
  PixelBox Joined(const PixelBox& o) const;
  PixelBox Cut(const PixelBox& o) const;
  bool operator==(const PixelBox&) const = default;
};

// `boxes` with the pixels of `cut` taken out, into `out` (emptied first): at most four boxes for
// each one `cut` meets.
void Subtract(const std::vector<PixelBox>& boxes, const PixelBox& cut, std::vector<PixelBox>& out);

// What painting an item leaves on the frame.
struct PaintedItem {
  std::uint64_t fingerprint = 0;  // of everything about the item that shows
  PixelBox box;                   // every pixel it may touch
  bool cropsExactly = false;      // all its pieces are fills or unscaled copies
  bool measured = false;          // box and cropping known from painting it (else estimated)
  int steadyFrames = 0;           // frames it has followed an equal item of the frame before
};

// The same for equal items, different (but for a 2⁻⁶⁴ chance) for items that draw differently.
std::uint64_t Fingerprint(const DrawItem& item);

// Pairs `now` with `before`: equal fingerprints in the same relative order. A paired item takes
// the record of its earlier self (its box, how it crops, whether measured), one frame steadier;
// the boxes of the unpaired items of both frames go to `damage` (cleared first).
void PairWithPrevious(const std::vector<PaintedItem>& before, std::vector<PaintedItem>& now,
                      std::vector<PixelBox>& damage);

// The regions to paint again on a frame: `Runs()`, rows of tiles covering the damage, and
// `Whole()`, boxes that each hold every item not cropping exactly that meets a run or another
// such box. Paint the runs first (such items may be left out of them), then the whole boxes.
// Its buffers are kept from frame to frame.
class RepaintPlan {
 public:
  void Make(int width, int height, const std::vector<PixelBox>& damage, const std::vector<PaintedItem>& items);
  const std::vector<PixelBox>& Runs() const { return runs_; }
  const std::vector<PixelBox>& Whole() const { return whole_; }

 private:
  bool MeetsRun(const PixelBox& box) const;

  int width_ = 0, height_ = 0, columns_ = 0;
  std::vector<char> marked_;  // per tile
  std::vector<char> placed_;  // per item: inside a whole box
  std::vector<PixelBox> runs_, whole_;
};

}  // namespace platform
