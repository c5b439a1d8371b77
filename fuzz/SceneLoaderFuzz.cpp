// Scene text through the loader, with the game's real prefabs within reach of "prefab" keys.

#include "fuzz/FuzzTarget.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"

#include <string>

PASTURE_FUZZ_TARGET(SceneLoader) {
  static const platform::ComponentRegistry components;
  static const platform::ActionRegistry actions;
  platform::SceneLoader(components, actions).LoadSceneFromText(std::string(input), "fuzz.json");
}
