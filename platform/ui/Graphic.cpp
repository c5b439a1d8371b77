#include "platform/ui/Graphic.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"

namespace platform {

bool Graphic::Raycast(Vec2 worldPoint) const {
  const Node* node = GetNode();
  if (!node) return false;
  Affine toWorld = node->LocalToWorld();
  // A node scaled to nothing (a dialog before its entrance) covers no point; its inverse
  // would map every point onto its origin.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  return node->LocalRect().Contains(toWorld.Inverse().Apply(worldPoint));
}

void Graphic::Load(PropertyReader& reader) {
  reader.Read("color", color_);
  reader.Read("raycastTarget", raycastTarget_);
  if (reader.Has("sortingOrder")) {
    reader.Read("sortingOrder", sortingOrder_);
    hasSortingOrder_ = true;
  }
}

DrawItem& Graphic::AddItem(DrawContext& context, DrawKind kind) const {
  DrawItem& item = context.list.Add();
  item.kind = kind;
  item.transform = context.transform;
  item.rect = GetNode()->LocalRect();
  item.color = Multiply(color_, stateTint_);
  item.color.a *= context.alpha;
  item.shine = shine_;
  item.dissolve = dissolve_;
  item.clipped = context.clipped;
  item.clip = context.clip;
  return item;
}

}  // namespace platform
