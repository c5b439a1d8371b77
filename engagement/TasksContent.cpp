#include "engagement/TasksContent.h"

#include "core/GameManager.h"
#include "engagement/OfflineRevenueManager.h"
#include "engagement/SignInManager.h"
#include "engagement/TaskManager.h"
#include "platform/scene/ComponentRegistry.h"

#include <string>
#include <string_view>

namespace {

// Registers "<typeName>.<name>" calling `operation` on the game root's component of type T;
// without that component (another scene) the control does nothing.
template <typename T>
void RegisterOn(platform::ActionRegistry& actions, const std::string& typeName, const std::string& name,
                void (T::*operation)()) {
  actions.Register(typeName + "." + name, [operation](std::string_view) {
    if (T* manager = GameManager::instance ? GameManager::instance->GetComponent<T>() : nullptr) (manager->*operation)();
  });
}

}  // namespace

void RegisterTasksContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<TaskManager>("TaskManager");
  RegisterOn(actions, "TaskManager", "ShowTaskDialog", &TaskManager::ShowTaskDialog);
  RegisterOn(actions, "TaskManager", "HideTaskDialog", &TaskManager::HideTaskDialog);
  components.Register<SignInManager>("SignInManager");
  RegisterOn(actions, "SignInManager", "ShowSignInDialog", &SignInManager::ShowSignInDialog);
  RegisterOn(actions, "SignInManager", "HideSignInDialog", &SignInManager::HideSignInDialog);
  // The offline revenue dialog's buttons are bound in code to the amount on offer.
  components.Register<OfflineRevenueManager>("OfflineRevenueManager");
}
