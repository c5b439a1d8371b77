#pragma once
// The game scene with the factory on its own: a stored factory level and one stored amount (milk
// or gold), the cows off the field so their milk and gold do not blur the factory's figures, and
// the task reports it makes.

#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "factory/MilkFactoryManager.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace factory_testing {

class FactoryScene : public testing::Test {
 protected:
  FactoryScene() : game(harness::GameOptions()) {}
  ~FactoryScene() override { ValueUtils::SetTaskCountSink({}); }

  // Stores `factoryLevel` and `value` under `key` as a previous run left them, then starts.
  void StartWith(int factoryLevel, std::string_view key, const std::string& value) {
    game.Prefs().SetInt("factoryLevel", factoryLevel);
    game.Prefs().SetString(key, value);
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Find("Canvas/Field")->SetActive(false);
    game.Step();
    factory = GameManager::instance->GetComponent<MilkFactoryManager>();
    ASSERT_NE(factory, nullptr);
    ValueUtils::SetTaskCountSink([this](TaskType type, int, std::string_view) { reports.push_back(type); });
  }

  harness::EngineHarness game;
  MilkFactoryManager* factory = nullptr;
  std::vector<TaskType> reports;
};

}  // namespace factory_testing
