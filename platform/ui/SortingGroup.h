#pragma once
// Draw order for a subtree of world objects (a cow and its parts): everything below is drawn at
// this order, in tree order among itself, whatever canvas encloses it.
//
// Properties:
//   sortingOrder  int; default 0

#include "platform/scene/Component.h"
#include "platform/ui/UiFamily.h"

namespace platform {

class SortingGroup : public ComponentOf<SortingGroup> {
 public:
  SortingGroup() { SetFamily(UiFamily::SortingGroup); }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void Load(PropertyReader& reader) override;

 private:
  int sortingOrder_ = 0;
};

}  // namespace platform
