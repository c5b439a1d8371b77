/*
 * Makes the milk factory usable from scene content: five component types are registered under
 * string names, and the two upgrade dialog operations become callable on the manager by name.
 * Scene data refers to these strings, so changing one here breaks content that still uses the old
 * spelling.
 */
#include "factory/FactoryContent.h"

#include "core/ManagerActions.h"
#include "factory/Milk.h"
#include "factory/MilkCollision.h"
#include "factory/MilkFactoryManager.h"
#include "factory/SpeedUpTouch.h"
#include "factory/Sputtering.h"
#include "platform/scene/ComponentRegistry.h"

#include <string_view>

void RegisterFactoryContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<MilkFactoryManager>("MilkFactoryManager");
  components.Register<Milk>("Milk");
  components.Register<MilkCollision>("MilkCollision");
  components.Register<Sputtering>("Sputtering");
  components.Register<SpeedUpTouch>("SpeedUpTouch");
  constexpr std::string_view factory = "MilkFactoryManager";
  RegisterManagerAction(actions, factory, "ShowFactoryUpgradeDialog",
                        &MilkFactoryManager::ShowFactoryUpgradeDialog);
  RegisterManagerAction(actions, factory, "HideFactoryUpgradeDialog",
                        &MilkFactoryManager::HideFactoryUpgradeDialog);
}
