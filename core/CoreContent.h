#pragma once
// The game core's component types and bound operations, for scene content.

namespace platform {
class ComponentRegistry;
class ActionRegistry;
}  // namespace platform

void RegisterCoreContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
