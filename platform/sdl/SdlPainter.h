#pragma once
// Draws one frame's items into the current render target of the SDL display, whose pixels
// cover exactly the canvas (the letterbox is the display's). Each item is placed by its affine
// transform composed with the canvas → pixel map; rotated and flipped items go through
// SDL_RenderCopyEx, radial fills through textured SDL_RenderGeometry fans. With `shortcuts`
// (for the software renderer) upright textures drawn at another size than their own are drawn
// from copies kept at that size (ScaledCopies) wherever that gives the same pixels, and opaque
// art drawn at full alpha is copied rather than blended (the same pixels on the opaque frame).

#include "platform/render/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlArt.h"
#include "platform/sdl/SdlText.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class SdlPainter {
 public:
  SdlPainter(SDL_Renderer* renderer, ArtCache& art, TextCache& text, bool shortcuts)
      : renderer_(renderer), art_(art), text_(text), shortcuts_(shortcuts) {}

  // Draws the items back to front; clipping is reset before and after. `intoFrameTexture`: the
  // render target is a texture of exactly the letterbox's size.
  void Draw(const DrawList& frame, const Letterbox& box, bool intoFrameTexture);
  // Pieces drawn through a shortcut so far.
  std::uint64_t ShortcutDraws() const { return shortcutDraws_; }
  // Forgets the textures it made (after the renderer lost them).
  void ClearTextures() { white_.reset(); }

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

  void DrawSolid(const DrawItem& item, const Affine& toPixels);
  void DrawSprite(const DrawItem& item, const Affine& toPixels);
  void DrawTiles(const DrawItem& item, const Affine& toPixels);
  void DrawText(const DrawItem& item, const Affine& toPixels);
  void DrawSliced(const DrawItem& item, const ArtTexture& art, const Rect& rect, const Affine& toPixels);
  void DrawRadial(const DrawItem& item, const ArtTexture& art, const Rect& rect, const Affine& toPixels, SDL_Color tint);
  void DrawShine(const DrawItem& item, const ArtTexture& art, const Rect& rect, const Affine& toPixels, float alpha);
  void SetClip(const DrawItem& item, const Letterbox& box);
  SDL_Texture* White();

  SDL_Renderer* renderer_;
  ArtCache& art_;
  TextCache& text_;
  TexturePtr white_;  // one white pixel, stretched for large rotated solids
  bool shortcuts_;
  std::uint64_t shortcutDraws_ = 0;
  // The frame being drawn: the target's pixel bounds and format when it is the frame texture
  // (kept copies are used only then), and the clip rectangle in force.
  std::optional<SDL_Rect> bounds_;
  Uint32 frameFormat_ = SDL_PIXELFORMAT_UNKNOWN;
  // A radial fill's fan, kept so that drawing one allocates nothing.
  std::vector<SDL_Vertex> fanVertices_;
  std::vector<int> fanIndices_;
  std::optional<SDL_Rect> clip_;
};

}  // namespace platform
