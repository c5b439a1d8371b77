/*
 * Turns the process-wide screen size into a size for the scaler's node. The instance setters,
 * Awake and Update all end in Apply, which resizes the node through CanvasSizeFor. SetScreenSize
 * and Load only store values, which take effect at the next Apply.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

Vec2 screenSize = CanvasScaler::DefaultReferenceResolution;

}  // namespace

Vec2 CanvasScaler::ScreenSize() { return screenSize; }

void CanvasScaler::SetScreenSize(Vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) screenSize = pixels;
}

void CanvasScaler::SetReferenceResolution(Vec2 size) {
  if (size.x > 0 && size.y > 0) referenceResolution_ = size;
  Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  Apply();
}

Vec2 CanvasScaler::CanvasSizeFor(Vec2 screen) const {
  if (screen.x <= 0 || screen.y <= 0) return referenceResolution_;
  // Blending in log space keeps the result symmetric: a screen twice as wide and half as tall
  // as the reference gets scale 1 at match 0.5.
  float logWidth = std::log2(screen.x / referenceResolution_.x);
  float logHeight = std::log2(screen.y / referenceResolution_.y);
  // With a 1080 x 1920 reference, a 2160 x 1920 screen has logs 1 and 0: match 0 gives scale 2 and
  // a 1080 x 960 canvas, match 1 gives scale 1 and a 2160 x 1920 canvas.
  float scale = std::exp2(Lerp(logWidth, logHeight, match_));
  return screen / scale;
}

void CanvasScaler::Apply() {
  if (Node* node = GetNode()) node->SetSize(CanvasSizeFor(screenSize));
}

void CanvasScaler::Load(PropertyReader& reader) {
  Vec2 reference = referenceResolution_;
  reader.Read("referenceResolution", reference);
  // CanvasSizeFor divides by both sides, so a pair that is not positive is reported and the
  // previous one stays.
  if (reference.x > 0 && reference.y > 0) {
    referenceResolution_ = reference;
  } else {
    reader.Error("referenceResolution", "must be positive");
  }
  float match = match_;
  reader.Read("matchWidthOrHeight", match);
  match_ = std::clamp(match, 0.0f, 1.0f);
}

}  // namespace platform
