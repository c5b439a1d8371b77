/*
 * Checks how game progress is written to, and read back from, a save file that wraps JSON text in
 * a binary container. The fixture points the installed services at a temporary folder, so the load
 * and save calls work on real files there. Expected bytes are built by hand instead of taken from
 * the writer, which lets the reader and the writer be tested apart. Loading fills a record that
 * already holds design data, so each test starts from the same design record and compares against
 * it. The later tests cover damaged files, blocked writes and the plain JSON design files.
 */
#include "core/GameDataUtils.h"

#include "core/JsonUtils.h"
#include "platform/core/Services.h"
#include "platform/files/AtomicFile.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;
using platform::testing::TempFolder;

// Takes a byte list because a string made from a C literal would stop at the first zero byte, and
// the container begins with one.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The container spelled out byte by byte: header, string record head, length, text, end.
std::string HandBuiltSave(const std::string& json) {
  // These 22 bytes sit at offsets 0 to 21, so the length starts at offset 22. The corrupt cases
  // below patch bytes by these offsets and must change if this block does.
  std::string bytes = Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00});
  // Writes the length seven bits at a time, lowest first, with the top bit set while more follows.
  // For 200 the first byte is 72 plus 0x80, which is 0xC8, and the second is 0x01. A length of
  // zero still gives one zero byte, because the test for the end comes after the push.
  for (std::size_t length = json.size();; length >>= 7) {
    bytes.push_back(static_cast<char>((length & 0x7F) | (length >= 0x80 ? 0x80 : 0)));
    if (length < 0x80) break;
  }
  return bytes + json + "\x0B";
}

// What the design data gives a new player: a starting bag and the seven sign-in days.
GameData Design() {
  GameData data;
  data.bagData = {{"Income x2", BagItemType::Chip, 2, 1800, 1, 0}};
  for (int day = 0; day < 7; ++day) {
    // Days 1 to 6 give gold and day 7 gives money, with the amount equal to the day number. The
    // seven entries matter: a saved list of another length is refused on load.
    data.signInData.data.push_back(
        {"Day", day == 6 ? SignInRewardType::Money : SignInRewardType::Gold, day + 1, false});
  }
  return data;
}

std::string ReadAll(const std::filesystem::path& path) {
  return platform::ReadFile(path).value_or("<missing>");
}

// Each test gets its own folder and its own installed services. The earlier services are held in a
// member and put back in TearDown, so a test may install others midway without undoing it.
class GameDataUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services services;
    services.dataFolder = folder.Path();
    previous = platform::InstallServices(services);
  }
  void TearDown() override { platform::InstallServices(previous); }

  std::filesystem::path SavePath() const { return folder / "game_SaveData" / "gameData.text"; }
  std::filesystem::path CorruptPath() const { return folder / "game_SaveData" / "gameData.text.corrupt"; }

  // Puts exact bytes where the loader looks, without going through SaveGameData. The folder is
  // created first because no save has run yet in most of the tests that call this.
  void PlaceSave(const std::string& bytes) {
    std::filesystem::create_directories(SavePath().parent_path());
    ASSERT_TRUE(platform::WriteFileAtomically(SavePath(), bytes));
  }

  TempFolder folder;
  platform::Services previous;
};

TEST_F(GameDataUtilsTest, NamesTheSaveFileInsideTheDataFolder) {
  EXPECT_EQ(GameDataUtils::GameDataPath(), folder / "game_SaveData");
  EXPECT_EQ(GameDataUtils::GameDataTotalPath(), SavePath());
}

// Compares the whole file with the hand-built container, so a change in a single header byte, the
// length or the end byte fails here even if the loader would accept it. The temp file must also be
// gone after a successful save.
TEST_F(GameDataUtilsTest, SaveCreatesTheFolderAndWritesTheJsonInsideTheContainer) {
  GameData data = Design();
  data.buffTime = 1700000000;
  CapturedLog log;
  ASSERT_TRUE(GameDataUtils::SaveGameData(data));
  const std::string json = JsonUtils::ToJson(data);
  ASSERT_GT(json.size(), 127u);  // the length takes two bytes
  EXPECT_EQ(ReadAll(SavePath()), HandBuiltSave(json));
  EXPECT_TRUE(log.Has(LogLevel::Info, {"存档成功"}));
  EXPECT_FALSE(std::filesystem::exists(platform::AtomicTempPath(SavePath())));
}

