// The game on a disk with little or no space: with a megabyte free it keeps every change of a
// minute of play (the write-ahead log stays small), and a disk that fills up keeps the changes in
// memory, tells the player, and saves them on its own once space comes back.

#include "boosters/ShopManager.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/Nrbf.h"
#include "platform/files/AtomicFile.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/FaultyDisk.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using harness::DiskFault;
using harness::FaultyDisk;

constexpr const char* NoticePath = "Canvas/SaveNotice/Panel";
constexpr long long Megabyte = 1024 * 1024;

int BagCount(const GameData& data) {
  int count = 0;
  for (const BagItemData& item : data.bagData) count += item.num;
  return count;
}

struct Kept {
  std::string gold;
  int money = 0;
  int bag = 0;
  bool operator==(const Kept&) const = default;
};

class LowSpaceTest : public testing::Test {
 protected:
  LowSpaceTest() {
    platform::SqlitePrefsStore earlier(folder.Path());
    earlier.SetInt("moneyNum", 1000);
  }

  // Plays on the folder; `play` runs once the game is up and returns what the game shows.
  Kept Play(const std::function<void(harness::EngineHarness&)>& play) {
    auto store = std::make_unique<platform::SqlitePrefsStore>(folder.Path(), FaultyDisk::VfsName);
    harness::HarnessOptions options = harness::GameOptions();
    options.prefs = store.get();
    options.dataFolder = folder.Path();
    Kept shown;
    {
      harness::EngineHarness game(options);
      EXPECT_TRUE(game.LoadScene("Game"));
      game.Step(2);
      play(game);
      shown = Shown();
    }
    return shown;
  }

  static Kept Shown() {
    const GameManager& game = *GameManager::instance;
    return {game.GoldNum().ToString(), game.GetMoneyValue(), BagCount(GameManager::instance->GameData())};
  }

  // What a fresh start finds: the store, and the save file beside it.
  Kept Stored() {
    platform::SqlitePrefsStore store(folder.Path());
    GameData data = GameDataUtils::LoadDesignGameData();
    EXPECT_TRUE(GameDataUtils::LoadGameDataJson(store.GetString("gameData"), data, "store"));
    GameData fromFile = GameDataUtils::LoadDesignGameData();
    const std::optional<std::string> bytes = platform::ReadFile(folder / "game_SaveData/gameData.text");
    EXPECT_TRUE(bytes.has_value());
    const Nrbf::ReadResult stream = Nrbf::ReadString(bytes.value_or(""));
    EXPECT_TRUE(GameDataUtils::LoadGameDataJson(stream.text.value_or(""), fromFile, "save file"));
    EXPECT_EQ(BagCount(fromFile), BagCount(data)) << "the save file follows the store";
    return {store.GetString("goldNum"), store.GetInt("moneyNum"), BagCount(data)};
  }

  static void Buy() { GameManager::instance->GetComponent<ShopManager>()->BuyShopItemClickListener(0, 0); }

  platform::testing::TempFolder folder;
  FaultyDisk disk;
};

TEST_F(LowSpaceTest, AMegabyteFreeKeepsEveryChangeOfAMinuteOfPlay) {
  const Kept shown = Play([&](harness::EngineHarness& game) {
    disk.LimitSpace(folder.Path(), Megabyte);
    int unsaved = 0;
    for (int second = 0; second < 60; ++second) {
      if (second % 5 == 0) Buy();
      game.Wait(1);
      unsaved += platform::Prefs().IsSaving() && GameManager::instance->SaveFileCurrent() ? 0 : 1;
    }
    EXPECT_EQ(unsaved, 0) << "seconds in which progress was not saved";
    EXPECT_FALSE(game.ActiveAt(NoticePath));
  });
  EXPECT_EQ(shown.money, 1000 - 12 * 10);
  disk.LimitSpace({}, -1);
  EXPECT_EQ(Stored(), shown);
}

TEST_F(LowSpaceTest, AFullDiskSavesAgainOnItsOwnOnceSpaceComesBack) {
  const Kept shown = Play([&](harness::EngineHarness& game) {
    game.Wait(2);
    disk.Set(DiskFault::Full);
    disk.LimitSpace(folder.Path(), 0);
    Buy();
    game.Wait(2);
    EXPECT_TRUE(game.ActiveAt(NoticePath)) << "the player is told progress is not saved";
    EXPECT_EQ(game.Find("Canvas/SaveNotice/Panel/Label")->GetComponent<platform::Text>()->Term(),
              "SaveNotice_CannotSave");
    EXPECT_EQ(Shown().money, 990) << "the purchase completes in memory";
    disk.Set(DiskFault::None);
    disk.LimitSpace({}, -1);
    game.Wait(1);
    EXPECT_TRUE(platform::Prefs().IsSaving());
    EXPECT_TRUE(GameManager::instance->SaveFileCurrent());
    EXPECT_FALSE(game.ActiveAt(NoticePath)) << "the notice goes once saving works again";
    Buy();
    game.Wait(1);
  });
  EXPECT_EQ(shown.money, 980);
  EXPECT_EQ(Stored(), shown);
}

// Only the save file's folder refuses writes: the purchase is kept by the store, the player is
// told the save file is not written, and a later start writes it from the store.
TEST_F(LowSpaceTest, ASaveFolderThatCannotBeWrittenLosesNoPurchase) {
  const std::filesystem::path saveFolder = folder / "game_SaveData";
  const Kept shown = Play([&](harness::EngineHarness& game) {
    platform::SetFileFaultHook([saveFolder](platform::FileOperation operation, const std::filesystem::path& path,
                                            std::size_t) {
      return operation == platform::FileOperation::Write && path.parent_path() == saveFolder ? EACCES : 0;
    });
    Buy();
    game.Wait(1);
    EXPECT_TRUE(game.ActiveAt(NoticePath));
    EXPECT_EQ(game.Find("Canvas/SaveNotice/Panel/Label")->GetComponent<platform::Text>()->Term(),
              "SaveNotice_SaveFileNotWritten");
  });
  platform::SetFileFaultHook({});
  EXPECT_EQ(shown.money, 990);
  const Kept again = Play([&](harness::EngineHarness& game) {
    game.Step(2);
    EXPECT_FALSE(game.ActiveAt(NoticePath));
  });
  EXPECT_EQ(again, shown) << "the chip bought is there after a restart";
  EXPECT_EQ(Stored(), shown);
}

}  // namespace
