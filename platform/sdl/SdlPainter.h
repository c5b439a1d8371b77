#pragma once
// Draws one frame's items into the current render target of the SDL display, whose pixels
// cover exactly the canvas (the letterbox is the display's). Each item is placed by its affine
// transform composed with the canvas → pixel map; rotated and flipped items go through
// SDL_RenderCopyEx at whole steps of angle (TurnStepDegrees), radial fills through textured
// SDL_RenderGeometry fans. With `shortcuts` (for the software renderer) upright textures drawn at
// another size than their own are drawn from copies kept at that size (ScaledCopies) wherever
// that gives the same pixels, turned ones from poses kept at their angle, and opaque art drawn at
// full alpha is copied rather than blended (the same pixels on the opaque frame).
//
// Into the frame texture it can compose what stays still into kept layers (KeptLayers.h), and
// paint only what changed since the frame before (FrameDamage.h):
// each item's pieces are watched as they are drawn, so that the box it touches and whether it
// crops exactly are known for the next frame; when a piece falls outside what was planned, the
// frame is painted whole again, so what shows is always the frame painted whole.
//
// The work is in three files: SdlPainter.cpp chooses what a frame paints where (whole, in part,
// from layers), SdlPainterItems.cpp draws each kind of item, SdlPainterBounds.cpp works out and
// watches what an item touches.

