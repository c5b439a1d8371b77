// How each kind of item is drawn: its pieces placed by their transforms, through kept copies and
// poses where they give the same pixels.

#include "platform/core/Log.h"
#include "platform/sdl/SdlColour.h"
#include "platform/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr float Degrees = 180.0f / 3.14159265358979f;
// Rotated solids up to this many pixels go through SDL_RenderGeometry; larger ones through a
// stretched white texture, since big untextured geometry is slow on the software renderer.
constexpr float GeometryAreaLimit = 256 * 256;
// Radial fills are fans of slices no wider than this many degrees.
constexpr float RadialStepDegrees = 7.5f;
// Tiles of a repeating texture drawn at most; further ones are left out (logged once).
constexpr int MaxTiles = 256;
// The shine band: its width as a fraction of the image, drawn as strips of rising then falling
// brightness.
constexpr float ShineWidth = 0.22f;
constexpr float ShineStrips[] = {0.2f, 0.5f, 0.8f, 0.5f, 0.2f};
constexpr float ShineStrength = 0.6f;

float AxisLength(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Pixels per local unit along the item's x and y axes.
Vec2 PixelScale(const Affine& toPixels) {
  return {AxisLength(toPixels.a, toPixels.b), AxisLength(toPixels.c, toPixels.d)};
}

void SetMods(SDL_Texture* texture, SDL_Color tint) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
}

// The largest rectangle of the art's aspect inside `rect`, centred.
Rect FitAspect(const Rect& rect, Vec2 natural) {
  if (natural.x <= 0 || natural.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float scale = std::min(rect.width / natural.x, rect.height / natural.y);
  Vec2 size = natural * scale;
  return {rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2, size.x, size.y};
}

}  // namespace

SDL_Texture* SdlPainter::White() {
  if (!white_) {
    white_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (white_) {
      Uint32 pixel = 0xFFFFFFFFu;
      SDL_UpdateTexture(white_.get(), nullptr, &pixel, 4);
      SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
    }
  }
  return white_.get();
}

SDL_Texture* SdlPainter::KeptCopy(const Source& from, const SDL_Rect& source, const SDL_FRect& target,
                                  Uint32 format) {
  if (!shortcuts_ || !from.scaled || !bounds_) return nullptr;
  // The software renderer places copies at the truncated target rectangle.
  const SDL_Rect drawn{int(target.x), int(target.y), int(target.w), int(target.h)};
  if (drawn.w <= 0 || drawn.h <= 0 || (drawn.w == source.w && drawn.h == source.h)) return nullptr;
  // A scaled copy that crosses the clip rectangle is stretched from a cropped source, which
  // samples differently; one reaching past the target is stretched whole and then cropped, as
  // a kept copy is.
  auto inside = [&](const SDL_Rect& area) {
    return drawn.x >= area.x && drawn.y >= area.y && drawn.x + drawn.w <= area.x + area.w &&
           drawn.y + drawn.h <= area.y + area.h;
  };
  const bool pastTarget = !inside(*bounds_);
  if (clip_ && !inside(*clip_) && !pastTarget) return nullptr;
  return from.scaled->Get(renderer_, from.texture, source, drawn.w, drawn.h, format);
}

