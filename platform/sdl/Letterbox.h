#pragma once
// Where the canvas sits in a window of any shape: the largest centred rectangle of the canvas'
// aspect, with bars on the two free sides. Canvas units have their origin at the centre of the
// canvas and y up; pixels have their origin at the window's top-left corner and y down.

#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

struct Letterbox {
  // The interface is laid out for portrait screens from 9:21 (tall phones) to 3:4 (tablets);
  // windows beyond either shape show the nearest one with bars.
  static constexpr float TallestAspect = 9.0f / 21.0f;
  static constexpr float WidestAspect = 3.0f / 4.0f;

  // The canvas for a window of `pixelWidth` × `pixelHeight`: its shape within the limits above,
  // 1080 units wide up to 9:16 and 1920 units high beyond (the interface's reference sizes).
  static Vec2 CanvasShapeFor(int pixelWidth, int pixelHeight) {
    const float aspect = std::clamp(float(std::max(pixelWidth, 1)) / float(std::max(pixelHeight, 1)), TallestAspect,
                                    WidestAspect);
    if (aspect <= 9.0f / 16.0f) return {1080, std::round(1080 / aspect)};
    return {std::round(1920 * aspect), 1920};
  }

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
