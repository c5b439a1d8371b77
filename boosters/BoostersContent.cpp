/*
 * Makes the chip and shop managers available to scene content by name: first as component types,
 * then as named operations bound to their member functions. Controls thus need no compile-time
 * knowledge of either class. Opening the shop is registered by hand because it takes an argument.
 */
#include "boosters/BoostersContent.h"

#include "boosters/ChipManager.h"
#include "boosters/ShopManager.h"
#include "core/ManagerActions.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

#include <string_view>

void RegisterBoostersContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<ChipManager>("ChipManager");
  components.Register<ShopManager>("ShopManager");
  constexpr std::string_view chips = "ChipManager";
  // These names are looked up as strings, so renaming a method in C++ leaves scenes working as
  // long as its text here stays.
  RegisterManagerAction(actions, chips, "ShowBoosterDialog", &ChipManager::ShowBoosterDialog);
  RegisterManagerAction(actions, chips, "HideBoosterDialog", &ChipManager::HideBoosterDialog);
  RegisterManagerAction(actions, chips, "HideUseBoostDialog", &ChipManager::HideUseBoostDialog);
  RegisterManagerAction(actions, chips, "ShowVideoBoosterDialog", &ChipManager::ShowVideoBoosterDialog);
  RegisterManagerAction(actions, chips, "HideVideoBoosterDialog", &ChipManager::HideVideoBoosterDialog);
  RegisterManagerAction(actions, chips, "LookAdsAddChip", &ChipManager::LookAdsAddChip);
  constexpr std::string_view shop = "ShopManager";
  RegisterManagerAction(actions, shop, "HideShopPanel", &ShopManager::HideShopPanel);
  RegisterManagerAction(actions, shop, "HideConfirmPurchaseDialog", &ShopManager::HideConfirmPurchaseDialog);
  // "ShopManager.ShowShopPanel(true)" opens the shop from the booster dialog, which comes back
  // when the shop closes; without an argument (or "false") the shop opens on its own.
  actions.Register("ShopManager.ShowShopPanel", [](std::string_view argument) {
    // An unknown argument only warns: "yes" still opens the shop, on its own, since it differs
    // from "true".
    if (argument != "" && argument != "true" && argument != "false")
      platform::LogWarning("ShopManager.ShowShopPanel: argument \"{}\" is neither true nor false", argument);
    // The manager is looked up at each call, not at registration, so with none present the
    // operation does nothing.
    if (ShopManager* manager = RootManager<ShopManager>()) manager->ShowShopPanel(argument == "true");
  });
}