void SdlPainter::Quad(const Source& from, const SDL_Rect& source, const Rect& piece, const Affine& toPixels) {
  SDL_Texture* texture = from.texture;
  if (!texture || source.w <= 0 || source.h <= 0 || piece.width <= 0 || piece.height <= 0) return;
  Vec2 scale = PixelScale(toPixels);
  Vec2 center = toPixels.Apply(piece.Center());
  float width = scale.x * piece.width, height = scale.y * piece.height;
  SDL_FRect target{center.x - width / 2, center.y - height / 2, width, height};
  // Pixels have y down, so an unflipped item maps local +y to the texture's up, (sin, -cos).
  float angle = std::atan2(toPixels.b, toPixels.a);
  bool flipped = toPixels.c * std::sin(angle) - toPixels.d * std::cos(angle) < 0;
  // Turned pieces are drawn at whole steps of angle, so that a kept pose gives their pixels.
  const float degrees = TurnedDegrees(angle * Degrees);
  if (!flipped && (degrees == 0 || std::fabs(toPixels.b) < 1e-4f * scale.x)) {
    // Every frame pixel is opaque, so blending a fully opaque image at full alpha writes just
    // its colours: a plain copy does the same for much less, fastest from the frame's format.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 alpha = 0;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureAlphaMod(texture, &alpha);
    const bool plainCopy = shortcuts_ && from.opaque && blend == SDL_BLENDMODE_BLEND && alpha == 255;
    SDL_Texture* copy =
        KeptCopy(from, source, target, plainCopy ? frameFormat_ : Uint32(SDL_PIXELFORMAT_UNKNOWN));
    SDL_Texture* drawn = copy ? copy : texture;
    if (plainCopy) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
    if (copy || plainCopy) ++shortcutDraws_;
    // The software renderer copies unscaled when the truncated size is the source's.
    Touch(target.x, target.y, target.x + target.w, target.y + target.h,
          copy || (int(target.w) == source.w && int(target.h) == source.h));
    Count(calls_.copies, SDL_RenderCopyF(renderer_, drawn, copy ? nullptr : &source, &target));
    if (plainCopy) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
    return;
  }
  const SDL_RendererFlip flip = flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  const float turnedWidth = std::fabs(std::cos(angle)) * width + std::fabs(std::sin(angle)) * height;
  const float turnedHeight = std::fabs(std::sin(angle)) * width + std::fabs(std::cos(angle)) * height;
  // The turned image's pixels; a pose's margin around them is transparent and changes nothing.
  auto touchTurned = [&](bool exact) {
    Touch(center.x - turnedWidth / 2 - 1, center.y - turnedHeight / 2 - 1, center.x + turnedWidth / 2 + 1,
          center.y + turnedHeight / 2 + 1, exact);
  };
  if (shortcuts_ && bounds_ && from.scaled) {
    const ScaledCopies::Pose pose =
        from.scaled->Turned(renderer_, texture, source, {width, height}, degrees, flip);
    if (pose.texture) {
      ++shortcutDraws_;
      // Placed as the renderer places a turned copy: from the truncated corner.
      const SDL_FRect at{float(int(target.x) + pose.offset.x), float(int(target.y) + pose.offset.y),
                         float(pose.width), float(pose.height)};
      touchTurned(true);
      Count(calls_.copies, SDL_RenderCopyF(renderer_, pose.texture, nullptr, &at));
      return;
    }
  }
  touchTurned(false);
  Count(calls_.turned, SDL_RenderCopyExF(renderer_, texture, &source, &target, degrees, nullptr, flip));
}

void SdlPainter::Part(const ArtTexture& art, const Rect& whole, const Rect& window, const Affine& toPixels) {
  // Rounds the window to whole texture pixels and shows exactly those, so the image never
  // stretches as the window moves.
  int x0 = int(std::lround(std::clamp(window.x, 0.0f, 1.0f) * art.width));
  int x1 = int(std::lround(std::clamp(window.x + window.width, 0.0f, 1.0f) * art.width));
  int y0 = int(std::lround((1 - std::clamp(window.y + window.height, 0.0f, 1.0f)) * art.height));
  int y1 = int(std::lround((1 - std::clamp(window.y, 0.0f, 1.0f)) * art.height));
  if (x1 <= x0 || y1 <= y0) return;
  Rect piece{whole.x + whole.width * x0 / art.width, whole.y + whole.height * (art.height - y1) / art.height,
             whole.width * (x1 - x0) / art.width, whole.height * (y1 - y0) / art.height};
  Quad(From(art), {x0, y0, x1 - x0, y1 - y0}, piece, toPixels);
}

