#include "ui/UiContent.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/UiManager.h"

void RegisterUiContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<UiManager>("UiManager");
}
