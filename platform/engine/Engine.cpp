#include "platform/engine/Engine.h"

#include "platform/ads/AdOverlayView.h"
#include "platform/ads/AdSdk.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/engine/ScenePreparation.h"
#include "platform/haptics/Haptics.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Display.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/Routine.h"
#include "platform/time/WallClock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"

namespace platform {
namespace {

// What a frame spends on getting a background scene ready, beside the running scene's own work:
// a scene waiting to be shown (the loading scene) takes a few milliseconds, so its frames stay
// far inside 1/30 s.
constexpr double PreparingSecondsPerFrame = 0.005;

}  // namespace

Engine::Engine(EngineBackends backends)
    : backends_(std::move(backends)),
      localization_(std::make_unique<Localization>(AssetsDir())),
      tweens_(std::make_unique<TweenManager>()),
      routines_(std::make_unique<RoutineScheduler>()),
      events_(std::make_unique<EventSystem>()),
      renderer_(std::make_unique<SceneRenderer>()),
      random_(backends_.seed) {
  Services services;
  services.prefs = backends_.prefs.get();
  services.wallClock = backends_.wallClock.get();
  services.localization = localization_.get();
  services.audio = backends_.audio.get();
  services.haptics = backends_.haptics.get();
  services.ads = backends_.ads.get();
  services.time = &time_;
  services.random = &random_;
  services.tweens = tweens_.get();
  services.routines = routines_.get();
  services.input = &input_;
  services.sceneLoading = this;
  services.dataFolder = backends_.dataFolder;
  const bool drawsFrames = backends_.display && backends_.display->IsInteractive();
  if (!drawsFrames && !backends_.posesEveryFrame) services.poses = &poses_;
  previousServices_ = InstallServices(services);
  committedAt_ = backends_.wallClock->Now();
  RegisterUiComponents(components_);
  RegisterAnimComponents(components_);
}

Engine::~Engine() {
  // The scene's components may still write preferences or stop sounds while they are torn down,
  // so the services stay installed until the scene is gone and the last writes are committed.
  pendingLoad_.reset();
  preparation_.reset();
  tweens_->KillAll();
  events_->SetScene(nullptr);
  scene_.reset();
  if (backends_.ads) backends_.ads->ClearEvents();
  if (backends_.prefs) {
    backends_.prefs->WriteBehind();
    if (backends_.prefs->IsDirty()) backends_.prefs->Commit();
  }
  InstallServices(previousServices_);
}

void Engine::ReplaceRoutines() {
  // The old scheduler goes only once the new one is installed: routine locals destroyed with it
  // may still reach the service.
  std::unique_ptr<RoutineScheduler> old = std::move(routines_);
  routines_ = std::make_unique<RoutineScheduler>();
  Services services = InstalledServices();
  services.routines = routines_.get();
  InstallServices(services);
  old.reset();
}

bool Engine::LoadScene(const std::string& name, SceneFiles* files) {
  // Components awake while the scene is built, so the old scene must be gone first: two live
  // scenes would both publish their managers.
  ClearScene();
  return Activate(SceneLoader(components_, actions_, files).LoadScene(name));
}

bool Engine::LoadSceneFromText(const std::string& text, const std::string& label) {
  ClearScene();
  return Activate(SceneLoader(components_, actions_).LoadSceneFromText(text, label));
}

bool Engine::Activate(SceneLoadResult result) {
  for (const std::string& error : result.errors) Log(LogLevel::Error, error);
  if (!result.Ok()) return false;
  scene_ = std::move(result.scene);
  events_->SetScene(scene_.get());
  return true;
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<SceneLoadOperation>();
  operation->sceneName_ = name;
  pendingLoad_ = operation;
  preparation_.reset();
  if (backends_.display && backends_.display->IsInteractive())
    preparation_ = std::make_unique<ScenePreparation>(name);
  return operation;
}

// Nothing of the old scene outlives it: its tweens die and its routines end with it.
void Engine::ClearScene() {
  tweens_->KillAll();
  ReplaceRoutines();
  events_->SetScene(nullptr);
  scene_.reset();
}

// The scene is built again at activation (from the files the preparation read), so the new scene's
// components awake only once the old one is gone (what the preparation built never wakes); until
// then the operation reports the "loaded, waiting" progress once the scene is ready to show.
void Engine::AdvanceBackgroundLoad() {
  if (!pendingLoad_) return;
  SceneLoadOperation& operation = *pendingLoad_;
  if (!operation.allowActivation_) {
    const bool ready =
        !preparation_ || preparation_->Step(components_, actions_, *backends_.display,
                                            localization_->LanguageCode(), PreparingSecondsPerFrame);
    operation.progress_ = ready ? 0.9f : 0;
    return;
  }
  const std::unique_ptr<ScenePreparation> prepared = std::move(preparation_);
  std::shared_ptr<SceneLoadOperation> keep = std::move(pendingLoad_);
  if (!LoadScene(operation.sceneName_, prepared ? &prepared->Files() : nullptr))
    LogError("scene '{}' could not be activated", operation.sceneName_);
  // Started before it is first drawn (and before anyone reads it between frames): its first frame
  // shows what its components read at Start, not their prefabs' placeholders (every counter at 0).
  if (scene_) scene_->RunStart();
  operation.progress_ = 1;
  operation.done_ = true;
}

// Presses on the ad overlay (a full-screen ad, or a banner) go to the ad network and never reach
// the game; everything else goes to the event system in the frame it arrived.
void Engine::RoutePointerEvents() {
  AdOverlay* overlay = backends_.ads ? backends_.ads->Overlay() : nullptr;
  routedEvents_.clear();
  for (const PointerInput& event : input_.PointerEvents()) {
    if (overlay) {
      const OverlayState state = overlay->Snapshot();
      if (event.phase == PointerPhase::Down) {
        if (AdOverlayHitsClose(state, event.position)) overlay->PressClose();
        else if (AdOverlayHitsAd(state, event.position)) overlay->PressAd();
      }
      if (AdOverlayBlocksInput(state, event.position)) continue;
    }
    routedEvents_.push_back(event);
  }
  // Hit tests see the nodes where the player sees them.
  if (!routedEvents_.empty() || !input_.Scrolls().empty()) WriteDuePoses();
  if (scene_) events_->Process(*scene_, routedEvents_);
  // The wheel and the dialog keys reach the game only when no ad covers it.
  if (scene_ && (!overlay || !overlay->Snapshot().visible)) {
    events_->ProcessScrolls(*scene_, input_.Scrolls());
    events_->ProcessKeys(*scene_, input_);
  }
}

bool Engine::Frame(float unscaledSeconds) {
  if (backends_.display) {
    if (!backends_.display->PollEvents(input_)) return false;
    CanvasScaler::SetScreenSize(backends_.display->CanvasSize());
    // Out of sight nothing runs: no game time, no production, the sound held where it is.
    const bool inBackground = backends_.display->IsInBackground();
    if (inBackground != inBackground_) {
      inBackground_ = inBackground;
      backends_.audio->SetPaused(inBackground);
      // A window sent away may never come back (a phone kills it quietly).
      if (inBackground) CommitPreferences();
      LogInfo("{}", inBackground ? "in the background: the game holds" : "back in front: the game goes on");
    }
  }
  // Input that arrived while in the background is dropped with this frame.
  input_.BeginFrame();
  if (inBackground_) return true;

  backends_.audio->Advance(unscaledSeconds);
  backends_.wallClock->FrameStepped(unscaledSeconds);
  // The ad network runs its main-thread work first so this frame already sees its outcome.
  if (backends_.ads) backends_.ads->Tick(unscaledSeconds);
  RoutePointerEvents();

  int fixedSteps = time_.BeginFrame(unscaledSeconds);
  if (scene_) {
    scene_->RunStart();
    for (int i = 0; i < fixedSteps; ++i) scene_->RunFixedUpdate();
    scene_->RunUpdate();
  }
  routines_->Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
  tweens_->Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
  if (scene_) {
    scene_->RunLateUpdate();
    scene_->FlushDestroyed();
  }
  AdvanceBackgroundLoad();

  // Writes reach the file together at the end of a frame, at most once per commit interval of
  // the wall clock while the game plays (a currency changes every frame), and at once while it
  // is paused. A clock set back starts the interval anew from a commit, so it never holds
  // writes back.
  const double sinceCommit = backends_.wallClock->Now() - committedAt_;
  if (sinceCommit >= backends_.commitIntervalSeconds || sinceCommit < 0 || time_.TimeScale() == 0)
    CommitPreferences();

  if (backends_.display && backends_.display->IsInteractive()) Render();
  return true;
}

void Engine::CommitPreferences() {
  committedAt_ = backends_.wallClock->Now();
  backends_.prefs->WriteBehind();
  if (backends_.prefs->IsDirty()) backends_.prefs->Commit();
}

void Engine::WriteDuePoses() {
  poses_.Flush();
}

void Engine::Render() {
  WriteDuePoses();
  drawList_.Clear();
  if (scene_) renderer_->Build(*scene_, drawList_, localization_->LanguageCode());
  if (AdOverlay* overlay = backends_.ads ? backends_.ads->Overlay() : nullptr)
    AppendAdOverlay(overlay->Snapshot(), drawList_, localization_->LanguageCode());
  if (backends_.display) backends_.display->Present(drawList_);
}

}  // namespace platform
