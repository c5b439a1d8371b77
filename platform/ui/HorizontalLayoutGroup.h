#pragma once
// Children side by side from left to right. Properties: those of LinearLayoutGroup.

#include "platform/ui/LayoutGroup.h"

namespace platform {

class HorizontalLayoutGroup : public ComponentOf<HorizontalLayoutGroup, LinearLayoutGroup> {
 protected:
  bool IsVertical() const override { return false; }
};

}  // namespace platform
