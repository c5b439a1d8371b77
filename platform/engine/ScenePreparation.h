#pragma once
// Gets a scene that loads in the background ready to show while the running scene still plays.
// Its first look is taken from the scene as loading builds it, never awoken (so nothing of it acts
// and nothing of the game changes): the draw list of its roots and of its templates, in a canvas
// sized for the screen. The display then makes what drawing that needs (art rasterised at the
// sizes it is drawn at, texts rendered), a step of bounded time a frame. What the scene's
// components change when they wake is not foreseen; it is made when it first shows, as before.

#include "platform/render/DrawList.h"
#include "platform/scene/SceneLoader.h"

#include <string>
#include <string_view>

namespace platform {

class ActionRegistry;
class ComponentRegistry;
class Display;

class ScenePreparation {
 public:
  explicit ScenePreparation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  // The next step, of about `budgetSeconds` of the display's work (building the draw list is a
  // step of its own); true once the display holds everything the draw list needs. A scene that
  // cannot be built is ready at once: its errors show when it is activated.
  bool Step(const ComponentRegistry& components, const ActionRegistry& actions, Display& display,
            std::string_view languageCode, double budgetSeconds);
  bool Ready() const { return ready_; }
  // The first look the display is preparing (empty until the first step).
  const DrawList& FirstLook() const { return firstLook_; }
  // The files the preview read, for the load that activates the scene.
  SceneFiles& Files() { return files_; }

 private:
  void Build(const ComponentRegistry& components, const ActionRegistry& actions,
             std::string_view languageCode);

  std::string sceneName_;
  SceneFiles files_;
  DrawList firstLook_;
  bool built_ = false;
  bool ready_ = false;
};

}  // namespace platform
