// The saves dialog through the real game scene: the settings' button opens it, a copied code is the
// whole farm, a pasted code is shown before it opens and opens only when confirmed, a refused one
// says why and changes nothing, and backups are listed and restored through the same question.

#include "backup/BackupManager.h"
#include "backup/FarmBackups.h"
#include "backup/FarmCode.h"
#include "backup/RestartRequest.h"
#include "core/BaseUtils.h"
#include "core/BigInt.h"
#include "core/Key.h"
#include "platform/files/AtomicFile.h"
#include "platform/input/Clipboard.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The tests tap and read the scene by path, as a player would, and share two things that live
// outside the game object: the system clipboard and the restart request. Confirming a code or a
// backup leaves a pending file in the data folder and raises the request. RunnerRestarts then
// opens that file and restarts the game, after which the tests check the new farm.
constexpr std::string_view Backups = "Canvas/Dialogs/BackupDialog/Content/";
constexpr std::string_view Confirm = "Canvas/Dialogs/ImportConfirmDialog/Content/";

// The dialog constants end in a slash, so the child is given without one: Backups and "Row0/Level"
// give "Canvas/Dialogs/BackupDialog/Content/Row0/Level".
std::string At(std::string_view dialog, std::string_view child) {
  return std::string(dialog) + std::string(child);
}

class BackupDialogTest : public testing::Test {
 protected:
  BackupDialogTest() : game(harness::GameOptions()) {
    EXPECT_TRUE(game.LoadScene("Game"));
    game.Step();
    // The request is reached through a static call and outlives the fixture, so one left by an
    // earlier test in this process is dropped here.
    RestartRequest::Take();
  }

  void OpenDialog() {
    game.Tap("Canvas/TopBg/SettingBtn");
    game.Wait(0.5);
    game.Tap("Canvas/Dialogs/SettingDialog/Content/Features/Backups");
    game.Wait(0.5);
  }

  // What the program's runner does when asked: the waiting farm opens, then the game starts.
  void RunnerRestarts() {
    // Taking the request also clears it. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    ASSERT_TRUE(RestartRequest::Take());
    // The farm must be opened before the restart, since the restarted game is the one expected to
    // show it.
    ASSERT_EQ(FarmBackups::OpenPending(game.Prefs(), game.DataFolder(), 1767225600),
              FarmBackups::Opened::Imported);
    game.Restart();
    game.Step();
  }

  // The current farm with another level and gold.
  std::string OtherFarm(int level, std::string gold) {
    game.Prefs().WriteBehind();
    FarmSnapshot farm = FarmBackups::Snapshot(game.Prefs(), game.DataFolder(), 1767225000);
    // Only the snapshot is edited, so the running game keeps its own level and gold. The level is
    // stored as an integer and the gold as text.
    farm.prefs[std::string(Key::GameLevel)] = level;
    farm.prefs[std::string(Key::GoldNum)] = std::move(gold);
    return FarmCode::Write(farm);
  }

  bool Pending() const { return std::filesystem::exists(game.DataFolder() / "backups" / "pending.code"); }

  harness::EngineHarness game;
};

TEST_F(BackupDialogTest, CopyPutsTheWholeFarmOnTheClipboardAndInTheDataFolder) {
  OpenDialog();
  game.Tap(At(Backups, "Copy"));
  EXPECT_EQ(game.TextAt(At(Backups, "Status")),
            "Copied. The code is also saved as farm-code.txt in the data folder.");
  std::optional<std::string> copied;
  // Nothing steps the game between this request and the check, so the callback has to have run by
  // the time the call returns.
  platform::SystemClipboard().RequestText([&](std::optional<std::string> text) { copied = std::move(text); });
  ASSERT_TRUE(copied);
  // Both sides are optionals: a missing export file gives an empty one, which cannot equal the
  // copied text.
  EXPECT_EQ(platform::ReadFile(game.DataFolder() / FarmBackups::ExportFileName), copied);
  FarmCode::ReadResult read = FarmCode::Read(*copied);
  ASSERT_TRUE(read.farm) << read.detail;
  EXPECT_EQ(read.farm->prefs.at(std::string(Key::GoldNum)),
            game.Prefs().Entries().at(std::string(Key::GoldNum)));
  // With the gold checked by value, the equal count shows that no entry was dropped or added.
  EXPECT_EQ(read.farm->prefs.size(), game.Prefs().Entries().size());
}

