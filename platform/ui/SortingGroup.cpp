/*
 * Loads the group's one setting, its integer draw order.
 */
#include "platform/ui/SortingGroup.h"

#include "platform/scene/PropertyReader.h"

namespace platform {

void SortingGroup::Load(PropertyReader& reader) { reader.Read("sortingOrder", sortingOrder_); }

}  // namespace platform
