#pragma once
// The running engine: owns the services, the active scene and the frame loop.
//
// One frame (Frame):
//   0. a display in the background (minimised, hidden) ends the frame here: nothing runs and
//      the sound is held until it is back
//   1. input: backend events become this frame's input; pointer events, wheel scrolls and the
//      dialog keys go to the event system
//   2. time: the frame's scaled time; FixedUpdate once per fixed step that fell due
//   3. Update (Start first where due), timed routines, tweens, LateUpdate
//   4. deferred destruction; a scene switch that was allowed takes effect here, and a scene
//      loading in the background that waits for it takes a step of getting ready to show
//      (ScenePreparation) while frames are shown
//   5. the preferences store commits what changed, once the backends' commit interval has passed
//      on the wall clock since the last commit (every frame by default), at once when that clock
//      went back, or at once while the game is paused (time scale 0); also on going to the
//      background and on exit. Each commit point first runs the store's write-behind writers
//      (PrefsStore::SetWriteBehind)
//   6. the frame is drawn when the display shows frames (or a screenshot is due); a display that
//      shows none leaves the animator poses waiting until a draw or a hit test needs them

#include "platform/ads/AdSdk.h"
#include "platform/anim/PoseSchedule.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Display.h"
#include "platform/render/DrawList.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneLoading.h"
#include "platform/time/GameTime.h"
#include "platform/time/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class EventSystem;
class Localization;
class RoutineScheduler;
class ScenePreparation;
class SceneRenderer;
class TweenManager;

// The backends an engine runs on; the app (or a test) chooses them.
// The display comes first so that it is destroyed last: the other SDL backends need SDL alive.
struct EngineBackends {
  std::unique_ptr<Display> display;
  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<WallClock> wallClock;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<AdSdk> ads;
  std::filesystem::path dataFolder;  // empty: nothing is kept on disk
  // Wall-clock seconds between two commits of the preferences store while the game plays: a kill
  // loses at most the writes of this long in the player's time, however fast frames are stepped
  // (a headless run steps hundreds of game seconds in a real one). 0 commits at the end of every
  // frame that wrote.
  float commitIntervalSeconds = 0;
  std::uint32_t seed = 1;
  // Animator poses are written every frame even when the display draws none, as a drawn run
  // writes them (a check that play does not depend on them); else they wait until something
  // looks at the nodes.
  bool posesEveryFrame = false;
};

class Engine : public SceneLoading {
 public:
  explicit Engine(EngineBackends backends);
  ~Engine() override;  // commits the store, tears the scene down, removes the services
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Registries the scene loader resolves content names through; fill before loading.
  ComponentRegistry& Components() { return components_; }
  ActionRegistry& Actions() { return actions_; }

  // Loads assets/scenes/<name>.json and makes it the active scene at once; false (logged) on error.
  // With `files`, what an earlier load through them read is not read again.
  bool LoadScene(const std::string& name, SceneFiles* files = nullptr);
  // Same from scene JSON text (tests, tools); `label` names it in errors.
  bool LoadSceneFromText(const std::string& text, const std::string& label);
  // Starts loading in the background; the switch happens at the end of the frame in which
  // activation is allowed. Until then, when frames are shown, each frame spends a few
  // milliseconds on making what the new scene's first frame draws, and the progress reaches 0.9
  // once that is done (at once when no frames are shown); an activation allowed earlier makes
  // the rest when the scene first shows.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name) override;
  Scene* ActiveScene() const { return scene_.get(); }

  // Runs one frame of `unscaledSeconds` real time. False when the display asked to quit.
  bool Frame(float unscaledSeconds);
  // Makes every pending preference write durable now (exit, a crash-safe point).
  void CommitPreferences();
  // Draws the active scene into the last-frame draw list (and presents it when there is a display).
  void Render();
  const DrawList& LastDrawList() const { return drawList_; }
  // Writes the animator poses that wait (frames that are not drawn leave them): call before
  // reading where nodes are on screen from outside the frame.
  void WriteDuePoses();

  Input& GetInput() { return input_; }
  GameTime& GetTime() { return time_; }
  Random& GetRandom() { return random_; }
  EventSystem& Events() { return *events_; }
  TweenManager& GetTweens() { return *tweens_; }
  RoutineScheduler& GetRoutines() { return *routines_; }
  PrefsStore& GetPrefs() { return *backends_.prefs; }
  WallClock& GetWallClock() { return *backends_.wallClock; }
  AudioDevice& GetAudio() { return *backends_.audio; }
  Haptics& GetHaptics() { return *backends_.haptics; }
  AdSdk& GetAds() { return *backends_.ads; }
  Localization& GetLocalization() { return *localization_; }
  Display& GetDisplay() { return *backends_.display; }

 private:
  void ClearScene();
  void RoutePointerEvents();
  bool Activate(SceneLoadResult result);
  // A fresh scheduler (installed as the service): no routine outlives its scene.
  void ReplaceRoutines();
  void AdvanceBackgroundLoad();

  EngineBackends backends_;
  // Before the scene: its animators leave the schedule as they go.
  PoseSchedule poses_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<SceneRenderer> renderer_;
  GameTime time_;
  Random random_;
  Input input_;
  Services previousServices_;
  ComponentRegistry components_;
  ActionRegistry actions_;
  std::unique_ptr<Scene> scene_;
  std::shared_ptr<SceneLoadOperation> pendingLoad_;
  std::unique_ptr<ScenePreparation> preparation_;  // of the pending load, while frames are shown
  DrawList drawList_;
  std::vector<PointerInput> routedEvents_;  // reused every frame
  bool inBackground_ = false;
  double committedAt_ = 0;  // wall-clock time of the store's last commit
};

}  // namespace platform
