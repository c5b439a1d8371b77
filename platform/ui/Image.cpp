/*
 * Adds one draw item per image, starting from the base class's AddItem and filling in the sprite
 * and the fields its type needs. Load reads the base properties first, then its own.
 */
#include "platform/ui/Image.h"

#include "platform/scene/PropertyReader.h"

#include <algorithm>

namespace platform {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Draw(DrawContext& context) const {
  bool filled = type_ == ImageType::Filled;
  // An empty fill adds no item at all; a negative amount cannot occur, as the setter and Load both
  // clamp.
  if (filled && fillAmount_ <= 0) return;
  DrawItem& item = AddItem(context, sprite_.empty() ? DrawKind::Solid : DrawKind::Sprite);
  item.image = sprite_;
  item.preserveAspect = preserveAspect_;
  // Simple and Sliced images leave the item's fill fields as AddItem returned them, whatever fill
  // settings are stored.
  if (filled) {
    item.fill = fillMethod_;
    item.fillOrigin = fillOrigin_;
    item.fillAmount = fillAmount_;
    item.fillClockwise = fillClockwise_;
  }
  if (type_ == ImageType::Sliced) item.sliceBorder = sliceBorder_;
}

void Image::Load(PropertyReader& reader) {
  Graphic::Load(reader);
  reader.Read("sprite", sprite_);
  reader.ReadEnum("imageType", type_,
                  {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  reader.ReadEnum("fillMethod", fillMethod_,
                  {{"Horizontal", FillMethod::Horizontal},
                   {"Vertical", FillMethod::Vertical},
                   {"Radial360", FillMethod::Radial360}});
  reader.Read("fillOrigin", fillOrigin_);
  if (fillOrigin_ < 0 || fillOrigin_ > 3) {
    reader.Error("fillOrigin", "must be 0..3");
    fillOrigin_ = 0;
  }
  float amount = fillAmount_;
  reader.Read("fillAmount", amount);
  // An amount outside 0..1 is clamped silently, whereas a bad fillOrigin above is reported and
  // reset to 0.
  SetFillAmount(amount);
  reader.Read("fillClockwise", fillClockwise_);
  reader.Read("preserveAspect", preserveAspect_);
  reader.Read("sliceBorder", sliceBorder_);
}

}  // namespace platform
