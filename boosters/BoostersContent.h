#pragma once
// The boosters and shop feature's component types and the operations its scene controls call
// (the booster, use-booster and video-booster dialogs, the shop panel and its confirmation).

namespace platform {
class ComponentRegistry;
class ActionRegistry;
}  // namespace platform

void RegisterBoostersContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
