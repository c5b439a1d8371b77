// Every stored file that is found damaged or refused by the system is told to the player once, on
// screen: a damaged file is moved aside (and the notice names where it went), a refused one is
// left where it is, and the rest of the progress is kept either way.

#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/Nrbf.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/ui/Text.h"
#include "tests/harness/EngineHarness.h"
#include "ui/SaveNotice.h"
#include "tests/harness/FaultyDisk.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

using harness::DiskFault;
using harness::FaultyDisk;

// The panel is active only while a notice shows, so its active state answers whether the player is
// being told something; the label carries both the term and the text with the file's path filled
// in.
constexpr const char* NoticePath = "Canvas/SaveNotice/Panel";
constexpr const char* LabelPath = "Canvas/SaveNotice/Panel/Label";

// Selects the checks made after the start: one copy with the same bytes beside the file, or no
// copy and an unchanged file, which is compared once more after the store has closed.
enum class Outcome {
  MovedAside,  // a copy beside the file's path ends in .corrupt, and the notice names it
  KeptInPlace  // the file is where it was, byte for byte, and nothing is beside it
};

// `fault` and `readErrno` are two separate routes to a refusal. The first acts on the preferences
// store, which is opened through the faulty disk's VFS; the second acts on files read through the
// platform's file hook.
struct BadFileCase {
  const char* name;
  const char* file;  // relative to the data folder
  std::function<void(const std::filesystem::path& file)> spoil;
  DiskFault fault;         // for a refusal root cannot stage
  int readErrno;           // injected on reads of `file` (0: none)
  const char* term;        // the first notice shown
  Outcome outcome;
  bool goldKept;  // the gold of the earlier run is shown
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// The stream is a temporary, so the file is closed and its bytes handed to the system by the end
// of the statement. The parent folder must already exist.
void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The markers stand in for contents, so a folder that was moved aside compares equal to the folder
// it was before.
std::string Read(const std::filesystem::path& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return "<folder>";
  // Past the injected faults: what is really on the disk.
  std::ifstream file(path, std::ios::binary);
  // A missing file must differ from an empty one, whose result is "", or the empty save file case
  // could not tell them apart.
  if (!file) return "<none>";
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The JSON text wrapped in the record format the game reads. The plain JSON case writes the same
// text without the wrapping and is expected to be moved aside.
std::string ValidSave() { return *Nrbf::WriteString(R"({"bagData":[],"buffTime":0})"); }

// The gold lives in the preferences and the bag in the save file, so damage to the save file
// leaves 82000 gold on show, while a lost or unreadable preferences file shows 0.
const BadFileCase Cases[] = {
    {"TruncatedSaveFile", "game_SaveData/gameData.text",
     [](const auto& file) { Write(file, ValidSave().substr(0, 20)); }, DiskFault::None, 0,
     "SaveNotice_SaveFileMovedAside", Outcome::MovedAside, true},
    {"EmptySaveFile", "game_SaveData/gameData.text", [](const auto& file) { Write(file, ""); }, DiskFault::None, 0,
     "SaveNotice_SaveFileMovedAside", Outcome::MovedAside, true},
    {"GarbageSaveFile", "game_SaveData/gameData.text", [](const auto& file) { Write(file, "\x13\x37garbage\xff"); },
     DiskFault::None, 0, "SaveNotice_SaveFileMovedAside", Outcome::MovedAside, true},
    {"PlainJsonSaveFile", "game_SaveData/gameData.text",
     [](const auto& file) { Write(file, R"({"bagData":[],"buffTime":0})"); }, DiskFault::None, 0,
     "SaveNotice_SaveFileMovedAside", Outcome::MovedAside, true},
    {"SavePathIsAFolder", "game_SaveData/gameData.text",
     [](const auto& file) {
       // The earlier run left a file at this path, and no folder can be created until it is gone.
       // The inner folder makes the obstacle a non-empty one.
       std::filesystem::remove(file);
       std::filesystem::create_directories(file / "inside");
     },
     DiskFault::None, 0,
     "SaveNotice_SaveFileMovedAside", Outcome::MovedAside, true},
    {"UnreadableSaveFile", "game_SaveData/gameData.text", [](const auto& file) { Write(file, ValidSave()); },
     DiskFault::None, EACCES, "SaveNotice_SaveFileRefused", Outcome::KeptInPlace, true},
    {"GarbagePrefs", "prefs.sqlite", [](const auto& file) { Write(file, std::string(4096, '\x5a')); },
     DiskFault::None, 0, "SaveNotice_PrefsMovedAside", Outcome::MovedAside, false},
    {"TruncatedPrefs", "prefs.sqlite",
     [](const auto& file) { std::filesystem::resize_file(file, 100); }, DiskFault::None, 0,
     "SaveNotice_PrefsMovedAside", Outcome::MovedAside, false},
    {"ForeignPrefs", "prefs.sqlite",
     [](const auto& file) {
       // The store's own file is replaced by a sound SQLite database whose `prefs` table has other
       // columns, so only a look at the table's shape can tell that it is not the game's.
       std::filesystem::remove(file);
       sqlite3* db = nullptr;
       sqlite3_open(file.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE prefs(name, colour, size INTEGER)", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     },
     DiskFault::None, 0, "SaveNotice_PrefsMovedAside", Outcome::MovedAside, false},
    {"UnreadablePrefs", "prefs.sqlite", [](const auto&) {}, DiskFault::Unreadable, 0, "SaveNotice_PrefsRefused",
     Outcome::KeptInPlace, false},
};

class StorageNoticeTest : public testing::TestWithParam<BadFileCase> {
 protected:
  // The hook is shared by the process and would go on failing reads in later tests. Clearing it
  // here also covers a test that stopped at a failed ASSERT.
  void TearDown() override { platform::SetFileFaultHook({}); }

  // An earlier run of an older version: 82000 gold in the store, the bag in the save file only.
  void EarlierRun() {
    {
      // The block closes the store, so the gold is in the file before a case spoils it.
      platform::SqlitePrefsStore store(folder.Path());
      store.SetString("goldNum", "82000");
    }
    std::filesystem::create_directories(folder / "game_SaveData");
    Write(folder / "game_SaveData/gameData.text", ValidSave());
  }

  // Matches on the start of the name, so anything after ".corrupt" is accepted too. All matches
  // are returned, which lets the test insist on exactly one copy.
  std::vector<std::filesystem::path> Beside(const std::filesystem::path& file) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
      if (entry.path().filename().string().rfind(file.filename().string() + ".corrupt", 0) == 0)
        found.push_back(entry.path());
    return found;
  }

  platform::testing::TempFolder folder;
  FaultyDisk disk;
};

TEST_P(StorageNoticeTest, TellsThePlayerOnceAndKeepsTheFileOrMovesItAside) {
  const BadFileCase& c = GetParam();
  EarlierRun();
  const std::filesystem::path file = folder / c.file;
  c.spoil(file);
  // Taken after the spoiling and before any fault is set, so these are the bytes the game is about
  // to meet.
  const std::string before = Read(file);
  if (c.readErrno != 0) {
    // Fails reads of this one file with the case's error; 0 lets every other operation and path
    // through. The path and error are captured by value because the hook outlives this statement.
    platform::SetFileFaultHook([file, error = c.readErrno](platform::FileOperation operation,
                                                           const std::filesystem::path& path, std::size_t) {
      return operation == platform::FileOperation::Read && path == file ? error : 0;
    });
  }
  // Set before the store is constructed, so that the fault is already there when it opens its
  // file.
  disk.Set(c.fault);
  // The game gets only a raw pointer to the store, so the store has to outlive the inner block
  // that holds the game.
  auto store = std::make_unique<platform::SqlitePrefsStore>(folder.Path(), FaultyDisk::VfsName);
  harness::HarnessOptions options = harness::GameOptions();
  options.prefs = store.get();
  options.dataFolder = folder.Path();
  {
    harness::EngineHarness game(options);
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Step(2);
    ASSERT_TRUE(game.ActiveAt(NoticePath));
    const platform::Text& label = *game.Find(LabelPath)->GetComponent<platform::Text>();
    EXPECT_EQ(label.Term(), c.term);
    EXPECT_NE(label.GetDisplayedText().find(file.string()), std::string::npos) << label.GetDisplayedText();
    EXPECT_EQ(GameManager::instance->GoldNum(), c.goldKept ? 82000 : 0);
    const std::vector<std::filesystem::path> aside = Beside(file);
    if (c.outcome == Outcome::MovedAside) {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(Read(aside[0]), before) << "the damaged bytes are kept";
      // The copy's path begins with the original path, so the earlier check on the text would pass
      // with either; this one proves that the notice names the copy.
      EXPECT_NE(label.GetDisplayedText().find(aside[0].string()), std::string::npos) << label.GetDisplayedText();
    } else {
      EXPECT_TRUE(aside.empty());
      EXPECT_EQ(Read(file), before) << "a file the system refused is left as it is";
    }
    game.Wait(SaveNotice::ShowSeconds + 1);
    // A second, different notice may follow the first, so the panel may still be active as long as
    // it no longer shows this term.
    EXPECT_TRUE(!game.ActiveAt(NoticePath) || label.Term() != c.term) << "told once";
  }
  // The store closes while the fault is still set, and the file is then read again, which catches
  // anything written over it during shutdown.
  store.reset();
  disk.Set(DiskFault::None);
  if (c.outcome == Outcome::KeptInPlace) {
    EXPECT_EQ(Read(file), before) << "nothing was written over it";
  }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, StorageNoticeTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(StorageNoticeDataFolderTest, ADataFolderThatIsAFileIsLeftAsItIsAndTold) {
  platform::testing::TempFolder folder;
  Write(folder / "pasture", "a file of the player's");
  // The failure happens before the game exists, and the game's options never mention this folder.
  // The notice can only know the path because the failed call left it on record.
  EXPECT_FALSE(platform::EnsureDataFolder(folder / "pasture").has_value());
  harness::EngineHarness game(harness::GameOptions());
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Step(2);
  ASSERT_TRUE(game.ActiveAt(NoticePath));
  const platform::Text& label = *game.Find(LabelPath)->GetComponent<platform::Text>();
  EXPECT_EQ(label.Term(), "SaveNotice_NoDataFolder");
  EXPECT_NE(label.GetDisplayedText().find((folder / "pasture").string()), std::string::npos);
  EXPECT_EQ(Read(folder / "pasture"), "a file of the player's");
}

}  // namespace
