#pragma once
// The interface shell's component types and bound operations, for scene content.

namespace platform {
class ComponentRegistry;
class ActionRegistry;
}  // namespace platform

void RegisterUiContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
