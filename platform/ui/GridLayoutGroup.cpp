/*
 * Arranges active children in equal cells, row by row. Both the size request and the placement
 * take their row count from ColumnCount, which depends on the node's current width when the
 * constraint is Flexible. Setters and Load change the inputs, and the base class decides when
 * PreferredSize and Arrange run.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"

#include <algorithm>
#include <cmath>

namespace platform {

int GridLayoutGroup::ColumnCount(int childCount) const {
  if (constraint_ == GridConstraint::FixedColumnCount) return constraintCount_;
  Padding p = GetPadding();
  // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing. An inner
  // width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
  float width = GetNode()->Size().x - p.left - p.right;
  float step = cellSize_.x + spacing_.x;
  // The small allowance keeps an exact fit from losing a column to rounding.
  int fit = step > 0 ? int(std::floor((width + spacing_.x + 0.001f) / step)) : childCount;
  // At least one column, even when the node is narrower than a cell, as callers divide by the
  // result.
  return std::max(1, fit);
}

Vec2 GridLayoutGroup::PreferredSize() const {
  const std::vector<Node*>& children = ActiveChildren();
  int n = int(children.size());
  // Flexible asks for the width of all children in a single row, while rows are counted at the
  // current width.
  int columns = constraint_ == GridConstraint::FixedColumnCount ? constraintCount_ : std::max(1, n);
  // Rounds up: 5 children in 3 columns give (5 + 2) / 3 = 2 rows.
  int rows = n == 0 ? 0 : (n + ColumnCount(n) - 1) / ColumnCount(n);
  auto extent = [](int count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0.0f; };
  Padding p = GetPadding();
  return {p.left + p.right + extent(columns, cellSize_.x, spacing_.x),
          p.top + p.bottom + extent(rows, cellSize_.y, spacing_.y)};
}

void GridLayoutGroup::Arrange() {
  const std::vector<Node*>& children = ActiveChildren();
  int n = int(children.size());
  if (n == 0) return;
  // Capped at the child count so that alignment uses the cells really filled: 2 children with 3
  // fixed columns are centred as a pair.
  int columns = std::min(ColumnCount(n), n);
  int rows = (n + columns - 1) / columns;
  float requiredX = columns * cellSize_.x + (columns - 1) * spacing_.x;
  float requiredY = rows * cellSize_.y + (rows - 1) * spacing_.y;
  float startX = StartOffset(0, requiredX), startY = StartOffset(1, requiredY);
  for (int i = 0; i < n; ++i) {
    int column = i % columns, row = i / columns;
    PlaceChild(*children[i],
               {startX + column * (cellSize_.x + spacing_.x), startY + row * (cellSize_.y + spacing_.y)}, cellSize_);
  }
}

void GridLayoutGroup::Load(PropertyReader& reader) {
  LayoutGroup::Load(reader);
  reader.Read("cellSize", cellSize_);
  reader.Read("spacing", spacing_);
  reader.ReadEnum("constraint", constraint_,
                  {{"Flexible", GridConstraint::Flexible}, {"FixedColumnCount", GridConstraint::FixedColumnCount}});
  int count = constraintCount_;
  reader.Read("constraintCount", count);
  if (count < 1) reader.Error("constraintCount", "must be at least 1");
  // The setter raises a count below 1 to 1 after the error is reported, and marks the layout as
  // changed.
  SetConstraintCount(count);
}

}  // namespace platform
