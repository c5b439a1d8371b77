#pragma once
// The milk factory's component types and bound operations (the upgrade dialog's open and
// close), for scene content.

namespace platform {
class ComponentRegistry;
class ActionRegistry;
}  // namespace platform

void RegisterFactoryContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
