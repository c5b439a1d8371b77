#pragma once
// A drawing scope for interface elements. The outermost canvas of a subtree, and every nested
// canvas that overrides sorting, draws its elements at its sorting order; other nested canvases
// draw at the order of the canvas above them. Within one order, tree order decides.
//
// Properties:
//   overrideSorting  bool; default false
//   sortingOrder     int; default 0

#include "platform/scene/Component.h"
#include "platform/ui/UiFamily.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
 public:
  Canvas() { SetFamily(UiFamily::Canvas); }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void Load(PropertyReader& reader) override;

 private:
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
};

}  // namespace platform
