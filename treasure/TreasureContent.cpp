/*
 * Makes the treasure hunt's two component types available under string names and ties named
 * actions to their member functions. Both registries are passed in by the caller, and nothing is
 * kept here.
 */
#include "treasure/TreasureContent.h"

#include "core/ManagerActions.h"
#include "platform/scene/ComponentRegistry.h"
#include "treasure/OpenChestManager.h"
#include "treasure/TreasureHuntManager.h"

#include <string_view>

void RegisterTreasureContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<TreasureHuntManager>("TreasureHuntManager");
  components.Register<OpenChestManager>("OpenChestManager");
  // The same text as the component's registered name above, so a rename has to touch both.
  constexpr std::string_view hunt = "TreasureHuntManager";
  // The action name is a plain string, separate from the method pointer: renaming the method in
  // C++ leaves the name used by content unchanged.
  RegisterManagerAction(actions, hunt, "ShowTreasurePanel", &TreasureHuntManager::ShowTreasurePanel);
  RegisterManagerAction(actions, hunt, "HideTreasurePanel", &TreasureHuntManager::HideTreasurePanel);
  RegisterManagerAction(actions, hunt, "StartTreasureHunt", &TreasureHuntManager::StartTreasureHunt);
  RegisterManagerAction(actions, hunt, "LookAdsAddTreasureHuntTime",
                        &TreasureHuntManager::LookAdsAddTreasureHuntTime);
  RegisterManagerAction(actions, hunt, "CostMoneyOpenBox", &TreasureHuntManager::CostMoneyOpenBox);
  constexpr std::string_view chest = "OpenChestManager";
  RegisterManagerAction(actions, chest, "TapToContinue", &OpenChestManager::TapToContinue);
  RegisterManagerAction(actions, chest, "LookAdsAddMoreReward", &OpenChestManager::LookAdsAddMoreReward);
  RegisterManagerAction(actions, chest, "HideOpenChestPanel", &OpenChestManager::HideOpenChestPanel);
}
