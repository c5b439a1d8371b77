#pragma once
// The game scene for the task list, the daily sign-in and the offline revenue: a previous run's
// preferences are stored first, then the scene starts on the hand-moved wall clock. The cows are
// taken off the field, so no milk, sale or gold blurs the figures unless a test makes one.

#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/TaskData.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "tests/harness/EngineHarness.h"
#include "ui/UiManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tasks_testing {

inline constexpr const char* TaskRows = "Canvas/Dialogs/TaskDialog/Content/Content/ListContent";
inline constexpr const char* TaskRemind = "Canvas/BottomBg/BottomBar/TaskBtn/Remind";

class TasksScene : public testing::Test {
 protected:
  TasksScene() : game(harness::GameOptions()) {
    platform::SetLogSink([this](platform::LogLevel level, std::string_view line) {
      if (level != platform::LogLevel::Info) logged.emplace_back(line);
    });
  }
  ~TasksScene() override { platform::SetLogSink({}); }

  // Starts the game scene on the stored preferences and runs its first frame.
  void Start(bool cowsOnField = false) {
    ASSERT_TRUE(game.LoadScene("Game"));
    if (!cowsOnField) game.Find("Canvas/Field")->SetActive(false);
    game.Step();
  }
  // Closes the game and starts it again on the same store and clock, cows off the field.
  void Restart() {
    game.Restart();
    game.Find("Canvas/Field")->SetActive(false);
    game.Step();
  }

  GameManager& Game() { return *GameManager::instance; }
  // Earns the experience the level needs and takes the level-up (its gold reward 0).
  void LevelUp() {
    Game().AddGoldValue(Game().LevelUpgradeNeedExperience());
    UiManager::instance->UpgradeGameLevel(0);
  }
  // Design task `index` as the design data holds it (read before the scene starts, too).
  TaskDataDetails Design(int index) { return design.taskDatas.at(size_t(index)); }
  void StoreTasks(const std::vector<TaskDataDetails>& tasks, int taskIndex) {
    game.Prefs().SetString("taskingData", JsonUtils::ToJson(tasks));
    game.Prefs().SetInt("taskIndex", taskIndex);
  }
  std::vector<TaskDataDetails> StoredTasks() {
    auto tasks = JsonUtils::FromJson<std::vector<TaskDataDetails>>(game.Prefs().GetString("taskingData"), "test");
    return tasks ? *tasks : std::vector<TaskDataDetails>{};
  }
  std::string Row(int i) { return std::string(TaskRows) + "/Row" + std::to_string(i); }
  bool Logged(std::string_view part) const {
    for (const std::string& line : logged)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  harness::EngineHarness game;
  TaskData design = GameDataUtils::LoadDesignTaskData();
  std::vector<std::string> logged;
};

}  // namespace tasks_testing
