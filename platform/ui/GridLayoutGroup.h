#pragma once
// Children in a grid of equal cells, filled row by row from the upper-left corner.
//
// Properties (besides those of LayoutGroup):
//   cellSize         [width, height]; default [100, 100]
//   spacing          [x, y] between cells; default [0, 0]
//   constraint       "Flexible" (as many columns as fit) | "FixedColumnCount"; default Flexible
//   constraintCount  columns when FixedColumnCount, at least 1; default 2

#include "platform/ui/LayoutGroup.h"

namespace platform {

enum class GridConstraint { Flexible, FixedColumnCount };

class GridLayoutGroup : public ComponentOf<GridLayoutGroup, LayoutGroup> {
 public:
  Vec2 CellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size) { cellSize_ = size, Changed(); }
  Vec2 Spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing) { spacing_ = spacing, Changed(); }
  GridConstraint Constraint() const { return constraint_; }
  void SetConstraint(GridConstraint constraint) { constraint_ = constraint, Changed(); }
  int ConstraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count, Changed(); }

  // Columns used for `childCount` children at the node's current width.
  int ColumnCount(int childCount) const;

  Vec2 PreferredSize() const override;
  void Arrange() override;
  void Load(PropertyReader& reader) override;

 private:
  Vec2 cellSize_{100, 100};
  Vec2 spacing_{};
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace platform
