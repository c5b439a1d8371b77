#pragma once
// The treasure hunt's components and the operations its panels' controls call.

namespace platform {
class ActionRegistry;
class ComponentRegistry;
}  // namespace platform

void RegisterTreasureContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
