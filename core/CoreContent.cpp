#include "core/CoreContent.h"

#include "core/GameManager.h"
#include "core/LoadingManager.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterCoreContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<GameManager>("GameManager");
  components.Register<LoadingManager>("LoadingManager");
  actions.Register("GameManager.LookAdsGetMoney", [](std::string_view) {
    if (GameManager::instance) GameManager::instance->LookAdsGetMoney();
  });
}
