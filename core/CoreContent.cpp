/*
 * Fills the two registries it is given with two component types and three named actions. Each
 * action ignores its string argument and looks up its manager when it runs, so registration may
 * come before either manager exists, and without one the action does nothing.
 */
#include "core/CoreContent.h"

#include "core/GameManager.h"
#include "core/LoadingManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UiManager.h"

void RegisterCoreContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<GameManager>("GameManager");
  components.Register<LoadingManager>("LoadingManager");
  actions.Register("GameManager.LookAdsGetMoney", [](std::string_view) {
    if (GameManager::instance) GameManager::instance->LookAdsGetMoney();
  });
  // The level-up dialog lives in UiManager but belongs to the player level.
  actions.Register("UiManager.ShowLevelUpgradeDialog", [](std::string_view) {
    if (UiManager::instance) UiManager::instance->ShowLevelUpgradeDialog();
  });
  actions.Register("UiManager.HideLevelUpgradeDialog", [](std::string_view) {
    if (UiManager::instance) UiManager::instance->HideLevelUpgradeDialog();
  });
}
