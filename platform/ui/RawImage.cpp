/*
 * Emits one draw item per call, as a solid when no texture is named, and loads its settings after
 * those of Graphic.
 */
#include "platform/ui/RawImage.h"

#include "platform/scene/PropertyReader.h"

namespace platform {

void RawImage::Draw(DrawContext& context) const {
  DrawItem& item = AddItem(context, texture_.empty() ? DrawKind::Solid : DrawKind::Texture);
  item.image = texture_;
  item.uv = uvRect_;
}

void RawImage::Load(PropertyReader& reader) {
  Graphic::Load(reader);
  reader.Read("texture", texture_);
  reader.Read("uvRect", uvRect_);
}

}  // namespace platform
