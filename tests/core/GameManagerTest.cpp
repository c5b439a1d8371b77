// The game state through the real game scene: what a first start stores, and the currency
// operations as the HUD shows them.

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One call to the task count sink, recorded so that a test can check what was reported and how
// often.
struct TaskReport {
  TaskType type;
  int num;
  std::string money;
};

// Runs each test against the loaded game scene after one frame, with the task count sink
// redirected into `reports`. Tests act through the manager, then compare its values with the
// stored prefs and the HUD texts.
class GameManagerTest : public testing::Test {
 protected:
  GameManagerTest() : game(harness::GameOptions()) {
    EXPECT_TRUE(game.LoadScene("Game"));
    game.Step();
    // In place of the task list, which installs its own receiver on its first frame.
    ValueUtils::SetTaskCountSink([this](TaskType type, int num, std::string_view money) {
      // The view is copied into a string because the report is read after the sink call has
      // returned.
      reports.push_back({type, num, std::string(money)});
    });
  }
  ~GameManagerTest() override {
    // The sink captures this fixture, so it must be gone before the fixture is. The key flag is
    // static and would otherwise stay on for the next test.
    ValueUtils::SetTaskCountSink({});
    GameManager::devKeysEnabled = false;
  }


  // Looked up on each call, so a test that restarts the game holds no reference from before the
  // restart.
  GameManager& Manager() { return *GameManager::instance; }

  std::vector<TaskReport> reports;
  harness::EngineHarness game;
};

TEST_F(GameManagerTest, AFirstStartStoresEveryCurrencyAtItsDefault) {
  EXPECT_EQ(Manager().MilkNum(), 0);
  EXPECT_EQ(Manager().GoldNum(), 0);
  EXPECT_EQ(Manager().ExperienceValue(), 0);
  EXPECT_EQ(Manager().GetMoneyValue(), 0);
  EXPECT_EQ(Manager().GeneFragmentValue(), 0);
  EXPECT_EQ(Manager().GameLevel(), 1);
  EXPECT_EQ(Manager().LevelUpgradeNeedExperience(), 200);
  // The fallback "absent" tells a key that was never written from a stored "0".
  for (const char* key : {"milkNum", "goldNum", "experienceValue"}) EXPECT_EQ(game.Prefs().GetString(key, "absent"), "0");
  EXPECT_TRUE(game.Prefs().HasKey("moneyNum"));
  EXPECT_TRUE(game.Prefs().HasKey("geneFragmentNum"));
  EXPECT_EQ(game.Prefs().GetInt("LookAdsTime"), int(game.Wall().Now()));
  EXPECT_EQ(game.TextAt("Canvas/TopBg/GoldBg/Text"), "0");
  EXPECT_EQ(game.TextAt("Canvas/TopBg/MoneyBg/Text"), "0");
}

TEST_F(GameManagerTest, LookAdsTimeIsKeptAcrossStarts) {
  const int first = game.Prefs().GetInt("LookAdsTime");
  // The clock moves an hour so that a stamp written again at the second start would differ from
  // the first.
  game.Wall().Advance(3600);
  game.Restart();
  game.Step();
  EXPECT_EQ(game.Prefs().GetInt("LookAdsTime"), first);
}

TEST_F(GameManagerTest, GoldGainsAreExperienceAndTaskProgressButSpendingIsNot) {
  // Drops anything reported during setup, so the counts below cover this test's gains alone.
  reports.clear();
  Manager().AddGoldValue(BigInt(1500));
  EXPECT_EQ(Manager().ExperienceValue(), 1500);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].type, TaskType::MakeMoney);
  EXPECT_EQ(reports[0].money, "1500");
  EXPECT_EQ(game.TextAt("Canvas/TopBg/GoldBg/Text"), BaseUtils::GetLargeNumbersWithUnits(BigInt(1500)));

  // A negative amount spends: 1500 - 500 leaves 1000 gold, while experience stays at 1500.
  Manager().AddGoldValue(BigInt(-500));
  EXPECT_EQ(Manager().GoldNum(), 1000);
  EXPECT_EQ(game.Prefs().GetString("goldNum"), "1000");
  EXPECT_EQ(Manager().ExperienceValue(), 1500) << "spending gives no experience";
  EXPECT_EQ(reports.size(), 1u) << "spending is no MakeMoney progress";
}

TEST_F(GameManagerTest, TheExperienceBarTurnsIntoTheLevelUpButtonAtTheRequirement) {
  Manager().AddGoldValue(BigInt(100));
  game.Wait(0.5);
  EXPECT_TRUE(game.ActiveAt("Canvas/TopBg/LevelMessage/LevelProgress"));
  EXPECT_FALSE(game.ActiveAt("Canvas/TopBg/LevelMessage/UpgradeLevelBtn"));
  EXPECT_NEAR(game.FillAt("Canvas/TopBg/LevelMessage/LevelProgress/Progress"), 0.5f, 1e-5f);
  // The first 100 of the 200 needed at level 1 filled half the bar; this brings it to exactly 200,
  // which is enough. The swap is checked without running another frame.
  Manager().AddGoldValue(BigInt(100));
  EXPECT_FALSE(game.ActiveAt("Canvas/TopBg/LevelMessage/LevelProgress"));
  EXPECT_TRUE(game.ActiveAt("Canvas/TopBg/LevelMessage/UpgradeLevelBtn"));
}

TEST_F(GameManagerTest, FragmentsAddToTheStoredCountNotToTheField) {
  Manager().AddGeneFragmentValue(7);
  // Changes the store behind the manager, which last counted 7. Adding 0 then gives 40, so the sum
  // starts from the stored value.
  game.Prefs().SetInt("geneFragmentNum", 40);
  Manager().AddGeneFragmentValue(0);
  EXPECT_EQ(Manager().GeneFragmentValue(), 40);
  EXPECT_EQ(game.TextAt("Canvas/TopBg/FragmentBg/Text"), "40");
}

TEST_F(GameManagerTest, TheDeveloperWipeClearsTheStoresButNotTheCurrenciesInMemory) {
  GameManager::devKeysEnabled = true;
  Manager().AddMoneyValue(30);
  game.Drive().PressKey("0");
  EXPECT_FALSE(game.Prefs().HasKey("moneyNum"));
  // The key is gone but memory still holds 30, so this writes 35 rather than 5.
  Manager().AddMoneyValue(5);
  EXPECT_EQ(game.Prefs().GetInt("moneyNum"), 35);
}

TEST_F(GameManagerTest, DeveloperKeysNeedToBeEnabled) {
  game.Drive().PressKey("2");
  EXPECT_EQ(Manager().GetMoneyValue(), 0);
  GameManager::devKeysEnabled = true;
  game.Drive().PressKey("2");
  EXPECT_EQ(Manager().GetMoneyValue(), 200);
  game.Drive().PressKey("1");
  EXPECT_EQ(Manager().GoldNum(), BigInt::Pow10(95));
}

TEST_F(GameManagerTest, CurrenciesSurviveARestart) {
  Manager().AddMilkValue(BigInt(250));
  Manager().AddGoldValue(BigInt(99));
  Manager().AddMoneyValue(12);
  game.Restart();
  game.Step();
  EXPECT_EQ(Manager().MilkNum(), 250);
  EXPECT_EQ(Manager().GoldNum(), 99);
  EXPECT_EQ(Manager().GetMoneyValue(), 12);
  // Experience was never set directly: the 99 comes from the gold gain, and the milk added nothing
  // to it.
  EXPECT_EQ(Manager().ExperienceValue(), 99);
}

}  // namespace
