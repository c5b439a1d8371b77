/*
 * Ties the strings that scene content uses to C++ types and to CowManager member functions, with
 * component names going into one registry and action names into the other.
 */
#include "farm/FarmContent.h"

#include "core/ManagerActions.h"
#include "farm/Cow.h"
#include "farm/CowClick.h"
#include "farm/CowManager.h"
#include "farm/LoadingManager.h"
#include "platform/scene/ComponentRegistry.h"

#include <string_view>

void RegisterFarmContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<CowManager>("CowManager");
  components.Register<Cow>("Cow");
  components.Register<CowClick>("CowClick");
  components.Register<LoadingManager>("LoadingManager");
  // The same text as the component name registered above, but a separate literal, so the compiler
  // won't notice if the two drift apart.
  constexpr std::string_view cows = "CowManager";
  // Only the member pointer is checked at compile time; renaming a method leaves its string as it
  // was.
  RegisterManagerAction(actions, cows, "ClickCow", &CowManager::ClickCow);
  // The close buttons of the species dialogs.
  RegisterManagerAction(actions, cows, "HideCowUpgradeDialog", &CowManager::HideCowUpgradeDialog);
  RegisterManagerAction(actions, cows, "HideUnlockCowDialog", &CowManager::HideUnlockCowDialog);
  RegisterManagerAction(actions, cows, "HideCowResetDialog", &CowManager::HideCowResetDialog);
  RegisterManagerAction(actions, cows, "HideUnlockCowSuccessDialog", &CowManager::HideUnlockCowSuccessDialog);
}
