// What an item may touch, worked out before it is painted, and what its pieces touch as they
// are drawn; the clip rectangle in force for it.

#include "platform/sdl/SdlPainter.h"

#include <cmath>

namespace platform {

namespace {

// The pixel rectangle an item's clip keeps; one pixel off-canvas when it keeps nothing (an
// empty clip rectangle would mean "no clipping" to SDL).
SDL_Rect ClipPixels(const DrawItem& item, const Letterbox& box) {
  Vec2 topLeft = box.ToFrame({item.clip.x, item.clip.y + item.clip.height});
  Vec2 bottomRight = box.ToFrame({item.clip.x + item.clip.width, item.clip.y});
  int x0 = int(std::floor(topLeft.x)), y0 = int(std::floor(topLeft.y));
  int x1 = int(std::ceil(bottomRight.x)), y1 = int(std::ceil(bottomRight.y));
  return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
}

PixelBox Pixels(const SDL_Rect& r) {
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// The whole pixels under [x0, x1) × [y0, y1), one more all round for the renderers' rounding;
// every pixel when the coordinates are no numbers.
PixelBox Around(float x0, float y0, float x1, float y1, int margin) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
      std::fabs(x0) > 1e8f || std::fabs(y0) > 1e8f || std::fabs(x1) > 1e8f || std::fabs(y1) > 1e8f)
    return {-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};
  return {int(std::floor(x0)) - margin, int(std::floor(y0)) - margin, int(std::ceil(x1)) + margin,
          int(std::ceil(y1)) + margin};
}

}  // namespace

PixelBox SdlPainter::Expected(const DrawItem& item, const Affine& toPixels, const Letterbox& box) {
  if (item.color.a <= 0 || item.dissolve >= 1) return {};
  Rect local = item.rect;
  if (item.kind == DrawKind::Text) {
    const PlacedText placed = PlaceText(item, toPixels);
    if (!placed.text.texture) return {};
    local = placed.piece;
  }
  const Rect r = BoundingBox(local, toPixels);
  PixelBox expected = Around(r.x, r.y, r.x + r.width, r.y + r.height, 2).Cut({0, 0, box.width, box.height});
  return item.clipped ? expected.Cut(Pixels(ClipPixels(item, box))) : expected;
}

void SdlPainter::Touch(float x0, float y0, float x1, float y1, bool exact) {
  if (!painting_) return;
  PixelBox touched = Around(x0, y0, x1, y1, 1);
  if (clip_) touched = touched.Cut(Pixels(*clip_));
  if (bounds_) touched = touched.Cut(Pixels(*bounds_));
  if (touched.Empty()) return;
  if (!painting_->box.Holds(touched)) {
    if (region_) offPlan_ = true;
    painting_->box = painting_->box.Joined(touched);
  }
  if (!exact && !cutsExactly_) {
    paintingExact_ = false;
    if (region_ && !region_->Holds(touched)) offPlan_ = true;
  }
}

void SdlPainter::SetClip(const DrawItem& item, const Letterbox& box) {
  clip_.reset();
  if (item.clipped) clip_ = ClipPixels(item, box);
  if (!region_) {
    SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
    return;
  }
  // Painting a region again: the item is cut to it as well (its own clip still decides how it draws).
  PixelBox applied = clip_ ? Pixels(*clip_).Cut(*region_) : *region_;
  const SDL_Rect area =
      applied.Empty() ? SDL_Rect{-2, -2, 1, 1}
                      : SDL_Rect{applied.x0, applied.y0, applied.x1 - applied.x0, applied.y1 - applied.y0};
  SDL_RenderSetClipRect(renderer_, &area);
}

}  // namespace platform
