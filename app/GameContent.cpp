/*
 * Connects the game to the engine and answers three small questions for the program around it.
 * RegisterGameContent passes the engine's component and action registries to each game module in
 * turn, then adds the demo scene's own entries. StartSceneName reads the content folder's settings
 * and accepts a name only if IsSceneName does, the same test the command line uses. SummaryLine
 * reads the live game state and leaves out what the current scene does not have.
 */
#include "app/GameContent.h"

#include "ads/AdsContent.h"
#include "app/DemoController.h"
#include "backup/BackupContent.h"
#include "boosters/BoostersContent.h"
#include "core/CoreContent.h"
#include "core/GameManager.h"
#include "engagement/TasksContent.h"
#include "engagement/AirdropContent.h"
#include "engagement/ResearchContent.h"
#include "farm/FarmContent.h"
#include "factory/FactoryContent.h"
#include "factory/MilkFactoryManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "stats/StatsContent.h"
#include "treasure/TreasureContent.h"
#include "ui/UiContent.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>

void RegisterGameContent(platform::Engine& engine) {
  RegisterCoreContent(engine.Components(), engine.Actions());
  RegisterUiContent(engine.Components(), engine.Actions());
  RegisterAdsContent(engine.Components(), engine.Actions());
  RegisterFarmContent(engine.Components(), engine.Actions());
  RegisterFactoryContent(engine.Components(), engine.Actions());
  RegisterTreasureContent(engine.Components(), engine.Actions());
  RegisterTasksContent(engine.Components(), engine.Actions());
  RegisterBoostersContent(engine.Components(), engine.Actions());
  RegisterAirdropContent(engine.Components(), engine.Actions());
  RegisterResearchContent(engine.Components(), engine.Actions());
  RegisterStatsContent(engine.Components(), engine.Actions());
  RegisterBackupContent(engine.Components(), engine.Actions());
  engine.Components().Register<DemoController>("DemoController");
  // The instance is looked up at each tap, not at registration, since no scene is loaded yet at
  // that point. Without a live controller the tap does nothing.
  engine.Actions().Register("Demo.Tap", [](std::string_view) {
    if (DemoController::instance) DemoController::instance->Tap();
  });
}

bool IsSceneName(std::string_view name) {
  // With no dot or slash allowed, a name cannot point outside the scenes folder.
  return !name.empty() &&
         name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") == std::string_view::npos;
}

std::string StartSceneName() {
  const std::string fallback = "Demo";
  std::string path = platform::AssetPath("app.json");
  std::ifstream file(path);
  // With exceptions turned off, a missing or malformed file gives a discarded value, which then
  // fails the is_object test and leads to the fallback.
  nlohmann::json app = nlohmann::json::parse(file, nullptr, false);
  // Each test guards the next: indexing and get<std::string> are reached only once the key is
  // known to exist and to hold text.
  if (!app.is_object() || !app.contains("startScene") || !app["startScene"].is_string() ||
      !IsSceneName(app["startScene"].get<std::string>())) {
    platform::LogWarning("{} names no start scene; starting on {}", path, fallback);
    return fallback;
  }
  return app["startScene"].get<std::string>();
}

std::string SummaryLine(platform::Engine& engine, double seconds) {
  platform::Scene* scene = engine.ActiveScene();
  std::string line = fmt::format("ran {:.1f} s of game time; scene {}", seconds, scene ? scene->Name() : "none");
  if (const GameManager* game = GameManager::instance)
    line += fmt::format("; milk {}, gold {}, money {}, level {}", game->MilkNum().ToString(), game->GoldNum().ToString(),
                        game->GetMoneyValue(), game->GameLevel());
  // The factory is a component on the game manager's own node, so without a manager there is none
  // to ask.
  if (const MilkFactoryManager* factory = GameManager::instance ? GameManager::instance->GetComponent<MilkFactoryManager>() : nullptr)
    line += fmt::format(", factory level {}", factory->FactoryLevel());
  return line;
}
