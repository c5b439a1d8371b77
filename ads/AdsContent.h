#pragma once
// The advertising components, for scene content.

namespace platform {
class ComponentRegistry;
class ActionRegistry;
}  // namespace platform

void RegisterAdsContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