void SdlPainter::DrawSolid(const DrawItem& item, const Affine& toPixels) {
  SDL_Color c = ToSdl(item.color);
  c.a = Channel(item.color.a * (1 - item.dissolve));
  const Rect& r = item.rect;
  Vec2 corners[4] = {toPixels.Apply(r.Min()), toPixels.Apply({r.x + r.width, r.y}), toPixels.Apply(r.Max()),
                     toPixels.Apply({r.x, r.y + r.height})};
  bool axisAligned = std::fabs(toPixels.b) < 1e-4f && std::fabs(toPixels.c) < 1e-4f;
  if (axisAligned) {
    float x0 = std::min(corners[0].x, corners[2].x), y0 = std::min(corners[0].y, corners[2].y);
    SDL_FRect rect{x0, y0, std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
    // An opaque fill blended over the opaque frame writes just its colour, as a plain fill does.
    const bool plainFill = shortcuts_ && c.a == 255;
    if (plainFill) ++shortcutDraws_;
    Touch(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, true);
    SDL_SetRenderDrawBlendMode(renderer_, plainFill ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    Count(calls_.fills, SDL_RenderFillRectF(renderer_, &rect));
    return;
  }
  Vec2 scale = PixelScale(toPixels);
  if (scale.x * r.width * scale.y * r.height <= GeometryAreaLimit) {
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    const Rect around = BoundingBox(r, toPixels);
    Touch(around.x, around.y, around.x + around.width, around.y + around.height, false);
    Count(calls_.geometry, SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6));
    return;
  }
  SDL_Texture* white = White();
  if (!white) return;
  SetMods(white, c);
  Quad({white}, {0, 0, 1, 1}, r, toPixels);
}

void SdlPainter::DrawSprite(const DrawItem& item, const Affine& toPixels) {
  Vec2 scale = PixelScale(toPixels);
  Vec2 natural = art_.NaturalSize(item.image);
  Rect rect = item.preserveAspect ? FitAspect(item.rect, natural) : item.rect;
  bool sliced = item.sliceBorder > 0 && natural.x > 0 && item.fill == FillMethod::None;
  // A sliced sprite keeps its borders at art size, so it is rasterised at its own size.
  Vec2 pixels = sliced ? Vec2{natural.x * scale.x, natural.y * scale.y}
                       : Vec2{rect.width * scale.x, rect.height * scale.y};
  ArtTexture art = art_.Get(item.image, pixels);
  if (!art.texture) return;
  float alpha = item.color.a * (1 - item.dissolve);
  SDL_Color tint = ToSdl({item.color.r, item.color.g, item.color.b, alpha});
  if (art.placeholder) tint = {255, 255, 255, Channel(alpha)};
  SetMods(art.texture, tint);
  if (art.placeholder) {
    Quad(From(art), {0, 0, art.width, art.height}, rect, toPixels);
    return;
  }
  float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
  switch (item.fill) {
    case FillMethod::Horizontal:
      Part(art, rect, item.fillOrigin == 1 ? Rect{1 - amount, 0, amount, 1} : Rect{0, 0, amount, 1},
           toPixels);
      break;
    case FillMethod::Vertical:
      Part(art, rect, item.fillOrigin == 1 ? Rect{0, 1 - amount, 1, amount} : Rect{0, 0, 1, amount},
           toPixels);
      break;
    case FillMethod::Radial360:
      DrawRadial(item, art, rect, toPixels, tint);
      break;
    case FillMethod::None:
      if (sliced) {
        DrawSliced(item, art, rect, toPixels);
      } else {
        Quad(From(art), {0, 0, art.width, art.height}, rect, toPixels);
      }
      break;
  }
  if (item.shine >= 0) DrawShine(item, art, rect, toPixels, alpha);
}

void SdlPainter::DrawSliced(const DrawItem& item, const ArtTexture& art, const Rect& rect,
                            const Affine& toPixels) {
  // Borders in local units equal art pixels; a rect too small for them shrinks them alike on
  // both axes, so rounded corners stay round instead of squashing into points.
  float fit = std::min({1.0f, rect.width / std::max(2 * item.sliceBorder, 1e-3f),
                        rect.height / std::max(2 * item.sliceBorder, 1e-3f)});
  float bx = item.sliceBorder * fit, by = item.sliceBorder * fit;
  int sx = std::min(int(std::lround(item.sliceBorder * art.width / art.natural.x)), art.width / 2);
  int sy = std::min(int(std::lround(item.sliceBorder * art.height / art.natural.y)), art.height / 2);
  const float columns[4] = {rect.x, rect.x + bx, rect.x + rect.width - bx, rect.x + rect.width};
  const int sourceColumns[4] = {0, sx, art.width - sx, art.width};
  // Rows bottom to top locally; texture rows run top to bottom.
  const float rows[4] = {rect.y, rect.y + by, rect.y + rect.height - by, rect.y + rect.height};
  const int sourceRows[4] = {art.height, art.height - sy, sy, 0};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      SDL_Rect source{sourceColumns[i], sourceRows[j + 1], sourceColumns[i + 1] - sourceColumns[i],
                      sourceRows[j] - sourceRows[j + 1]};
      Rect piece{columns[i], rows[j], columns[i + 1] - columns[i], rows[j + 1] - rows[j]};
      Quad(From(art), source, piece, toPixels);
    }
  }
}