// Merging goes down into nested objects: signInData is present but has no data list, so index and
// signInTime change while the seven design days stay. The returned reference is the caller's own
// record, not a copy.
TEST_F(GameDataUtilsTest, LoadOverwritesTheMembersTheFileHoldsAndKeepsTheRest) {
  PlaceSave(HandBuiltSave(R"({"buffTime":42,"signInData":{"index":3,"signInTime":1700000000}})"));
  GameData data = Design();
  CapturedLog log;
  GameData& loaded = GameDataUtils::LoadGameData(data);
  EXPECT_EQ(&loaded, &data);
  EXPECT_EQ(data.buffTime, 42);
  EXPECT_EQ(data.signInData.index, 3);
  EXPECT_EQ(data.signInData.signInTime, 1700000000);
  EXPECT_EQ(data.signInData.data, Design().signInData.data);
  EXPECT_EQ(data.bagData, Design().bagData);
  EXPECT_TRUE(log.Has(LogLevel::Info, {"读档成功"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GameDataUtilsTest, WhatIsSavedLoadsBackIntoAFreshDesignRecord) {
  GameData saved = Design();
  // An emptied bag must come back empty. If the save left out empty lists, the load would keep the
  // design's one item and the comparison would fail.
  saved.bagData.clear();
  saved.doubledData = {{2, 1700003600, true}, {3, 1700007200, false}};
  saved.signInData.index = 5;
  saved.signInData.data[4].isReceived = true;
  saved.buffTime = 1700000300;
  ASSERT_TRUE(GameDataUtils::SaveGameData(saved));
  GameData loaded = Design();
  EXPECT_TRUE(GameDataUtils::LoadGameData(loaded) == saved);
}

// A missing file is the normal state of a new player, so it is not treated as damage: no log entry
// at any of the three levels and no copy set aside.
TEST_F(GameDataUtilsTest, AFirstRunWithoutAFileChangesNothingAndLogsNothing) {
  GameData data = Design();
  CapturedLog log;
  GameDataUtils::LoadGameData(data);
  EXPECT_TRUE(data == Design());
  EXPECT_EQ(log.Count(LogLevel::Info) + log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(std::filesystem::exists(CorruptPath()));
}

struct CorruptSave {
  const char* name;
  std::string bytes;
  const char* reason;  // a fragment of the logged reason
};
// Lets GoogleTest print the case name in failures in place of raw bytes. It has to live in the
// same namespace as the type to be found.
void PrintTo(const CorruptSave& c, std::ostream* os) { *os << c.name; }

// Works on its own copy of the bytes, so GoodSave stays intact for the next case. The offset must
// lie inside the string.
std::string WithByte(std::string bytes, std::size_t offset, unsigned char value) {
  bytes[offset] = static_cast<char>(value);
  return bytes;
}

// Holds 38 bytes: 22 of head, one length byte, 14 of JSON and the end byte. It stands before the
// suite below, whose cases are built from it.
const std::string GoodSave = HandBuiltSave(R"({"buffTime":7})");

class GameDataUtilsCorruptTest : public GameDataUtilsTest,
                                 public ::testing::WithParamInterface<CorruptSave> {};

// A file that cannot be decoded is moved, not copied: the bytes turn up under the corrupt name and
// the save path is empty. The record must equal the design data, so nothing from a half-read file
// may leak into it.
TEST_P(GameDataUtilsCorruptTest, IsKeptAsideAndTheGameGoesOnFromTheDesignData) {
  const CorruptSave& c = GetParam();
  PlaceSave(c.bytes);
  GameData data = Design();
  {
    CapturedLog log;
    GameDataUtils::LoadGameData(data);
    EXPECT_TRUE(log.Has(LogLevel::Error, {SavePath().string(), c.reason, "gameData.text.corrupt"}));
    EXPECT_FALSE(log.Has(LogLevel::Info, {"读档成功"}));
  }
  EXPECT_TRUE(data == Design());
  EXPECT_EQ(ReadAll(CorruptPath()), c.bytes);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));

  // The next save starts a fresh file and leaves the kept copy alone.
  data.buffTime = 99;
  ASSERT_TRUE(GameDataUtils::SaveGameData(data));
  EXPECT_EQ(ReadAll(CorruptPath()), c.bytes);
  GameData reloaded = Design();
  EXPECT_EQ(GameDataUtils::LoadGameData(reloaded).buffTime, 99);
}

// The cases follow the order of decoding: header, record type, length, end byte, then the JSON
// itself. In LengthPastTheEnd the length byte at offset 22 goes from 14 to 0x70, or 112, while
// only 15 bytes follow it. The last two have a sound container, so only the JSON step can reject
// them. The lambda turns each case name into a test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    GameDataUtils, GameDataUtilsCorruptTest,
    ::testing::Values(CorruptSave{"EmptyFile", "", "offset 0"},
                      CorruptSave{"BadHeader", WithByte(GoodSave, 0, 0x01), "SerializedStreamHeader"},
                      CorruptSave{"WrongHeaderId", WithByte(GoodSave, 8, 0x7F), "HeaderId"},
                      CorruptSave{"WrongRecordType", WithByte(GoodSave, 17, 0x07), "BinaryObjectString"},
                      CorruptSave{"LengthPastTheEnd", WithByte(GoodSave, 22, 0x70), "past the end"},
                      CorruptSave{"NoEndRecord", GoodSave.substr(0, GoodSave.size() - 1), "MessageEnd"},
                      CorruptSave{"PlainJsonWithoutContainer", R"({"buffTime":7})", "SerializedStreamHeader"},
                      CorruptSave{"BadJson", HandBuiltSave(R"({"buffTime":)"), "JSON"},
                      CorruptSave{"JsonNotAnObject", HandBuiltSave("[1,2]"), "JSON"}),
    [](const ::testing::TestParamInfo<CorruptSave>& info) { return std::string(info.param.name); });

// The JSON parses but one member has the wrong type, so the load counts as a success with an error
// beside it. Unlike a file that cannot be decoded, this one stays in place and the corrupt name
// receives a copy.
TEST_F(GameDataUtilsTest, AFileWithUnusableMembersLoadsTheRestAndKeepsACopy) {
  const std::string bytes = HandBuiltSave(R"({"buffTime":"soon","signInData":{"index":3}})");
  PlaceSave(bytes);
  GameData data = Design();
  CapturedLog log;
  GameDataUtils::LoadGameData(data);
  EXPECT_EQ(data.signInData.index, 3);
  EXPECT_EQ(data.buffTime, Design().buffTime);
  EXPECT_TRUE(log.Has(LogLevel::Error, {SavePath().string(), "gameData.text.corrupt"}));
  EXPECT_TRUE(log.Has(LogLevel::Info, {"读档成功"}));
  EXPECT_EQ(ReadAll(CorruptPath()), bytes);
  EXPECT_EQ(ReadAll(SavePath()), bytes);
}

// The sign-in feature indexes seven days; a saved list of another length gives way to the
// design data's days, and the file is kept beside for inspection.
TEST_F(GameDataUtilsTest, ASignInListWithAWrongDayCountKeepsTheDesignDays) {
  struct Case {
    const char* name;
    const char* json;
    int index;
    // Null skips the checks of the log and the kept copy, for a case whose list is simply absent.
    const char* logged;
  };
  // The index is taken from the file in all three cases, even when the list next to it is refused.
  // The last case shows that 6, the highest index of seven days, is accepted.
  const Case cases[] = {
      {"five days", R"({"signInData":{"index":2,"data":[{},{},{},{},{}]}})", 2, "signInData.data"},
      {"no days", R"({"signInData":{"index":1,"data":[]}})", 1, "signInData.data"},
      {"last day", R"({"signInData":{"index":6}})", 6, nullptr},
  };
  for (const Case& c : cases) {
    PlaceSave(HandBuiltSave(c.json));
    CapturedLog log;
    GameData data = Design();
    GameDataUtils::LoadGameData(data);
    EXPECT_EQ(data.signInData.index, c.index) << c.name;
    EXPECT_EQ(data.signInData.data, Design().signInData.data) << c.name;
    if (c.logged) {
      EXPECT_TRUE(log.Has(LogLevel::Error, {SavePath().string(), c.logged})) << c.name;
      EXPECT_EQ(ReadAll(CorruptPath()), HandBuiltSave(c.json)) << c.name;
    }
    // Frees the name so the next round's check reads its own copy. Removing a file that is not
    // there only returns false.
    std::filesystem::remove(CorruptPath());
  }
}

// The new content goes to the temp path first, so failing there leaves the real file byte for byte
// as it was, and the next load still gives 111 instead of 222.
TEST_F(GameDataUtilsTest, AnInterruptedWriteLeavesTheOldFileWhole) {
  GameData old = Design();
  old.buffTime = 111;
  ASSERT_TRUE(GameDataUtils::SaveGameData(old));
  const std::string oldBytes = ReadAll(SavePath());

  // The temp file cannot be made, as if the write died before the rename.
  std::filesystem::create_directory(platform::AtomicTempPath(SavePath()));
  GameData next = old;
  next.buffTime = 222;
  CapturedLog log;
  EXPECT_FALSE(GameDataUtils::SaveGameData(next));
  EXPECT_FALSE(log.Has(LogLevel::Info, {"存档成功"}));
  EXPECT_EQ(ReadAll(SavePath()), oldBytes);
  GameData loaded = Design();
  EXPECT_EQ(GameDataUtils::LoadGameData(loaded).buffTime, 111);
}

TEST_F(GameDataUtilsTest, AHalfWrittenTempFromACrashIsNeitherReadNorInTheWay) {
  GameData old = Design();
  old.buffTime = 111;
  ASSERT_TRUE(GameDataUtils::SaveGameData(old));
  // The temporary stream closes at the end of this statement, so the 12 bytes, less than the
  // container's head, are on disk before the load runs.
  std::ofstream(platform::AtomicTempPath(SavePath()), std::ios::binary) << GoodSave.substr(0, 12);

  GameData loaded = Design();
  CapturedLog log;
  EXPECT_EQ(GameDataUtils::LoadGameData(loaded).buffTime, 111);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  old.buffTime = 222;
  ASSERT_TRUE(GameDataUtils::SaveGameData(old));
  GameData reloaded = Design();
  EXPECT_EQ(GameDataUtils::LoadGameData(reloaded).buffTime, 222);
}

// A save must not destroy the only copy of a bad file. While no aside name is free, SaveGameData
// returns false and the bad bytes stay put; once a name is free, the save moves them there first
// and then writes.
TEST_F(GameDataUtilsTest, ABadFileThatCannotBeKeptIsNotSavedOverUntilItCanBe) {
  const std::string bad = WithByte(GoodSave, 0, 0x01);
  PlaceSave(bad);
  // Every name a copy may take is held by a non-empty folder: neither a move nor a copy can go.
  auto blockAsideNames = [this] {
    std::filesystem::create_directories(CorruptPath() / "blocker");
    // The plain name counts as one of the MaxAsideCopies names, so the numbers run from 1 to one
    // below the limit.
    for (int number = 1; number < platform::MaxAsideCopies; ++number) {
      std::filesystem::path numbered = CorruptPath();
      numbered += "." + std::to_string(number);
      std::filesystem::create_directories(numbered / "blocker");
    }
  };
  blockAsideNames();
  GameData data = Design();
  {
    CapturedLog log;
    GameDataUtils::LoadGameData(data);
    EXPECT_TRUE(log.Has(LogLevel::Error, {SavePath().string(), "could not be kept aside"}));
  }
  EXPECT_TRUE(data == Design());
  {
    CapturedLog log;
    EXPECT_FALSE(GameDataUtils::SaveGameData(data));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"not saving", SavePath().string()}));
  }
  EXPECT_EQ(ReadAll(SavePath()), bad);

  // Only the plain name is freed and the numbered ones stay blocked, so the copy has to land
  // exactly at CorruptPath. No load comes in between: the save itself does the keeping.
  std::filesystem::remove_all(CorruptPath());
  data.buffTime = 5;
  ASSERT_TRUE(GameDataUtils::SaveGameData(data));
  EXPECT_EQ(ReadAll(CorruptPath()), bad);
  GameData reloaded = Design();
  EXPECT_EQ(GameDataUtils::LoadGameData(reloaded).buffTime, 5);
}

