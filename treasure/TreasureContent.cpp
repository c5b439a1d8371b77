#include "treasure/TreasureContent.h"

#include "core/GameManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "treasure/OpenChestManager.h"
#include "treasure/TreasureHuntManager.h"

#include <string>
#include <string_view>

namespace {

// The managers sit on the game scene's root node beside GameManager; in another scene the
// controls do nothing.
template <typename T>
T* Manager() {
  return GameManager::instance ? GameManager::instance->GetComponent<T>() : nullptr;
}

template <typename T>
void Bind(platform::ActionRegistry& actions, std::string_view owner, std::string name, void (T::*operation)()) {
  actions.Register(std::string(owner) + "." + name, [operation](std::string_view) {
    if (T* manager = Manager<T>()) (manager->*operation)();
  });
}

}  // namespace

void RegisterTreasureContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<TreasureHuntManager>("TreasureHuntManager");
  components.Register<OpenChestManager>("OpenChestManager");
  constexpr std::string_view hunt = "TreasureHuntManager";
  Bind(actions, hunt, "ShowTreasurePanel", &TreasureHuntManager::ShowTreasurePanel);
  Bind(actions, hunt, "HideTreasurePanel", &TreasureHuntManager::HideTreasurePanel);
  Bind(actions, hunt, "StartTreasureHunt", &TreasureHuntManager::StartTreasureHunt);
  Bind(actions, hunt, "LookAdsAddTreasureHuntTime", &TreasureHuntManager::LookAdsAddTreasureHuntTime);
  Bind(actions, hunt, "CostMoneyOpenBox", &TreasureHuntManager::CostMoneyOpenBox);
  constexpr std::string_view chest = "OpenChestManager";
  Bind(actions, chest, "TapToContinue", &OpenChestManager::TapToContinue);
  Bind(actions, chest, "LookAdsAddMoreReward", &OpenChestManager::LookAdsAddMoreReward);
  Bind(actions, chest, "HideOpenChestPanel", &OpenChestManager::HideOpenChestPanel);
}