void SdlPainter::DrawRadial(const DrawItem& item, const ArtTexture& art, const Rect& rect,
                            const Affine& toPixels, SDL_Color tint) {
  float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (amount >= 1) {
    Quad(From(art), {0, 0, art.width, art.height}, rect, toPixels);
    return;
  }
  static constexpr float StartDegrees[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = StartDegrees[std::clamp(item.fillOrigin, 0, 3)];
  float direction = item.fillClockwise ? -1.0f : 1.0f;
  float sweep = amount * 360;
  Vec2 center = rect.Center();
  std::vector<SDL_Vertex>& vertices = fanVertices_;
  vertices.clear();
  auto add = [&](Vec2 unit) {  // unit: point of the square [-1, 1]²
    Vec2 local{center.x + unit.x * rect.width / 2, center.y + unit.y * rect.height / 2};
    Vec2 p = toPixels.Apply(local);
    vertices.push_back({{p.x, p.y}, tint, {(unit.x + 1) / 2, (1 - unit.y) / 2}});
  };
  add({0, 0});
  // Rays from the centre meet the square's edge; the corners fall on multiples of the step.
  for (float swept = 0;; swept += RadialStepDegrees) {
    float a = (start + direction * std::min(swept, sweep)) / Degrees;
    Vec2 ray{std::cos(a), std::sin(a)};
    add(ray / std::max(std::fabs(ray.x), std::fabs(ray.y)));
    if (swept >= sweep) break;
  }
  std::vector<int>& indices = fanIndices_;
  indices.clear();
  for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  // Geometry takes its tint from the vertices.
  SetMods(art.texture, {255, 255, 255, 255});
  const Rect around = BoundingBox(rect, toPixels);
  Touch(around.x, around.y, around.x + around.width, around.y + around.height, false);
  Count(calls_.geometry, SDL_RenderGeometry(renderer_, art.texture, vertices.data(), int(vertices.size()),
                                            indices.data(), int(indices.size())));
}

void SdlPainter::DrawShine(const DrawItem& item, const ArtTexture& art, const Rect& rect,
                           const Affine& toPixels, float alpha) {
  // The image drawn again additively through a narrow moving window: the light stays within
  // the image's own shape.
  SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_ADD);
  constexpr int strips = int(std::size(ShineStrips));
  float stripWidth = ShineWidth / strips;
  float left = std::clamp(item.shine, 0.0f, 1.0f) * (1 + ShineWidth) - ShineWidth;
  for (int i = 0; i < strips; ++i) {
    SetMods(art.texture, {255, 255, 255, Channel(alpha * ShineStrength * ShineStrips[i])});
    float x0 = std::max(left + i * stripWidth, 0.0f), x1 = std::min(left + (i + 1) * stripWidth, 1.0f);
    if (x1 > x0) Part(art, rect, {x0, 0, x1 - x0, 1}, toPixels);
  }
  SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_BLEND);
}

