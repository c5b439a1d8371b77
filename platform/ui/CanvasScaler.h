#pragma once
// Sizes its node (the root canvas) from the screen so the interface keeps its reference layout:
// the canvas scale is the geometric blend of width ratio and height ratio by `match` (0 = fit
// the reference width, 1 = fit the reference height), and the canvas size is the screen size
// divided by that scale. On a 9:16 screen the canvas is exactly the reference resolution.
//
// The screen size is process-wide: the engine sets it from the display's canvas size before
// every frame (headless runs keep the reference size). Scalers apply it when they wake, when
// their settings change and every frame in Update, so layout in LateUpdate sees the new size.
//
// Properties:
//   referenceResolution  [width, height]; default [1080, 1920]
//   matchWidthOrHeight   0..1; default 0

#include "platform/scene/Component.h"

namespace platform {

class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  static constexpr Vec2 DefaultReferenceResolution{1080, 1920};

  static Vec2 ScreenSize();
  // Non-positive sizes are ignored (a minimised window).
  static void SetScreenSize(Vec2 pixels);

  Vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 size);
  float MatchWidthOrHeight() const { return match_; }
  // Clamped to 0..1; resizes the canvas at once.
  void SetMatchWidthOrHeight(float match);

  // The canvas size for a screen of `screen` pixels.
  Vec2 CanvasSizeFor(Vec2 screen) const;
  // Gives the node the canvas size for the current screen.
  void Apply();

  void Awake() override { Apply(); }
  void Update() override { Apply(); }
  void Load(PropertyReader& reader) override;

 private:
  Vec2 referenceResolution_ = DefaultReferenceResolution;
  float match_ = 0;
};

}  // namespace platform
