/*
 * Sets the CanvasScaler's match value from the screen's aspect ratio, once in Awake and again when
 * Update sees a size other than the last one fitted.
 */
#include "ui/Adaptive.h"

#include "platform/core/Log.h"
#include "platform/ui/CanvasScaler.h"

void Adaptive::Awake() {
  uiCanvas = GetComponent<platform::CanvasScaler>();
  UiAdaptive();
}

void Adaptive::Update() {
  if (uiCanvas && platform::CanvasScaler::ScreenSize() != fittedScreen_) UiAdaptive();
}

float Adaptive::MatchFor(platform::Vec2 screen) {
  // Avoids dividing by a zero height; such a screen counts as wide.
  if (screen.y <= 0) return 1;
  return screen.x / screen.y < NarrowestMatchedHeight ? 0.0f : 1.0f;
}

void Adaptive::UiAdaptive() {
  if (!uiCanvas) {
    platform::LogWarning("Adaptive on {}: no CanvasScaler on the node; the layout keeps its match",
                         GetNode()->Path());
    return;
  }
  fittedScreen_ = platform::CanvasScaler::ScreenSize();
  uiCanvas->SetMatchWidthOrHeight(MatchFor(fittedScreen_));
}
