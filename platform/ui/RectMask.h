#pragma once
// Clips everything below the node to the node's rectangle (the world-aligned box around it),
// for drawing and for pointer rays alike. Nested masks intersect. Scene content may name it
// "RectMask" or "Mask". No properties.

#include "platform/scene/Component.h"
#include "platform/ui/UiFamily.h"

namespace platform {

class RectMask : public ComponentOf<RectMask> {
 public:
  RectMask() { SetFamily(UiFamily::RectMask); }
};

}  // namespace platform
