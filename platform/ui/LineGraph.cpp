#include "platform/ui/LineGraph.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"

#include <cmath>

namespace platform {

namespace {

bool Finite(Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void LineGraph::Draw(DrawContext& context) const {
  const Rect area = GetNode()->LocalRect();
  auto toLocal = [&area](Vec2 p) { return Vec2{area.x + p.x * area.width, area.y + p.y * area.height}; };
  const float half = lineWidth_ / 2;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (!Finite(points_[i])) continue;
    const bool joinedBefore = i > 0 && Finite(points_[i - 1]);
    const bool joinedAfter = i + 1 < points_.size() && Finite(points_[i + 1]);
    if (!joinedBefore && !joinedAfter) {
      // A point with no neighbour (one sample between gaps) shows as a square dot.
      const Vec2 at = toLocal(points_[i]);
      AddItem(context, DrawKind::Solid).rect = {at.x - lineWidth_, at.y - lineWidth_, 2 * lineWidth_,
                                                2 * lineWidth_};
    }
    if (!joinedBefore) continue;
    const Vec2 from = toLocal(points_[i - 1]), to = toLocal(points_[i]);
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) continue;
    DrawItem& item = AddItem(context, DrawKind::Solid);
    // The bar runs along its local x axis from `from`, half a width each side; it reaches half a
    // width past both ends so that joined segments leave no notch at a bend.
    item.transform =
        context.transform * Affine{dx / length, dy / length, -dy / length, dx / length, from.x, from.y};
    item.rect = {-half, -half, length + lineWidth_, lineWidth_};
  }
}

void LineGraph::Load(PropertyReader& reader) {
  Graphic::Load(reader);
  reader.Read("lineWidth", lineWidth_);
  if (!(lineWidth_ > 0)) {
    reader.Error("lineWidth", "must be above 0");
    lineWidth_ = 4;
  }
}

}  // namespace platform
