#pragma once
// A scene with game time and a seeded generator installed, stepped by hand.

#include "platform/anim/AnimComponents.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/GameTime.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services services;
    services.time = &time;
    services.random = &random;
    previous = InstallServices(services);
    scene = std::make_unique<Scene>("anim");
  }
  void TearDown() override {
    scene.reset();
    InstallServices(previous);
  }

  // `n` frames of `seconds` each: time first, then the components' Update.
  void Frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) {
      time.BeginFrame(seconds);
      scene->RunUpdate();
    }
  }

  // Replaces the scene with one loaded from `json` (UI and animation components registered)
  // when it loads; returns the load errors.
  std::vector<std::string> TryLoad(const std::string& json) {
    ComponentRegistry components;
    RegisterUiComponents(components);
    RegisterAnimComponents(components);
    ActionRegistry actions;
    SceneLoadResult result = SceneLoader(components, actions).LoadSceneFromText(json, "test.json");
    if (result.Ok()) scene = std::move(result.scene);
    return result.errors;
  }
  void Load(const std::string& json) {
    std::vector<std::string> errors = TryLoad(json);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }

  GameTime time;
  Random random{7};
  Services previous;
  std::unique_ptr<Scene> scene;
};

}  // namespace platform
