// Farms moved between data folders and kept as backups, on real stores of real games: an import
// replaces both stores exactly, a bad code changes nothing, and a backup brings a lost farm back.

#include "backup/FarmBackups.h"

#include "app/ScriptRunner.h"
#include "platform/files/AtomicFile.h"
#include "platform/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Short scripts play headless games, each in a named folder under one temporary root, and the
// checks then open the stores on disk afresh. A farm travels as a code: CodeOf writes it from one
// folder, SetPending leaves it waiting in another, and OpenPending or the next start of the game
// takes it in. Tests that expect a change first assert that the two farms differ, so an import
// that did nothing could not pass.
constexpr std::int64_t Now = 1799000000;
// Each tap is followed by a half-second wait, because the next one needs the dialog in its new
// state. The tests rely on this script leaving other prefs than a farm that only waited.
const char* const UpgradeOnce =
    "wait 30\n"
    "tap Canvas/Field/FarmField/Scroll/Content/Row0/TitleBg/UpgradeContent/Upgrade\n"
    "wait 0.5\n"
    "tap Canvas/Dialogs/CowUpgradeDialog/Content/Upgrade\n"
    "wait 0.5\n"
    "tap Canvas/Dialogs/CowUpgradeDialog/Content/CloseBtn\n"
    "wait 10\n";

class FarmBackupsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    // Clearing the root first removes what an earlier process with the same id may have left.
    root = fs::temp_directory_path() / ("pasture-backups-" + std::to_string(getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Plays `script` on the game scene of the folder `name`; returns the folder.
  fs::path Play(const std::string& name, const std::string& script) {
    // Playing the same name twice goes on in the same folder, which is how a farm is continued
    // after its stores were deleted.
    Options options;
    options.headless = true;
    options.startScene = "Game";
    options.dataDir = (root / name).string();
    std::ostringstream out, err;
    EXPECT_EQ(RunScript(script, name, options, out, err), 0) << err.str();
    return root / name;
  }

  static platform::PrefsTable::Map Table(const fs::path& folder) {
    // The store is a temporary that closes at the end of this statement, so the map is returned by
    // value.
    return platform::SqlitePrefsStore(folder).Entries();
  }
  static std::optional<platform::PrefsValue> Value(const platform::PrefsTable::Map& table, const char* key) {
    auto it = table.find(key);
    // A missing key gives an empty optional, so two tables that both lack it compare as equal.
    return it == table.end() ? std::nullopt : std::optional(it->second);
  }
  static std::string SaveFile(const fs::path& folder) {
    // A missing save file reads as "(none)", which makes it differ from a present one without
    // stopping the test.
    return platform::ReadFile(folder / "game_SaveData" / "gameData.text").value_or("(none)");
  }
  static std::string CodeOf(const fs::path& folder) {
    platform::SqlitePrefsStore store(folder);
    return FarmCode::Write(FarmBackups::Snapshot(store, folder, Now));
  }
  static FarmBackups::Opened OpenPending(const fs::path& folder) {
    // The store lives only for this call, so a later Table call reads the folder through a new
    // one.
    platform::SqlitePrefsStore store(folder);
    return FarmBackups::OpenPending(store, folder, Now);
  }

  fs::path root;
};

TEST_F(FarmBackupsTest, AnImportReplacesBothStoresExactlyAndKeepsTheReplacedFarm) {
  const fs::path from = Play("from", UpgradeOnce);
  const fs::path to = Play("to", "wait 3\n");
  const platform::PrefsTable::Map replaced = Table(to);
  // If both farms had the same prefs, the import could do nothing and the comparison below would
  // still hold.
  ASSERT_NE(Table(from), replaced);

  ASSERT_TRUE(FarmBackups::SetPending(to, CodeOf(from)));
  EXPECT_EQ(OpenPending(to), FarmBackups::Opened::Imported);
  EXPECT_EQ(Table(to), Table(from));
  EXPECT_EQ(SaveFile(to), SaveFile(from));
  EXPECT_EQ(OpenPending(to), FarmBackups::Opened::Nothing) << "an import is opened once";

  // The farm it replaced is the newest backup, whole.
  const std::vector<FarmBackups::Backup> backups = FarmBackups::List(to);
  // An ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(backups.empty());
  FarmCode::ReadResult kept = FarmCode::Read(platform::ReadFile(backups.front().file).value_or(""));
  ASSERT_TRUE(kept.farm);
  EXPECT_EQ(kept.farm->prefs, replaced);
}

TEST_F(FarmBackupsTest, ABadCodeWaitingAtStartChangesNothing) {
  const fs::path folder = Play("farm", UpgradeOnce);
  const std::string good = CodeOf(folder);
  const platform::PrefsTable::Map table = Table(folder);
  const std::string saveFile = SaveFile(folder);
  // Counted before any bad code is tried: a refused import must not store a backup of the current
  // farm either.
  const std::size_t backups = FarmBackups::List(folder).size();
  struct Case {
    const char* name;
    std::string code;
  };
  // The flipped byte keeps the length: 40 characters, one changed, then the rest from 41. An 'A'
  // becomes 'B' and anything else becomes 'A', so the character differs whatever it was. The
  // oversized code has the maximum number of characters after its 15-character header, so it is 15
  // over.
  for (const Case& bad :
       {Case{"truncated", good.substr(0, good.size() / 2)},
        Case{"flipped byte", good.substr(0, 40) + (good[40] == 'A' ? "B" : "A") + good.substr(41)},
        Case{"foreign text", "not a farm"}, Case{"future version", "PASTURE-FARM-9:" + good.substr(15)},
        Case{"oversized", "PASTURE-FARM-1:" + std::string(FarmCode::MaxCodeChars, 'A')}}) {
    SCOPED_TRACE(bad.name);
    ASSERT_TRUE(FarmBackups::SetPending(folder, bad.code));
    EXPECT_EQ(OpenPending(folder), FarmBackups::Opened::Refused);
    EXPECT_EQ(Table(folder), table);
    EXPECT_EQ(SaveFile(folder), saveFile);
    EXPECT_EQ(FarmBackups::List(folder).size(), backups);
    EXPECT_EQ(OpenPending(folder), FarmBackups::Opened::Nothing) << "the bad code is put aside, not retried";
  }
}

TEST_F(FarmBackupsTest, ABackupBringsALostFarmBack) {
  // The closing restart starts the game once more on the upgraded farm before its stores are lost.
  const fs::path folder = Play("farm", UpgradeOnce + std::string("restart\n"));
  const platform::PrefsTable::Map played = Table(folder);
  const std::string saveFile = SaveFile(folder);
  // The disk loses both stores; the game starts as a new farm and plays a little.
  fs::remove(folder / "prefs.sqlite");
  // Only the two stores are deleted. The backups folder stays, and the search below depends on it.
  fs::remove_all(folder / "game_SaveData");
  Play("farm", "wait 2\n");
  ASSERT_NE(Value(Table(folder), "CowData"), Value(played, "CowData"));

  // The newest backup that holds the upgraded roster is the farm before the loss.
  std::optional<std::string> code;
  // Backups made since the loss may come first in the list, so the newest cannot simply be taken.
  // An unreadable file becomes an empty code, yields no farm and is passed over.
  for (const FarmBackups::Backup& backup : FarmBackups::List(folder)) {
    FarmCode::ReadResult read = FarmCode::Read(platform::ReadFile(backup.file).value_or(""));
    if (read.farm && Value(read.farm->prefs, "CowData") == Value(played, "CowData")) {
      code = platform::ReadFile(backup.file);
      break;
    }
  }
  ASSERT_TRUE(code) << "no backup holds the farm before the loss";
  ASSERT_TRUE(FarmBackups::SetPending(folder, *code));
  std::ostringstream out, err;
  Options options;
  options.headless = true;
  options.startScene = "Game";
  options.dataDir = folder.string();
  // OpenPending is not called here: starting the game must take in the waiting farm by itself. The
  // script only asks for a pref, so hardly any play can change the stores before they are
  // compared.
  EXPECT_EQ(RunScript("pref gameLevel\n", "check", options, out, err), 0) << err.str();
  EXPECT_EQ(Value(Table(folder), "CowData"), Value(played, "CowData"));
  EXPECT_EQ(Value(Table(folder), "goldNum"), Value(played, "goldNum"));
  EXPECT_EQ(SaveFile(folder), saveFile);
}

TEST_F(FarmBackupsTest, AFarmWaitsWhileTheStoreCannotBeSaved) {
  const fs::path from = Play("from", UpgradeOnce);
  const fs::path to = Play("to", "wait 3\n");
  const platform::PrefsTable::Map table = Table(to);
  ASSERT_TRUE(FarmBackups::SetPending(to, CodeOf(from)));
  {
    // The inner block closes this store before Table opens another on the same folder.
    platform::SqlitePrefsStore store(to);
    store.StopSaving("a part of the farm could not be read");
    // The result is the same as for a bad code, but here the code stays waiting, as the import
    // further down shows.
    EXPECT_EQ(FarmBackups::OpenPending(store, to, Now), FarmBackups::Opened::Refused);
  }
  EXPECT_EQ(Table(to), table);
  EXPECT_EQ(OpenPending(to), FarmBackups::Opened::Imported) << "opened at the next start that can save it";
  EXPECT_EQ(Table(to), Table(from));
}

TEST_F(FarmBackupsTest, TheNewestFewAreKeptAndAnUnchangedFarmIsNotCopiedAgain) {
  const fs::path folder = root / "kept";
  FarmSnapshot farm;
  // Three more farms than the limit are kept, so the oldest three must go. Were the limit 10,
  // levels 1 to 13 would be written and the list would run from 13 down to 4.
  for (int level = 1; level <= FarmBackups::MaxBackups + 3; ++level) {
    farm.prefs["gameLevel"] = level;
    farm.exportedAt = Now + level;
    // The folder does not exist yet, so the first call has to create it. The second call gets the
    // same farm and must succeed without adding a file.
    ASSERT_TRUE(FarmBackups::Keep(folder, farm));
    ASSERT_TRUE(FarmBackups::Keep(folder, farm));
  }
  const std::vector<FarmBackups::Backup> backups = FarmBackups::List(folder);
  ASSERT_EQ(backups.size(), std::size_t(FarmBackups::MaxBackups));
  for (std::size_t i = 0; i < backups.size(); ++i) {
    EXPECT_EQ(backups[i].summary.level, FarmBackups::MaxBackups + 3 - int(i));
    EXPECT_EQ(backups[i].summary.exportedAt, Now + FarmBackups::MaxBackups + 3 - int(i));
  }
  // Files are counted on disk as well, since a dropped backup could vanish from the list and still
  // lie in the folder.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "backups")) ++files;
  EXPECT_EQ(files, std::size_t(FarmBackups::MaxBackups));
}

}  // namespace
