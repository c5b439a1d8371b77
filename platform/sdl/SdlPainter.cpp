// What a frame paints where: the whole frame or only what changed since the last one, the kept
// layers composed and copied; each item is drawn by SdlPainterItems.cpp, and what it touches is
// watched by SdlPainterBounds.cpp.

#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlColour.h"

#include <utility>
#include <vector>

namespace platform {

SdlPainter::SdlPainter(SDL_Renderer* renderer, ArtCache& art, TextCache& text, bool shortcuts, bool layers)
    : renderer_(renderer), art_(art), text_(text), shortcuts_(shortcuts), layered_(layers) {
  SDL_RendererInfo info;
  cutsExactly_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void SdlPainter::Begin(const Letterbox& box, bool intoFrameTexture) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
  region_.reset();
  bounds_.reset();
  frameFormat_ = SDL_PIXELFORMAT_UNKNOWN;
  if (intoFrameTexture) {
    bounds_ = SDL_Rect{0, 0, box.width, box.height};
    SDL_QueryTexture(SDL_GetRenderTarget(renderer_), &frameFormat_, nullptr, nullptr, nullptr);
  }
}

void SdlPainter::DrawItemAt(const DrawItem& item, const Letterbox& box) {
  if (item.color.a <= 0 || item.dissolve >= 1) return;
  SetClip(item, box);
  const Affine toPixels = box.FrameTransform() * item.transform;
  switch (item.kind) {
    case DrawKind::Solid:
      DrawSolid(item, toPixels);
      break;
    case DrawKind::Sprite:
      DrawSprite(item, toPixels);
      break;
    case DrawKind::Texture:
      DrawTiles(item, toPixels);
      break;
    case DrawKind::Text:
      DrawText(item, toPixels);
      break;
  }
}

void SdlPainter::Draw(const DrawList& frame, const Letterbox& box) {
  Begin(box, false);
  for (const DrawItem& item : frame.items) DrawItemAt(item, box);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlPainter::DrawAsFrame(const DrawList& frame, const Letterbox& box) {
  Begin(box, true);
  for (const DrawItem& item : frame.items) DrawItemAt(item, box);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlPainter::PaintFrameTexture(const DrawList& frame, const Letterbox& box, FrameTexture texture) {
  Begin(box, true);
  repaintedWhole_ = true;
  if (texture == FrameTexture::PaintedWholeAlways && !layered_) {
    haveBefore_ = false;
    PaintWhole(frame, box, false);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Affine canvasToPixels = box.FrameTransform();
  // Records estimated before painting; how long each item has been steady survives a new estimate.
  auto expect = [&](bool keepSteady) {
    now_.resize(frame.items.size());
    for (size_t k = 0; k < frame.items.size(); ++k) {
      const DrawItem& item = frame.items[k];
      const int steady = keepSteady ? now_[k].steadyFrames : 0;
      now_[k] = {Fingerprint(item), Expected(item, canvasToPixels * item.transform, box), false, false,
                 steady};
    }
  };
  expect(false);
  const bool follows = texture != FrameTexture::Fresh && haveBefore_ && beforeWidth_ == box.width &&
                       beforeHeight_ == box.height && beforeClear_ == frame.clearColor;
  if (follows) PairWithPrevious(before_, now_, damage_);
  if (layered_) ComposeLayers(frame, box);
  bool painted = false;
  if (follows && texture == FrameTexture::HoldsLastFrame) {
    if (damage_.empty()) {
      ++partialFrames_;
      painted = true;
      repainted_.clear();
    } else {
      plan_.Make(box.width, box.height, damage_, now_);
      offPlan_ = false;
      for (const PixelBox& run : plan_.Runs()) PaintRegion(frame, box, run, true);
      for (const PixelBox& whole : plan_.Whole()) PaintRegion(frame, box, whole, false);
      painted = !offPlan_;
      partialFrames_ += painted;
      // The runs cover the damage: what the whole boxes add outside them is painted as it was.
      repainted_.assign(plan_.Runs().begin(), plan_.Runs().end());
      if (!painted) expect(true);  // measured afresh
    }
  }
  if (!painted) PaintWhole(frame, box, true);
  repaintedWhole_ = !painted;
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::swap(before_, now_);
  haveBefore_ = true;
  beforeWidth_ = box.width;
  beforeHeight_ = box.height;
  beforeClear_ = frame.clearColor;
}

void SdlPainter::ComposeLayers(const DrawList& frame, const Letterbox& box) {
  layers_.Choose(box.width, box.height, now_);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  KeptFloor& floor = layers_.Floor();
  if (floor.present && !floor.composed) {
    SDL_Texture* sheet = layers_.FloorSheet(renderer_, box.width, box.height, frameFormat_);
    if (sheet && SDL_SetRenderTarget(renderer_, sheet) == 0) {
      // As the frame painted whole stands after the floor's last item.
      ClearRegion(frame, {0, 0, box.width, box.height});
      region_.reset();
      for (size_t k = 0; k <= floor.end; ++k) DrawItemAt(frame.items[k], box);
      floor.composed = true;
    }
  }
  std::vector<KeptLayer>& layers = layers_.Layers();
  for (size_t l = 0; l < layers.size(); ++l) {
    KeptLayer& layer = layers[l];
    if (layer.composed) continue;
    SDL_Texture* sheet = layers_.Sheet(renderer_, box.width, box.height, frameFormat_);
    if (!sheet || SDL_SetRenderTarget(renderer_, sheet) != 0) break;
    // As the frame would be painted again in the layer's box, with only what the layer holds.
    ClearRegion(frame, layer.box);
    for (size_t k = 0; k < frame.items.size(); ++k)
      if (layers_.Composes(l, k, now_)) DrawItemAt(frame.items[k], box);
    region_.reset();
    layer.composed = true;
  }
  SDL_SetRenderTarget(renderer_, target);
  layers_.Settle(now_);
}

void SdlPainter::CopyLayer(const PixelBox& part, SDL_Texture* sheet) {
  const SDL_Rect area{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
  SDL_RenderSetClipRect(renderer_, &area);
  Count(calls_.copies, SDL_RenderCopy(renderer_, sheet, &area, &area));
  ++layerCopies_;
}

void SdlPainter::ClearRegion(const DrawList& frame, const PixelBox& region) {
  region_ = region;
  const SDL_Rect area{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
  const Color& c = frame.clearColor;
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
  Count(calls_.fills, SDL_RenderFillRect(renderer_, &area));
}

void SdlPainter::PaintWhole(const DrawList& frame, const Letterbox& box, bool watched) {
  region_.reset();
  const bool layered = watched && layered_;
  const KeptFloor& floor = layers_.Floor();
  size_t first = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (layered && floor.composed) {
    // The floor ends before every layer's base.
    CopyLayer({0, 0, box.width, box.height}, layers_.FloorTexture());
    SDL_RenderSetClipRect(renderer_, nullptr);
    first = floor.end + 1;
  } else {
    const Color& c = frame.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    Count(calls_.fills, SDL_RenderClear(renderer_));
  }
  for (size_t k = first; k < frame.items.size(); ++k) {
    if (layered && layers_.Covers(k)) {
      // Its pixels come with its layer.
    } else if (watched) {
      PaintItem(frame, box, k);
    } else {
      DrawItemAt(frame.items[k], box);
    }
    if (layered)
      for (const KeptLayer& layer : layers_.Layers())
        if (layer.composed && layer.base == k) CopyLayer(layer.box, layers_.SheetTexture());
  }
}

void SdlPainter::PaintRegion(const DrawList& frame, const Letterbox& box, const PixelBox& region,
                             bool exactOnly) {
  const KeptLayer* layer = layered_ ? layers_.Holding(region) : nullptr;
  if (!layer && layered_ && exactOnly) {
    // Items that crop exactly may be painted piece by piece: the parts inside layers start from
    // their pixels, the rest from the frame's colour.
    pieces_.assign(1, region);
    for (const KeptLayer& l : layers_.Layers()) {
      if (!l.composed || !l.box.Meets(region)) continue;
      PaintPiece(frame, box, region.Cut(l.box), &l, true);
      Subtract(pieces_, l.box, piecesLeft_);
      std::swap(pieces_, piecesLeft_);
    }
    for (const PixelBox& piece : pieces_) PaintPiece(frame, box, piece, nullptr, true);
    return;
  }
  PaintPiece(frame, box, region, layer, exactOnly);
}

void SdlPainter::PaintPiece(const DrawList& frame, const Letterbox& box, const PixelBox& region,
                            const KeptLayer* layer, bool exactOnly) {
  // Within a layer, the region starts from the layer's pixels instead of the items it holds;
  // elsewhere from the floor's instead of the items up to its end.
  size_t first = 0;
  const KeptFloor& floor = layers_.Floor();
  if (layer) {
    CopyLayer(region, layers_.SheetTexture());
    region_ = region;
    first = layer->base + 1;
  } else if (layered_ && floor.composed) {
    CopyLayer(region, layers_.FloorTexture());
    region_ = region;
    first = floor.end + 1;
  } else {
    ClearRegion(frame, region);
  }
  for (size_t k = first; k < frame.items.size(); ++k) {
    if (!now_[k].box.Meets(region) || (exactOnly && !now_[k].cropsExactly) || (layer && layers_.Covers(k)))
      continue;
    PaintItem(frame, box, k);
  }
  region_.reset();
}

void SdlPainter::PaintItem(const DrawList& frame, const Letterbox& box, size_t index) {
  PaintedItem& record = now_[index];
  painting_ = &record;
  paintingExact_ = true;
  DrawItemAt(frame.items[index], box);
  painting_ = nullptr;
  // Drawn whole, it is measured afresh (a kept copy may have come or gone); cut, it can only
  // be found not to crop exactly.
  const bool whole = !region_ || region_->Holds(record.box);
  record.cropsExactly = (whole || !record.measured || record.cropsExactly) && paintingExact_;
  record.measured = true;
}

}  // namespace platform
