#pragma once
// The saves feature's component and the operations its dialogs' controls call.

namespace platform {
class ActionRegistry;
class ComponentRegistry;
}  // namespace platform

void RegisterBackupContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions);
