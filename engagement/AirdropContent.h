#pragma once
// Registers the airdrop and speed-buff components and the operations their controls call.

namespace platform {
class ActionRegistry;
class ComponentRegistry;
}  // namespace platform

void RegisterAirdropContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
