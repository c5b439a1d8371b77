/*
 * Registers the factory's component types by name, then two actions that open and close the
 * upgrade dialog through UiManager.
 */
#include "factory/FactoryContent.h"

#include "factory/Milk.h"
#include "factory/MilkCollision.h"
#include "factory/MilkFactoryManager.h"
#include "factory/SpeedUpTouch.h"
#include "factory/Sputtering.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UiManager.h"

void RegisterFactoryContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<MilkFactoryManager>("MilkFactoryManager");
  components.Register<Milk>("Milk");
  components.Register<MilkCollision>("MilkCollision");
  components.Register<Sputtering>("Sputtering");
  components.Register<SpeedUpTouch>("SpeedUpTouch");
  // The instance is looked up when the action runs, not here, so registration may come before a
  // UiManager exists; without one the action does nothing. The argument is ignored.
  actions.Register("UiManager.ShowFactoryUpgradeDialog", [](std::string_view) {
    if (UiManager::instance) UiManager::instance->ShowFactoryUpgradeDialog();
  });
  actions.Register("UiManager.HideFactoryUpgradeDialog", [](std::string_view) {
    if (UiManager::instance) UiManager::instance->HideFactoryUpgradeDialog();
  });
}
