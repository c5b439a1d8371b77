#pragma once
// Scene-bound controls ("onClick": "ShopManager.HideShopPanel") that call an operation of a
// manager sitting on the game scene's root node beside GameManager. In another scene, without
// that manager, such a control does nothing.

#include "core/GameManager.h"
#include "platform/scene/ComponentRegistry.h"

#include <string>
#include <string_view>

// The root's manager of type Manager, or null outside the game scene.
template <typename Manager>
Manager* RootManager() {
  return GameManager::instance ? GameManager::instance->GetComponent<Manager>() : nullptr;
}

// Registers "<owner>.<name>" to call `operation` on the root's Manager; the argument is unused.
template <typename Manager>
void RegisterManagerAction(platform::ActionRegistry& actions, std::string_view owner, std::string_view name,
                           void (Manager::*operation)()) {
  actions.Register(std::string(owner) + "." + std::string(name), [operation](std::string_view) {
    if (Manager* manager = RootManager<Manager>()) (manager->*operation)();
  });
}
