#pragma once
// Registers the genetic research component and the operations its book, panels and gift box call.

namespace platform {
class ActionRegistry;
class ComponentRegistry;
}  // namespace platform

void RegisterResearchContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