// An ordinary file already holds the folder's name, so the directory cannot be created. The error
// must name that path.
TEST_F(GameDataUtilsTest, ASaveFolderThatCannotBeMadeFailsTheSaveWithTheReason) {
  std::ofstream(folder / "game_SaveData") << "a file where the folder belongs";
  CapturedLog log;
  EXPECT_FALSE(GameDataUtils::SaveGameData(Design()));
  EXPECT_TRUE(log.Has(LogLevel::Error, {"game_SaveData"}));
  EXPECT_FALSE(log.Has(LogLevel::Info, {"存档成功"}));
}

// Default services carry no data folder, so there is no path to give. The fixture's folder must
// stay empty, which shows that the earlier setting is not used.
TEST_F(GameDataUtilsTest, ARunWithoutADataFolderNeitherReadsNorWrites) {
  platform::InstallServices(platform::Services{});
  EXPECT_EQ(GameDataUtils::GameDataTotalPath(), std::nullopt);
  EXPECT_FALSE(GameDataUtils::SaveGameData(Design()));
  GameData data = Design();
  EXPECT_TRUE(GameDataUtils::LoadGameData(data) == Design());
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// Design files are plain JSON without the container. Members left out take the record's defaults,
// here money "0", level 1 and two ads, and an absent list is empty. The outer cowDatas is an
// object that holds a list of the same name.
TEST_F(GameDataUtilsTest, DesignTaskDataFillsMissingMembersWithDefaults) {
  const std::filesystem::path file = folder / "TaskData.json";
  std::ofstream(file)
      << R"({"taskDatas":[{"type":1,"numberOfTimes":10}],"cowDatas":{"cowDatas":[{"stage":1}]}})";
  CapturedLog log;
  const TaskData taskData = GameDataUtils::LoadDesignTaskData(file);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  ASSERT_EQ(taskData.taskDatas.size(), 1u);
  EXPECT_EQ(taskData.taskDatas[0].type, TaskType::ClickCow);
  EXPECT_EQ(taskData.taskDatas[0].numberOfTimes, 10);
  EXPECT_EQ(taskData.taskDatas[0].money, "0");
  EXPECT_TRUE(taskData.shopDatas.empty());
  ASSERT_EQ(taskData.cowDatas.cowDatas.size(), 1u);
  EXPECT_EQ(taskData.cowDatas.cowDatas[0].level, 1);
  EXPECT_EQ(taskData.cowDatas.cowDatas[0].needLookAds, 2);
}

// Cut-off JSON and an absent file end the same way for both loaders: an empty record and an error
// with the path. Here absence is an error, unlike a missing save file.
TEST_F(GameDataUtilsTest, AMissingOrBrokenDesignFileIsLoggedAndGivesAnEmptyRecord) {
  const std::filesystem::path broken = folder / "GameData.json";
  std::ofstream(broken) << R"({"bagData":[)";
  for (const std::filesystem::path& file : {broken, folder / "absent.json"}) {
    CapturedLog log;
    EXPECT_TRUE(GameDataUtils::LoadDesignGameData(file) == GameData{});
    EXPECT_TRUE(GameDataUtils::LoadDesignTaskData(file) == TaskData{});
    EXPECT_TRUE(log.Has(LogLevel::Error, {file.string()}));
  }
}

}  // namespace
