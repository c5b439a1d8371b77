/*
 * Makes the task list, the daily sign-in and the offline revenue usable from scene content: each
 * component type is registered under a text name, and dialog operations are registered for the
 * first two only.
 */
#include "engagement/TasksContent.h"

#include "core/ManagerActions.h"
#include "engagement/OfflineRevenueManager.h"
#include "engagement/SignInManager.h"
#include "engagement/TaskManager.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterTasksContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<TaskManager>("TaskManager");
  // The strings are the names scene content uses for the component and its method, so renaming the
  // C++ method alone leaves them valid.
  RegisterManagerAction(actions, "TaskManager", "ShowTaskDialog", &TaskManager::ShowTaskDialog);
  RegisterManagerAction(actions, "TaskManager", "HideTaskDialog", &TaskManager::HideTaskDialog);
  components.Register<SignInManager>("SignInManager");
  RegisterManagerAction(actions, "SignInManager", "ShowSignInDialog", &SignInManager::ShowSignInDialog);
  RegisterManagerAction(actions, "SignInManager", "HideSignInDialog", &SignInManager::HideSignInDialog);
  // The offline revenue dialog's buttons are bound in code to the amount on offer.
  components.Register<OfflineRevenueManager>("OfflineRevenueManager");
}
