#pragma once
// Base of every interface element that draws: a tint colour, whether it catches pointer rays,
// and an optional own sorting order. The scene renderer calls Draw once per frame for each
// active, enabled graphic; the event system asks Raycast for those that are raycast targets.
//
// Properties (scene content):
//   color          tint, "#RRGGBB[AA]" or [r, g, b, a]; default white
//   raycastTarget  bool, catches pointer rays; default true (Text: false)
//   sortingOrder   int, draws this element at that order instead of its canvas' or group's

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiFamily.h"

#include <string_view>
#include <vector>

namespace platform {

// What a graphic needs to add its items to the frame.
struct DrawContext {
  DrawList& list;
  Affine transform;          // the node's local → world
  float alpha = 1;           // product of the enclosing group alphas
  bool clipped = false;      // clip is a world rectangle every item must stay within
  Rect clip;
  std::string_view languageCode = "en";
};

// Channel-wise product (tints combine this way).
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // Own draw order for world renderers; without it the element draws at its scope's order.
  bool HasSortingOrder() const { return hasSortingOrder_; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order, hasSortingOrder_ = true; }
  void ClearSortingOrder() { hasSortingOrder_ = false; }

  // Extra tint for the state of a control (pressed, disabled), multiplied over the colour.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

  // Effects drawn over the image: shine band position (−1 none, else 0..1 across) and
  // dissolve amount (0 whole .. 1 gone). Set by the effect components every frame they run.
  void SetShine(float position) { shine_ = position; }
  void SetDissolve(float amount) { dissolve_ = amount; }

  // Adds this element's items to the frame.
  virtual void Draw(DrawContext& context) const = 0;
  // True when the world point falls inside the element's rectangle.
  virtual bool Raycast(Vec2 worldPoint) const;

  void Load(PropertyReader& reader) override;

 protected:
  Graphic() { SetFamily(UiFamily::Graphic); }
  Graphic(const Graphic&) = default;

  // A new item of the context's list over the node's rectangle, with the transform, tint,
  // effects and clip filled in.
  DrawItem& AddItem(DrawContext& context, DrawKind kind) const;

  bool raycastTarget_ = true;

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
  bool hasSortingOrder_ = false;
  int sortingOrder_ = 0;
  float shine_ = -1;
  float dissolve_ = 0;
};

}  // namespace platform
