#pragma once
// A small game scene for the ad flow: AdsManager and AdNetworkManager on one root node, the
// scripted ad SDK, a memory preferences store, a hand-moved wall clock, and frames stepped by
// hand in the order the engine runs them (time, Update, routines, the SDK's Tick).

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/core/Services.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/time/GameTime.h"
#include "platform/time/Routine.h"
#include "platform/time/WallClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ads_testing {

// Unix time the tests start at: any fixed, plausible moment.
inline constexpr double StartUnixTime = 1'700'000'000.0;

class AdsScene : public ::testing::Test {
 protected:
  AdsScene() : wall(StartUnixTime) {
    platform::Services services;
    services.prefs = &prefs;
    services.wallClock = &wall;
    services.ads = &sdk;
    services.time = &time;
    services.routines = &routines;
    previous = platform::InstallServices(services);
    // The adapter and the policy read a few GameManager fields; no scene needed for that.
    GameManager::instance = &game;
  }

  ~AdsScene() override {
    scene.reset();
    GameManager::instance = nullptr;
    platform::InstallServices(previous);
  }

  // Builds the scene; the components wake at once and start on the first Frame().
  void Build(bool formal = true) {
    scene = std::make_unique<platform::Scene>("Game");
    root = scene->CreateRoot("Root");
    network = root->AddComponent<AdNetworkManager>();
    manager = root->AddComponent<AdsManager>();
    manager->IsFormalADs = formal;
    manager->adNetwork = network;
  }

  // One frame of `seconds` real time.
  void Frame(float seconds = 1.0f / 60) {
    time.BeginFrame(seconds);
    scene->RunUpdate();
    routines.Update(time.DeltaTime(), time.UnscaledDeltaTime());
    sdk.Tick(seconds);
    scene->FlushDestroyed();
  }
  // Frames of `step` until `seconds` of real time have passed.
  void Run(float seconds, float step = 0.1f) {
    for (float done = 0; done < seconds - 1e-4f; done += step) Frame(step);
  }
  // Every SDK event raised so far is in the main-thread queue.
  void Settle() { network->JoinHandOffs(); }

  // Loads both full-screen ads and lets the game see them.
  void LoadAll() {
    sdk.CompleteLoad(platform::AdFormat::Interstitial);
    sdk.CompleteLoad(platform::AdFormat::Rewarded);
    Settle();
    Frame();
  }

  platform::MemoryPrefsStore prefs;
  platform::ManualWallClock wall;
  platform::FakeAdSdk sdk;
  platform::GameTime time;
  platform::RoutineScheduler routines;
  GameManager game;
  std::unique_ptr<platform::Scene> scene;
  platform::Node* root = nullptr;
  AdsManager* manager = nullptr;
  AdNetworkManager* network = nullptr;

 private:
  platform::Services previous;
};

}  // namespace ads_testing
