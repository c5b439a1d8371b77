/*
 * Loads the two sorting settings of a canvas from scene content.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/PropertyReader.h"

namespace platform {

void Canvas::Load(PropertyReader& reader) {
  reader.Read("overrideSorting", overrideSorting_);
  reader.Read("sortingOrder", sortingOrder_);
}

}  // namespace platform
