#pragma once
// A sprite drawn over the node's rectangle, tinted; optionally sliced (borders kept) or filled
// (only a fraction drawn: progress bars, radial timers). With no sprite name it draws a solid
// rectangle of its colour (dim backgrounds). A name with no art behind it is drawn by name
// anyway: the display backend reports and substitutes missing art.
//
// Properties (besides those of Graphic):
//   sprite          art name ("cow_01" for assets/art/cow_01.svg)
//   imageType       "Simple" | "Sliced" | "Filled"; default Simple ("type" names the component)
//   fillMethod      "Horizontal" | "Vertical" | "Radial360"; default Horizontal
//   fillOrigin      int: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial 0 bottom, 1 right, 2 top, 3 left
//   fillAmount      0..1; default 1
//   fillClockwise   bool; default true
//   preserveAspect  bool; default false
//   sliceBorder     border kept unscaled by Sliced, in art pixels at reference size

#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

enum class ImageType { Simple, Sliced, Filled };

class Image : public ComponentOf<Image, Graphic> {
 public:
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  float SliceBorder() const { return sliceBorder_; }
  void SetSliceBorder(float border) { sliceBorder_ = border; }

  void Draw(DrawContext& context) const override;
  void Load(PropertyReader& reader) override;

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float sliceBorder_ = 0;
};

}  // namespace platform
