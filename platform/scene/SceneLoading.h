#pragma once
// Background scene loading as the game reaches it: the running engine installs itself as the
// SceneLoading service (platform::Scenes()), so game code never needs the engine itself.

#include <memory>
#include <string>

namespace platform {

// A scene loading in the background with its activation held back until allowed.
class SceneLoadOperation {
 public:
  // 0 while the scene is got ready to show (only where frames are shown), 0.9 once it is ready
  // and waits for activation; 1 when it is active.
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  void AllowSceneActivation() { allowActivation_ = true; }

 private:
  friend class Engine;
  std::string sceneName_;
  float progress_ = 0;
  bool allowActivation_ = false;
  bool done_ = false;
};

class SceneLoading {
 public:
  virtual ~SceneLoading() = default;
  // Starts loading assets/scenes/<name>.json in the background; the switch happens at the end of
  // the frame in which activation is allowed, and replaces the active scene (its routines end).
  virtual std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name) = 0;
};

}  // namespace platform
