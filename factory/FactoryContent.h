#pragma once
// The milk factory's component types and bound operations (the factory upgrade dialog's open
// and close, which UiManager carries), for scene content.

namespace platform {
class ComponentRegistry;
class ActionRegistry;
}  // namespace platform

void RegisterFactoryContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