void SdlPainter::DrawTiles(const DrawItem& item, const Affine& toPixels) {
  const Rect& r = item.rect;
  float uw = std::fabs(item.uv.width), vh = std::fabs(item.uv.height);
  if (uw <= 0 || vh <= 0 || r.width <= 0 || r.height <= 0) return;
  Vec2 scale = PixelScale(toPixels);
  ArtTexture art = art_.Get(item.image, {r.width * scale.x / uw, r.height * scale.y / vh});
  if (!art.texture) return;
  float alpha = item.color.a * (1 - item.dissolve);
  SetMods(art.texture, art.placeholder ? SDL_Color{255, 255, 255, Channel(alpha)}
                                       : ToSdl({item.color.r, item.color.g, item.color.b, alpha}));
  float u0 = item.uv.x, v0 = item.uv.y;
  int i0 = int(std::floor(u0)), i1 = int(std::ceil(u0 + uw)), j0 = int(std::floor(v0)),
      j1 = int(std::ceil(v0 + vh));
  if ((i1 - i0) * (j1 - j0) > MaxTiles) {
    LogOnce(LogLevel::Warning, "art-tiles\n" + item.image,
            fmt::format("art: texture '{}' repeats {}x{} times; only {} tiles are drawn", item.image, i1 - i0,
                        j1 - j0, MaxTiles));
  }
  int drawn = 0;
  for (int j = j0; j < j1; ++j) {
    for (int i = i0; i < i1 && drawn < MaxTiles; ++i, ++drawn) {
      // The whole tile in local units, and the share of it inside the uv window.
      Rect tile{r.x + (i - u0) / uw * r.width, r.y + (j - v0) / vh * r.height, r.width / uw, r.height / vh};
      float s0 = std::max(u0, float(i)), s1 = std::min(u0 + uw, float(i + 1));
      float t0 = std::max(v0, float(j)), t1 = std::min(v0 + vh, float(j + 1));
      if (s1 > s0 && t1 > t0) Part(art, tile, {s0 - i, t0 - j, s1 - s0, t1 - t0}, toPixels);
    }
  }
}

SdlPainter::PlacedText SdlPainter::PlaceText(const DrawItem& item, const Affine& toPixels) {
  Vec2 scale = PixelScale(toPixels);
  TextRequest request;
  request.text = item.text;
  request.fontSize = item.fontSize;
  request.wrapWidth = item.rect.width;
  request.align = item.align;
  request.richText = item.richText;
  request.languageCode = item.languageCode;
  request.color = item.color;
  request.pixelsPerUnit = std::sqrt(scale.x * scale.y);
  if (request.pixelsPerUnit <= 0 || item.fontSize <= 0) return {};
  if (item.bestFit) {
    TextFit fit = text_.Fit(request, item.rect.width, item.minFontSize);
    request.fontSize = fit.fontSize;
    if (fit.oneLine) request.wrapWidth = 0;
  }
  TextTexture text = text_.Get(request);
  if (!text.texture) return {};
  const Rect& r = item.rect;
  float x = r.x + (r.width - text.size.x) / 2, y = r.y + (r.height - text.size.y) / 2;
  switch (item.align) {
    case TextAlign::UpperLeft:
    case TextAlign::Left:
    case TextAlign::LowerLeft:
      x = r.x;
      break;
    case TextAlign::UpperRight:
    case TextAlign::Right:
    case TextAlign::LowerRight:
      x = r.x + r.width - text.size.x;
      break;
    default:
      break;
  }
  switch (item.align) {
    case TextAlign::UpperLeft:
    case TextAlign::Upper:
    case TextAlign::UpperRight:
      y = r.y + r.height - text.size.y;
      break;
    case TextAlign::LowerLeft:
    case TextAlign::Lower:
    case TextAlign::LowerRight:
      y = r.y;
      break;
    default:
      break;
  }
  return {text, {x, y, text.size.x, text.size.y}};
}

void SdlPainter::DrawText(const DrawItem& item, const Affine& toPixels) {
  const PlacedText placed = PlaceText(item, toPixels);
  const TextTexture& text = placed.text;
  if (!text.texture) return;
  SetMods(text.texture, {255, 255, 255, Channel(item.color.a * (1 - item.dissolve))});
  Quad({text.texture, text.scaled}, {0, 0, text.width, text.height}, placed.piece, toPixels);
}

}  // namespace platform
