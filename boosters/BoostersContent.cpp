#include "boosters/BoostersContent.h"

#include "boosters/ChipManager.h"
#include "boosters/ShopManager.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

#include <string>
#include <string_view>

namespace {

// The feature's managers sit on the game scene's root node beside GameManager; in another
// scene the controls do nothing.
template <typename Manager>
Manager* Find() {
  return GameManager::instance ? GameManager::instance->GetComponent<Manager>() : nullptr;
}

template <typename Manager>
void Bind(platform::ActionRegistry& actions, std::string name, std::string_view prefix, void (Manager::*operation)()) {
  actions.Register(std::string(prefix) + name, [operation](std::string_view) {
    if (Manager* manager = Find<Manager>()) (manager->*operation)();
  });
}

}  // namespace

void RegisterBoostersContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<ChipManager>("ChipManager");
  components.Register<ShopManager>("ShopManager");
  Bind(actions, "ShowBoosterDialog", "ChipManager.", &ChipManager::ShowBoosterDialog);
  Bind(actions, "HideBoosterDialog", "ChipManager.", &ChipManager::HideBoosterDialog);
  Bind(actions, "HideUseBoostDialog", "ChipManager.", &ChipManager::HideUseBoostDialog);
  Bind(actions, "ShowVideoBoosterDialog", "ChipManager.", &ChipManager::ShowVideoBoosterDialog);
  Bind(actions, "HideVideoBoosterDialog", "ChipManager.", &ChipManager::HideVideoBoosterDialog);
  Bind(actions, "LookAdsAddChip", "ChipManager.", &ChipManager::LookAdsAddChip);
  Bind(actions, "HideShopPanel", "ShopManager.", &ShopManager::HideShopPanel);
  Bind(actions, "HideConfirmPurchaseDialog", "ShopManager.", &ShopManager::HideConfirmPurchaseDialog);
  // "ShopManager.ShowShopPanel(true)" opens the shop from the booster dialog, which comes back
  // when the shop closes; without an argument (or "false") the shop opens on its own.
  actions.Register("ShopManager.ShowShopPanel", [](std::string_view argument) {
    if (argument != "" && argument != "true" && argument != "false")
      platform::LogWarning("ShopManager.ShowShopPanel: argument \"{}\" is neither true nor false", argument);
    if (ShopManager* shop = Find<ShopManager>()) shop->ShowShopPanel(argument == "true");
  });
}
