#pragma once
// Children stacked from top to bottom. Properties: those of LinearLayoutGroup.

#include "platform/ui/LayoutGroup.h"

namespace platform {

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup, LinearLayoutGroup> {
 protected:
  bool IsVertical() const override { return true; }
};

}  // namespace platform
