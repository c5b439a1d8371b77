#pragma once
// Where the fixed 9:16 canvas sits in a window of any shape: the largest centred rectangle of the
// canvas' aspect, with bars on the two free sides. Canvas units have their origin at the centre
// of the canvas and y up; pixels have their origin at the window's top-left corner and y down.

#include "platform/core/Math.h"

#include <algorithm>

namespace platform {

struct Letterbox {
  Vec2 canvas{1080, 1920};  // canvas units shown
  float left = 0, top = 0;  // pixel position of the canvas' top-left corner
  float scale = 1;          // pixels per canvas unit
  int width = 0, height = 0;  // canvas area in whole pixels (at least 1 each)

  // Fits `canvasSize` into a `pixelWidth` × `pixelHeight` output.
  static Letterbox Fit(Vec2 canvasSize, int pixelWidth, int pixelHeight) {
    Letterbox box;
    box.canvas = canvasSize;
    pixelWidth = std::max(pixelWidth, 1);
    pixelHeight = std::max(pixelHeight, 1);
    box.scale = std::min(pixelWidth / canvasSize.x, pixelHeight / canvasSize.y);
    box.width = std::clamp(int(canvasSize.x * box.scale + 0.5f), 1, pixelWidth);
    box.height = std::clamp(int(canvasSize.y * box.scale + 0.5f), 1, pixelHeight);
    box.left = float((pixelWidth - box.width) / 2);
    box.top = float((pixelHeight - box.height) / 2);
    return box;
  }

  // Canvas point → pixel relative to the canvas area's top-left corner (the frame texture).
  constexpr Vec2 ToFrame(Vec2 p) const { return {(p.x + canvas.x / 2) * scale, (canvas.y / 2 - p.y) * scale}; }
  // Canvas → frame pixels as an affine map (y flips).
  constexpr Affine FrameTransform() const { return {scale, 0, 0, -scale, canvas.x / 2 * scale, canvas.y / 2 * scale}; }
  // Output pixel (window, including the bars) → canvas point; points on the bars map outside
  // the canvas.
  constexpr Vec2 ToCanvas(float pixelX, float pixelY) const {
    return {(pixelX - left) / scale - canvas.x / 2, canvas.y / 2 - (pixelY - top) / scale};
  }
};

}  // namespace platform
