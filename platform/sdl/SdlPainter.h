#pragma once
// Draws one frame's items into the current render target of the SDL display, whose pixels
// cover exactly the canvas (the letterbox is the display's). Each item is placed by its affine
// transform composed with the canvas → pixel map; rotated and flipped items go through
// SDL_RenderCopyEx, radial fills through textured SDL_RenderGeometry fans.

#include "platform/render/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlArt.h"
#include "platform/sdl/SdlText.h"

namespace platform {

class SdlPainter {
 public:
  SdlPainter(SDL_Renderer* renderer, ArtCache& art, TextCache& text) : renderer_(renderer), art_(art), text_(text) {}

  // Draws the items back to front; clipping is reset before and after.
  void Draw(const DrawList& frame, const Letterbox& box);
  // Forgets the textures it made (after the renderer lost them).
  void ClearTextures() { white_.reset(); }

 private:
  // One textured piece: `piece` (local units) shows `source` (texture pixels).
  void Quad(SDL_Texture* texture, const SDL_Rect& source, const Rect& piece, const Affine& toPixels);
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
};

}  // namespace platform
