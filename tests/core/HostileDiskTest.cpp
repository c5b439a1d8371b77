// The game on a disk that cannot be written or read: the player's progress is shown whenever it
// can be read, the file is never moved aside, and the player is told on screen for as long as it
// is not saved, and whether the game keeps trying.

#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/ui/Text.h"
#include "tests/harness/EngineHarness.h"
#include "tests/harness/FaultyDisk.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using harness::DiskFault;
using harness::FaultyDisk;

constexpr const char* NoticePath = "Canvas/SaveNotice/Panel";

struct DiskCase {
  const char* name;
  DiskFault fault;
  bool progressShown;
  const char* lastingTerm;  // what the notice says once any one-time notice has gone
};
void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }

class HostileDiskTest : public testing::TestWithParam<DiskCase> {
 protected:
  // A player with 82000 gold at level 3, saved by an earlier run.
  void EarlierRun() {
    // The store opens without the faulty disk and closes at the end of this function, so the
    // progress is on disk before a fault is set.
    platform::SqlitePrefsStore store(folder.Path());
    store.SetString("goldNum", "82000");
    store.SetInt("gameLevel", 3);
  }

  bool AnythingMovedAside() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      if (entry.path().string().find(".corrupt") != std::string::npos) return true;
    return false;
  }

  platform::testing::TempFolder folder;
  FaultyDisk disk;
};

TEST_P(HostileDiskTest, ShowsTheProgressNeverMovesTheFileAndTellsThePlayerOnce) {
  const DiskCase& c = GetParam();
  EarlierRun();
  disk.Set(c.fault);
  auto store = std::make_unique<platform::SqlitePrefsStore>(folder.Path(), FaultyDisk::VfsName);
  harness::HarnessOptions options = harness::GameOptions();
  options.prefs = store.get();
  {
    harness::EngineHarness game(options);
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Step(2);
    GameManager& manager = *GameManager::instance;
    EXPECT_EQ(manager.GoldNum(), c.progressShown ? 82000 : 0);
    EXPECT_EQ(manager.GameLevel(), c.progressShown ? 3 : 1);
    EXPECT_EQ(game.TextAt("Canvas/TopBg/GoldBg/Text"),
              BaseUtils::GetLargeNumbersWithUnits(BigInt(c.progressShown ? 82000 : 0)));
    EXPECT_TRUE(game.ActiveAt(NoticePath)) << "the player is told progress is not saved";
    game.Wait(30);
    EXPECT_TRUE(game.ActiveAt(NoticePath)) << "the notice stays while progress is not saved";
    EXPECT_EQ(game.Find("Canvas/SaveNotice/Panel/Label")->GetComponent<platform::Text>()->Term(), c.lastingTerm);
    manager.AddGoldValue(BigInt(100));
    game.Step(2);
  }
  store.reset();
  EXPECT_FALSE(AnythingMovedAside());
  disk.Set(DiskFault::None);
  platform::SqlitePrefsStore after(folder.Path());
  EXPECT_EQ(after.GetString("goldNum"), "82000") << "nothing was written over the saved progress";
  EXPECT_EQ(after.GetInt("gameLevel"), 3);
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileDiskTest,
                         testing::Values(DiskCase{"ReadOnlyDataFolder", DiskFault::ReadOnly, true, "SaveNotice_CannotSave"},
                                         // Never written this run: the notice must not promise retries.
                                         DiskCase{"UnreadablePrefsFile", DiskFault::Unreadable, false, "SaveNotice_NotSaved"},
                                         DiskCase{"FullDisk", DiskFault::Full, true, "SaveNotice_CannotSave"}),
                         [](const testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.name); });

// The counterpart without a fault. It runs one frame more than the faulty session needs before its
// notice is up, so a notice shown by mistake would be seen.
TEST(SaveNoticeTest, StaysHiddenWhileProgressIsSaved) {
  harness::EngineHarness game(harness::GameOptions());
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Step(3);
  EXPECT_FALSE(game.ActiveAt(NoticePath));
}

}  // namespace
