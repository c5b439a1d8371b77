#pragma once
// The component types and bound operations of the task list, the daily sign-in and the offline
// revenue, for scene content.

namespace platform {
class ComponentRegistry;
class ActionRegistry;
}  // namespace platform

void RegisterTasksContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
