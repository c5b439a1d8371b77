/*
 * Registers the game core's component types, each under a text name equal to its class name.
 */
#include "core/CoreContent.h"

#include "core/GameManager.h"
#include "core/Tally.h"
#include "platform/scene/ComponentRegistry.h"

// The core binds no actions, so the second registry is left untouched.
void RegisterCoreContent(platform::ComponentRegistry& components, platform::ActionRegistry& /*actions*/) {
  components.Register<GameManager>("GameManager");
  components.Register<Tally>("Tally");
}