TEST_F(BackupDialogTest, APastedCodeIsShownAndOpensOnlyOnceConfirmed) {
  const std::string code = OtherFarm(7, "987654321");
  platform::SystemClipboard().SetText(code);
  OpenDialog();
  game.Tap(At(Backups, "Paste"));
  game.Wait(0.5);
  EXPECT_TRUE(game.ActiveAt("Canvas/Dialogs/ImportConfirmDialog"));
  EXPECT_EQ(game.TextAt(At(Confirm, "Level")), "Level 7");
  // The expected text comes from the game's own number formatter, so the test does not fix how
  // large numbers are shortened.
  EXPECT_EQ(game.TextAt(At(Confirm, "Gold")),
            "Gold " + BaseUtils::GetLargeNumbersWithUnits(BigInt(987654321)));
  EXPECT_EQ(game.TextAt(At(Confirm, "Species")), "Species unlocked: 1");

  // Closing it opens nothing.
  game.Tap(At(Confirm, "CloseBtn"));
  game.Wait(0.5);
  EXPECT_FALSE(Pending());
  EXPECT_FALSE(RestartRequest::Take());

  // The clipboard still holds the code, so it can be pasted again after the first question was
  // closed.
  game.Tap(At(Backups, "Paste"));
  game.Wait(0.5);
  game.Tap(At(Confirm, "Yes"));
  EXPECT_TRUE(Pending());
  RunnerRestarts();
  EXPECT_EQ(game.TextAt("Canvas/TopBg/GoldBg/Text"), BaseUtils::GetLargeNumbersWithUnits(BigInt(987654321)));
  EXPECT_EQ(game.Prefs().GetInt(Key::GameLevel), 7);
}

TEST_F(BackupDialogTest, ARefusedCodeSaysWhyAndChangesNothing) {
  const std::string good = OtherFarm(3, "5");
  struct Case {
    const char* name;
    std::string code;
    const char* message;
  };
  OpenDialog();
  // "PASTURE-FARM-2:" is 15 characters long, so substr(15) cuts off the old header and keeps the
  // body, leaving the version as the only change. The truncated case loses its last 7 characters.
  for (const Case& bad :
       {Case{"truncated", good.substr(0, good.size() - 7),
             "This code is damaged or incomplete. Copy it again in full."},
        Case{"foreign", "my farm", "This is not a farm code."},
        Case{"future", "PASTURE-FARM-2:" + good.substr(15),
             "This code comes from a newer version of the game. Update the game to open it."},
        Case{"empty", "", "There is no code to read."}}) {
    SCOPED_TRACE(bad.name);
    platform::SystemClipboard().SetText(bad.code);
    game.Tap(At(Backups, "Paste"));
    game.Wait(0.5);
    // The dialog stays open through all the cases, but each expects a different message, so a
    // status left from the case before cannot pass.
    EXPECT_EQ(game.TextAt(At(Backups, "Status")), bad.message);
    EXPECT_FALSE(game.ActiveAt("Canvas/Dialogs/ImportConfirmDialog"));
    EXPECT_FALSE(Pending());
    EXPECT_FALSE(RestartRequest::Take());
  }
}

TEST_F(BackupDialogTest, BackupsAreListedNewestFirstAndARestoreAsksFirst) {
  // Both snapshots are taken with the same time argument, yet the one kept later must be listed
  // first.
  EXPECT_TRUE(FarmBackups::Keep(game.DataFolder(), *FarmCode::Read(OtherFarm(4, "40")).farm));
  EXPECT_TRUE(FarmBackups::Keep(game.DataFolder(), *FarmCode::Read(OtherFarm(9, "90")).farm));
  OpenDialog();
  EXPECT_EQ(game.TextAt(At(Backups, "Row0/Level")), "Level 9 · 1 species");
  EXPECT_EQ(game.TextAt(At(Backups, "Row1/Level")), "Level 4 · 1 species");
  EXPECT_FALSE(game.ActiveAt(At(Backups, "Row2")));
  EXPECT_FALSE(game.ActiveAt(At(Backups, "Empty")));

  // The older backup is picked on purpose: a restore that took the newest whatever the row would
  // show level 9 here.
  game.Tap(At(Backups, "Row1/Restore"));
  game.Wait(0.5);
  EXPECT_EQ(game.TextAt(At(Confirm, "Level")), "Level 4");
  EXPECT_FALSE(Pending());
  game.Tap(At(Confirm, "Yes"));
  RunnerRestarts();
  EXPECT_EQ(game.Prefs().GetInt(Key::GameLevel), 4);
}

TEST(BackupHourTest, AnHourOfPlayKeepsABackup) {
  harness::HarnessOptions options = harness::GameOptions();
  // Half-second frames bring an hour down to 7,200 frames, against 216,000 at 60 a second.
  options.frameSeconds = 0.5f;
  harness::EngineHarness game(options);
  ASSERT_TRUE(game.LoadScene("Game"));
  // The first wait stops 5 seconds short of the interval and the next ends 5 seconds past it, so
  // the single backup must be made within that gap.
  game.Wait(BackupManager::BackupIntervalSeconds - 5);
  EXPECT_TRUE(FarmBackups::List(game.DataFolder()).empty());
  game.Wait(10);
  ASSERT_EQ(FarmBackups::List(game.DataFolder()).size(), 1u);
}

}  // namespace
