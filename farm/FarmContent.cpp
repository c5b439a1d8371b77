/*
 * Ties the names that scene content uses to the farm's code: three component types are registered
 * under their names, and action names lead to the UiManager's hide methods or to
 * CowManager::ClickCow.
 */
#include "farm/FarmContent.h"

#include "core/ManagerActions.h"
#include "farm/Cow.h"
#include "farm/CowClick.h"
#include "farm/CowManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/UiManager.h"

#include <string>
#include <string_view>

void RegisterFarmContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<CowManager>("CowManager");
  components.Register<Cow>("Cow");
  components.Register<CowClick>("CowClick");
  // The close buttons of the species dialogs.
  auto ui = [&actions](std::string name, void (UiManager::*operation)()) {
    // UiManager::instance is read when the action runs, not here, so registration needs no
    // UiManager yet. The action's argument is ignored.
    actions.Register("UiManager." + name, [operation](std::string_view) {
      if (UiManager::instance) (UiManager::instance->*operation)();
    });
  };
  ui("HideCowUpgradeDialog", &UiManager::HideCowUpgradeDialog);
  ui("HideUnlockCowDialog", &UiManager::HideUnlockCowDialog);
  ui("HideCowResetDialog", &UiManager::HideCowResetDialog);
  ui("HideUnlockCowSuccessDialog", &UiManager::HideUnlockCowSuccessDialog);
  RegisterManagerAction(actions, "CowManager", "ClickCow", &CowManager::ClickCow);
}
