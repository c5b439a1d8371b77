#pragma once
// The statistics panel's component and the operations its controls call.

namespace platform {
class ActionRegistry;
class ComponentRegistry;
}  // namespace platform

void RegisterStatsContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