#include "platform/render/DrawList.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/KeptLayers.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlArt.h"
#include "platform/sdl/SdlText.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class SdlPainter {
 public:
  // `layers`: what stays still is composed into kept layers (KeptLayers.h) in frames painted
  // into the frame texture.
  SdlPainter(SDL_Renderer* renderer, ArtCache& art, TextCache& text, bool shortcuts, bool layers);

  // Draws the items back to front over what the target holds (the window); clipping is reset
  // before and after.
  void Draw(const DrawList& frame, const Letterbox& box);
  // What the frame texture holds when a frame is painted into it.
  enum class FrameTexture {
    PaintedWholeAlways,  // every frame is painted whole (nothing is watched)
    Fresh,               // nothing to keep: painted whole, and watched for the next frame
    HoldsLastFrame,      // the last frame this painter painted: only what changed is painted
  };
  // Paints the frame into the render target, a texture of exactly the letterbox's size, cleared
  // to the frame's colour where it is painted.
  void PaintFrameTexture(const DrawList& frame, const Letterbox& box, FrameTexture texture);
  // Draws the items into the render target (of any size) as painting the frame texture whole
  // draws them, keeping nothing of it (what changed, the layers): every texture they draw from is
  // then made, as painting them makes it.
  void DrawAsFrame(const DrawList& frame, const Letterbox& box);
  // Pieces drawn through a shortcut so far.
  std::uint64_t ShortcutDraws() const { return shortcutDraws_; }
  // The renderer's drawing calls made so far, by kind.
  struct DrawCalls {
    std::uint64_t copies = 0;    // SDL_RenderCopyF
    std::uint64_t turned = 0;    // SDL_RenderCopyExF
    std::uint64_t fills = 0;     // clears and rectangle fills
    std::uint64_t geometry = 0;  // SDL_RenderGeometry
    std::uint64_t Total() const { return copies + turned + fills + geometry; }
  };
  const DrawCalls& Calls() const { return calls_; }
  // Frames painted only where they changed (or not at all, when nothing did).
  std::uint64_t PartialFrames() const { return partialFrames_; }
  // What the last PaintFrameTexture changed: every pixel, or only the pixels of Repainted()
  // (none when nothing changed).
  bool RepaintedWhole() const { return repaintedWhole_; }
  const std::vector<PixelBox>& Repainted() const { return repainted_; }
  // Boxes copied from kept layers so far.
  std::uint64_t LayerCopies() const { return layerCopies_; }
  // Forgets the textures it made (after the renderer lost them).
  void ClearTextures() {
    white_.reset();
    layers_.Clear();
  }

 private:
  // A texture to draw pieces of, with what the shortcuts need to know about it.
  struct Source {
    SDL_Texture* texture = nullptr;
    ScaledCopies* scaled = nullptr;  // the texture's copies at drawn sizes; null: none
    bool opaque = false;
  };
  static Source From(const ArtTexture& art) { return {art.texture, art.scaled, art.opaque}; }

  // One textured piece: `piece` (local units) shows `source` (texture pixels).
  void Quad(const Source& from, const SDL_Rect& source, const Rect& piece, const Affine& toPixels);
  // The kept copy of `source` at the size of `target` in `format` (unknown: the texture's), when
  // drawing it gives the pixels a scaled copy would; else null.
  SDL_Texture* KeptCopy(const Source& from, const SDL_Rect& source, const SDL_FRect& target, Uint32 format);
  // The part `window` of `whole` (fractions 0..1, y up) with the same part of the texture.
  void Part(const ArtTexture& art, const Rect& whole, const Rect& window, const Affine& toPixels);

  // Where a text item's texture goes: the local rectangle it covers; no texture when it shows nothing.
  struct PlacedText {
    TextTexture text;
    Rect piece;
  };
  PlacedText PlaceText(const DrawItem& item, const Affine& toPixels);
  // The pixels `item` can touch, worked out before drawing it.
  PixelBox Expected(const DrawItem& item, const Affine& toPixels, const Letterbox& box);
  // A piece about to be drawn over pixels [x0, x1) × [y0, y1): it widens the record of the item
  // being painted; `exact`: cut by any clip it gives exactly its own pixels inside.
  void Touch(float x0, float y0, float x1, float y1, bool exact);
  void Begin(const Letterbox& box, bool intoFrameTexture);
  void DrawItemAt(const DrawItem& item, const Letterbox& box);
  // Clears the target and paints every item; `watched`: keeping their records for the next frame.
  void PaintWhole(const DrawList& frame, const Letterbox& box, bool watched);
  // Clears `region` and paints every item meeting it, cut to it (without the items that do not
  // crop exactly, when `exactOnly`).
  void PaintRegion(const DrawList& frame, const Letterbox& box, const PixelBox& region, bool exactOnly);
  // PaintRegion for a region inside `layer` (null: inside none).
  void PaintPiece(const DrawList& frame, const Letterbox& box, const PixelBox& region, const KeptLayer* layer,
                  bool exactOnly);
  void PaintItem(const DrawList& frame, const Letterbox& box, size_t index);
  // Clears `region` to the frame's colour and cuts what follows to it.
  void ClearRegion(const DrawList& frame, const PixelBox& region);
  // Chooses this frame's layers and composes those it has not kept.
  void ComposeLayers(const DrawList& frame, const Letterbox& box);
  // Copies the pixels of `part` from `sheet` (of the layers, or the floor) onto the target.
  void CopyLayer(const PixelBox& part, SDL_Texture* sheet);

  void DrawSolid(const DrawItem& item, const Affine& toPixels);
  void DrawSprite(const DrawItem& item, const Affine& toPixels);
  void DrawTiles(const DrawItem& item, const Affine& toPixels);
  void DrawText(const DrawItem& item, const Affine& toPixels);
  void DrawSliced(const DrawItem& item, const ArtTexture& art, const Rect& rect, const Affine& toPixels);
  void DrawRadial(const DrawItem& item, const ArtTexture& art, const Rect& rect, const Affine& toPixels,
                  SDL_Color tint);
  void DrawShine(const DrawItem& item, const ArtTexture& art, const Rect& rect, const Affine& toPixels,
                 float alpha);
  void SetClip(const DrawItem& item, const Letterbox& box);
  SDL_Texture* White();
  // Counts a drawing call the renderer took (`result` 0).
  static void Count(std::uint64_t& calls, int result) { calls += result == 0; }

  SDL_Renderer* renderer_;
  ArtCache& art_;
  TextCache& text_;
  TexturePtr white_;  // one white pixel, stretched for large rotated solids
  bool shortcuts_;
  bool layered_;
  // Accelerated renderers sample a piece the same whether a clip cuts it or not.
  bool cutsExactly_;
  KeptLayers layers_;
  std::uint64_t shortcutDraws_ = 0;
  DrawCalls calls_;
  // The frame being drawn: the target's pixel bounds and format when it is the frame texture
  // (kept copies are used only then), and the clip rectangle in force.
  std::optional<SDL_Rect> bounds_;
  Uint32 frameFormat_ = SDL_PIXELFORMAT_UNKNOWN;
  // A radial fill's fan, kept so that drawing one allocates nothing.
  std::vector<SDL_Vertex> fanVertices_;
  std::vector<int> fanIndices_;
  std::optional<SDL_Rect> clip_;

  // Painting only what changed: the records of the last painted frame and of the new one, the
  // damage between them and the plan to repaint it (buffers kept from frame to frame).
  std::vector<PaintedItem> before_, now_;
  std::vector<PixelBox> damage_;
  std::vector<PixelBox> pieces_, piecesLeft_;  // a region cut along the layers' boxes
  RepaintPlan plan_;
  bool haveBefore_ = false;
  int beforeWidth_ = 0, beforeHeight_ = 0;
  Color beforeClear_;
  PaintedItem* painting_ = nullptr;  // the record of the item being drawn
  bool paintingExact_ = true;        // its pieces so far all crop exactly
  std::optional<PixelBox> region_;   // the region being painted again
  bool offPlan_ = false;             // a piece fell outside what the plan knew
  std::uint64_t partialFrames_ = 0;
  bool repaintedWhole_ = true;
  std::vector<PixelBox> repainted_;
  std::uint64_t layerCopies_ = 0;
};

}  // namespace platform
