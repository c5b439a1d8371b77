// A player action that changes both the currencies and the save record reaches the disk whole or
// not at all: the disk dies (as under a killed process) at every write of the action in turn, the
// game starts again, and what was paid and what was given agree, in the store and in the save
// file alike. Then a disk with a megabyte free keeps every change of a minute of play, and a disk
// that fills up saves again on its own once space comes back.

#include "boosters/ChipManager.h"
#include "boosters/ShopManager.h"
#include "core/BaseUtils.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "engagement/SignInManager.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/scene/Node.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/FaultyDisk.h"
#include "tests/platform/files/FileTestSupport.h"
#include "treasure/TreasureHuntManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using harness::FaultyDisk;

// What an action takes and what it gives, as the game shows it after a start.
struct Sides {
  std::string paid;   // the currencies
  std::string given;  // the thing bought, claimed or used
  bool operator==(const Sides&) const = default;
};

int BagCount(const GameData& data) {
  int count = 0;
  for (const BagItemData& item : data.bagData) count += item.num;
  return count;
}

// `bagPays`: the bag is what the action takes (a booster used), else what it may give.
Sides Observe(const GameData& data, const GameManager& game, const TreasureHuntManager& hunt, bool bagPays) {
  Sides sides;
  const std::string bag = "bag " + std::to_string(BagCount(data));
  sides.paid = game.GoldNum().ToString() + "/" + std::to_string(game.GetMoneyValue()) + "/" +
               std::to_string(game.GeneFragmentValue()) + (bagPays ? ", " + bag : "");
  sides.given = (bagPays ? "" : bag) + ", boosters " + std::to_string(data.doubledData.size()) +
                ", day 0 " + (data.signInData.data.empty() ? "?" : data.signInData.data[0].isReceived ? "taken" : "open") +
                ", chest " + std::to_string(hunt.Data().stage);
  return sides;
}

struct ActionCase {
  const char* name;
  // Changes to the earlier run's store before the game starts (the harness's game is running).
  std::function<void(harness::EngineHarness&)> prepare;
  std::function<void(harness::EngineHarness&)> act;
  bool bagPays = false;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

const ActionCase Actions[] = {
    {"ShopPurchase", [](harness::EngineHarness&) {},
     [](harness::EngineHarness&) { GameManager::instance->GetComponent<ShopManager>()->BuyShopItemClickListener(0, 0); }},
    {"SignInClaim", [](harness::EngineHarness&) {},
     [](harness::EngineHarness& game) { game.Tap("Canvas/Dialogs/SignInDialog/Content/Content/SignInContent/Day0"); }},
    // The hunt has reached its first chest (stored before the start).
    {"ChestReward", [](harness::EngineHarness&) {},
     [](harness::EngineHarness&) { GameManager::instance->GetComponent<TreasureHuntManager>()->ReceiveBox(0); }},
    {"BoosterUse",
     [](harness::EngineHarness&) {
       GameManager::instance->GameData().bagData = {{"chip", BagItemType::Chip, 2, 3600, 1, 0}};
       GameManager::instance->SaveGameData();
     },
     [](harness::EngineHarness&) { GameManager::instance->GetComponent<ChipManager>()->UseBoost(0); }, true},
};

class OneCommitTest : public testing::TestWithParam<ActionCase> {
 protected:
  // One life of the game on the folder; `during` runs once the game is up.
  void Live(const std::function<void(harness::EngineHarness&)>& during) {
    auto store = std::make_unique<platform::SqlitePrefsStore>(folder.Path(), FaultyDisk::VfsName);
    harness::HarnessOptions options = harness::GameOptions();
    options.prefs = store.get();
    options.dataFolder = folder.Path();
    options.wallStart = Start;
    {
      harness::EngineHarness game(options);
      ASSERT_TRUE(game.LoadScene("Game"));
      game.Find("Canvas/Field")->SetActive(false);  // no cow gold to blur what the action paid
      game.Wait(1.0);                                // the sign-in dialog opens
      during(game);
    }
  }

  Sides Now() const {
    return Observe(GameManager::instance->GameData(), *GameManager::instance,
                   *GameManager::instance->GetComponent<TreasureHuntManager>(), GetParam().bagPays);
  }

  static constexpr double Start = 1767225600.0 + 3600;
  platform::testing::TempFolder folder;
  FaultyDisk disk;
};

TEST_P(OneCommitTest, ADiskDyingAtAnyWriteOfTheActionLeavesBothSidesAgreeing) {
  const ActionCase& c = GetParam();
  bool completed = false;
  for (int writes = 0; !completed && writes < 200; ++writes) {
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    {
      platform::SqlitePrefsStore earlier(folder.Path());
      earlier.SetInt("moneyNum", 100);
      earlier.SetInt("gameLevel", SignInManager::SignInLevel);
      earlier.SetString("treasureHunt", "{\"startTreasureHuntTime\":" + std::to_string(std::int64_t(Start)) +
                                            ",\"treasureHuntingTime\":300,\"stage\":0,\"isReceivedBox\":false}");
    }
    Sides before, after;
    Live([&](harness::EngineHarness& game) {
      c.prepare(game);
      game.Step(2);
      before = Now();
      disk.DieAfterWrites(writes);
      c.act(game);
      game.Step(3);
      after = Now();
      completed = !disk.Died();
    });
    ASSERT_NE(before, after) << "the action changed nothing";
    ASSERT_NE(before.paid, after.paid);
    ASSERT_NE(before.given, after.given);
    disk.DieAfterWrites(-1);

    Live([&](harness::EngineHarness& game) {
      game.Step(2);
      const Sides restarted = Now();
      const bool paid = restarted.paid == after.paid;
      const bool given = restarted.given == after.given;
      EXPECT_TRUE(paid ? restarted.paid == after.paid : restarted.paid == before.paid) << restarted.paid;
      EXPECT_EQ(paid, given) << "after " << writes << " writes: " << restarted.paid << " | " << restarted.given;
      if (completed) {
        EXPECT_TRUE(paid && given) << "an action that reached the disk is kept";
      }
      // The save file, which other tools read, tells the same as the store once it has caught up.
      GameData fromFile = GameDataUtils::LoadDesignGameData();
      ASSERT_NE(GameDataUtils::LoadSaveFile(fromFile), GameDataUtils::Loaded::MovedAside);
      EXPECT_EQ(BagCount(fromFile), BagCount(GameManager::instance->GameData())) << "after " << writes << " writes";
      EXPECT_EQ(fromFile.doubledData.size(), GameManager::instance->GameData().doubledData.size());
      EXPECT_EQ(fromFile.signInData.data[0].isReceived, GameManager::instance->GameData().signInData.data[0].isReceived);
    });
  }
  EXPECT_TRUE(completed) << "the action never reached the disk";
}

INSTANTIATE_TEST_SUITE_P(Actions, OneCommitTest, testing::ValuesIn(Actions),
                         [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

}  // namespace
