#pragma once
// Registers the cow farm's components and the operations its scene content may bind.

namespace platform {
class ComponentRegistry;
class ActionRegistry;
}  // namespace platform

void RegisterFarmContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
