/*
 * Ties each interface component class to the string that scene content names it by, in a single
 * pass over a registry the caller owns; no state is kept here.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SortingGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

// The abstract bases Graphic, LayoutGroup and LinearLayoutGroup have no entry, since only concrete
// classes can be created. Each name is a literal independent of the class name, so renaming a
// class leaves content valid, while changing a literal does not.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Text>("Text");
  registry.Register<Image>("Image");
  registry.Register<RawImage>("RawImage");
  registry.Register<LineGraph>("LineGraph");
  registry.Register<Button>("Button");
  registry.Register<CanvasGroup>("CanvasGroup");
  registry.Register<Canvas>("Canvas");
  registry.Register<CanvasScaler>("CanvasScaler");
  registry.Register<ScrollView>("ScrollView");
  registry.Register<DialogKeys>("DialogKeys");
  registry.Register<GridLayoutGroup>("GridLayoutGroup");
  registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Register<SortingGroup>("SortingGroup");
  registry.Register<RectMask>("RectMask");
  // Same class under a second name, so a "Mask" also clips to the node's bounding box, not to a
  // sprite's shape.
  registry.Register<RectMask>("Mask");
}

}  // namespace platform
