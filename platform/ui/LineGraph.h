#pragma once
// A plain line through points over the node's rectangle, drawn as one thin solid bar a segment
// (a chart of samples, drawn by the renderer every display backend has). Points are fractions of
// the rectangle: x from its left (0) to its right (1), y from its bottom (0) to its top (1); a
// point with a coordinate that is not finite breaks the line there (a gap in the samples).
//
// Properties (scene content):
//   color      the line's colour (Graphic)
//   lineWidth  canvas units across the line; default 4

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace platform {

class LineGraph : public ComponentOf<LineGraph, Graphic> {
 public:
  LineGraph() { raycastTarget_ = false; }

  void SetPoints(std::vector<Vec2> points) { points_ = std::move(points); }
  const std::vector<Vec2>& Points() const { return points_; }
  float LineWidth() const { return lineWidth_; }
  void SetLineWidth(float width) { lineWidth_ = width; }

  void Draw(DrawContext& context) const override;
  void Load(PropertyReader& reader) override;

 private:
  std::vector<Vec2> points_;
  float lineWidth_ = 4;
};

}  // namespace platform
