#include "app/GameContent.h"

#include "app/DemoController.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

void RegisterGameContent(platform::Engine& engine, const Options&) {
  engine.Components().Register<DemoController>("DemoController");
  engine.Actions().Register("Demo.Tap", [](std::string_view) {
    if (DemoController::instance) DemoController::instance->Tap();
  });
}

std::string StartSceneName() {
  const std::string fallback = "Demo";
  std::string path = platform::AssetPath("app.json");
  std::ifstream file(path);
  nlohmann::json app = nlohmann::json::parse(file, nullptr, false);
  if (!app.is_object() || !app.contains("startScene") || !app["startScene"].is_string() ||
      !IsSceneName(app["startScene"].get<std::string>())) {
    platform::LogWarning("{} names no start scene; starting on {}", path, fallback);
    return fallback;
  }
  return app["startScene"].get<std::string>();
}

std::string SummaryLine(platform::Engine& engine, double seconds) {
  platform::Scene* scene = engine.ActiveScene();
  return fmt::format("ran {:.1f} s of game time; scene {}", seconds, scene ? scene->Name() : "none");
}
