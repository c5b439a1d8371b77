#pragma once
// What one frame draws, in back-to-front order: built from the scene by the scene renderer,
// consumed by a display backend. Everything is in world (canvas) units.

#include "platform/core/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class DrawKind { Sprite, Texture, Text, Solid };

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

enum class TextAlign { UpperLeft, Upper, UpperRight, Left, Center, Right, LowerLeft, Lower, LowerRight };

// A field added here that changes what shows must enter Fingerprint (platform/sdl/FrameDamage),
// or a changed item would keep its old pixels.
struct DrawItem {
  DrawKind kind = DrawKind::Solid;
  Affine transform;  // local → world
  Rect rect;         // in the item's local space
  Color color;       // tint, with every enclosing group alpha already applied

  // Sprite and Texture: an art name ("cow_01" for assets/art/cow_01.svg).
  std::string image;
  bool preserveAspect = false;
  // Sprite fill: the drawn fraction of the image.
  FillMethod fill = FillMethod::None;
  int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
  float fillAmount = 1;
  bool fillClockwise = true;
  // Sliced sprites keep this border (in art pixels at reference size) unscaled.
  float sliceBorder = 0;
  // Texture: the shown part of the texture in texture units; values beyond 0..1 repeat.
  Rect uv{0, 0, 1, 1};

  // Text: UTF-8 with rich-text tags <color=#RRGGBB> and <size=N> (when richText).
  std::string text;
  float fontSize = 32;
  TextAlign align = TextAlign::Center;
  bool richText = true;
  // Best fit: drawn on one line, shrunk from fontSize (never below minFontSize) until it fits
  // the rect; a text that does not fit even at minFontSize wraps at that size.
  bool bestFit = false;
  float minFontSize = 12;
  std::string languageCode = "en";  // picks the font

  // Effects on the drawn image: shine band position (−1 = none, else 0..1 across) and
  // dissolve amount (0 = whole, 1 = gone).
  float shine = -1;
  float dissolve = 0;

  // Clipping to a world-space axis-aligned rectangle (scroll view viewports).
  bool clipped = false;
  Rect clip;
};

struct DrawList {
  std::vector<DrawItem> items;
  Color clearColor{0.1f, 0.1f, 0.1f, 1};

  // Empties the list. The items' texts keep their storage for the next frame's items.
  void Clear() {
    if (items.empty()) return;
    std::swap(items, previous_);
    items.clear();
  }
  // A new item with default values at the end. Its texts take over the storage of the item at the
  // same place in the previous frame, which mostly draws the same thing: a steady frame then
  // builds its list without allocating.
  DrawItem& Add() {
    DrawItem& item = items.emplace_back();
    if (items.size() <= previous_.size()) {
      DrawItem& kept = previous_[items.size() - 1];
      item.image.swap(kept.image);
      item.text.swap(kept.text);
      item.image.clear();
      item.text.clear();
    }
    return item;
  }

 private:
  std::vector<DrawItem> previous_;
};

}  // namespace platform
