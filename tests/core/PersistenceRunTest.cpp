// Progress kept between runs of the program itself: a second run goes on from what the first
// stored, and a run killed at any moment leaves both stores readable.

#include "core/BigInt.h"
#include "core/Nrbf.h"
#include "platform/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Summary {
  BigInt milk;
  BigInt gold;
  int level = 0;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class PersistenceRunTest : public testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() / ("pasture-persist-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dataDir_);
    std::filesystem::remove(OutputPath());
  }

  std::filesystem::path OutputPath() const { return dataDir_.string() + ".out"; }

  // Runs the program headless to its end; the exit code, with its output in OutputPath().
  int RunProgram(const std::string& arguments) {
    const std::string command = std::string("\"") + PASTURE_PROGRAM + "\" --headless --data-dir \"" +
                                dataDir_.string() + "\" " + arguments + " > \"" + OutputPath().string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The one-line summary of the last run.
  ::testing::AssertionResult ReadSummary(Summary& summary) {
    const std::string output = ReadFile(OutputPath());
    static const std::regex line(R"(scene Game; milk (\d+), gold (\d+), money -?\d+, level (\d+))");
    std::smatch match;
    if (!std::regex_search(output, match, line)) return ::testing::AssertionFailure() << "no summary in:\n" << output;
    summary.milk = BigInt::Parse(match[1].str());
    summary.gold = BigInt::Parse(match[2].str());
    summary.level = std::stoi(match[3].str());
    return ::testing::AssertionSuccess();
  }

  // Starts the program headless and kills it without warning `delay` later.
  void RunAndKill(const std::vector<std::string>& arguments, std::chrono::milliseconds delay) {
    std::vector<std::string> args{PASTURE_PROGRAM, "--headless", "--data-dir", dataDir_.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
  }

  std::filesystem::path dataDir_;
};

TEST_F(PersistenceRunTest, ASecondRunGoesOnFromTheStoredProgress) {
  {
    // A level of its own, so the runs show it read back rather than the default.
    platform::SqlitePrefsStore prefs(dataDir_);
    prefs.SetInt("gameLevel", 2);
    prefs.Commit();
  }
  ASSERT_EQ(RunProgram("--seconds 600"), 0);
  Summary first;
  ASSERT_TRUE(ReadSummary(first));
  EXPECT_EQ(first.level, 2);
  ASSERT_GT(first.gold, 0) << "ten minutes earn gold";
  {
    platform::SqlitePrefsStore prefs(dataDir_);
    EXPECT_EQ(prefs.GetString("milkNum"), first.milk.ToString());
    EXPECT_EQ(prefs.GetString("goldNum"), first.gold.ToString());
    EXPECT_EQ(prefs.GetInt("gameLevel"), first.level);
  }

  ASSERT_EQ(RunProgram("--seconds 600"), 0);
  Summary second;
  ASSERT_TRUE(ReadSummary(second));
  // The runs are deterministic: starting afresh would end on exactly the first run's gold.
  EXPECT_GT(second.gold, first.gold);
  EXPECT_GE(second.gold - first.gold, first.gold / BigInt(2)) << "the second run earned on top of the first";
  EXPECT_EQ(second.level, first.level);
  platform::SqlitePrefsStore prefs(dataDir_);
  EXPECT_EQ(prefs.GetString("milkNum"), second.milk.ToString());
  EXPECT_EQ(prefs.GetString("goldNum"), second.gold.ToString());
}

// Checks that both stores open cleanly: the preferences pass SQLite's own check and load without
// being set aside, the save file is absent or one whole record.
void ExpectStoresReadable(const std::filesystem::path& dataDir, const std::string& when) {
  SCOPED_TRACE(when);
  const std::filesystem::path prefsFile = dataDir / platform::SqlitePrefsStore::FileName;
  if (std::filesystem::exists(prefsFile)) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(prefsFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
  }
  {
    platform::SqlitePrefsStore prefs(dataDir);
    for (const char* key : {"milkNum", "goldNum", "experienceValue"}) {
      const std::string value = prefs.GetString(key, "0");
      EXPECT_FALSE(value.empty()) << key;
      EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos) << key << " = " << value;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(prefsFile.string() + std::string(platform::SqlitePrefsStore::CorruptSuffix)));
  const std::filesystem::path save = dataDir / "game_SaveData" / "gameData.text";
  if (std::filesystem::exists(save)) {
    Nrbf::ReadResult read = Nrbf::ReadString(ReadFile(save));
    ASSERT_TRUE(read.text) << read.error;
    EXPECT_FALSE(nlohmann::json::parse(*read.text, nullptr, false).is_discarded());
  }
}

TEST_F(PersistenceRunTest, AKilledRunLeavesBothStoresReadable) {
  // The developer wipe rewrites the preferences and the save file on every press, so a kill
  // lands amid writes of both stores.
  const std::filesystem::path script = dataDir_.string() + ".script";
  {
    std::ofstream out(script);
    out << "wait 1.5\n";
    for (int i = 0; i < 3000; ++i) out << "wait 0.05\nkey " << (i % 3 == 0 ? "0" : "1") << "\n";
  }
  std::mt19937 random(20260101);
  std::uniform_int_distribution<int> delayMs(30, 900);
  for (int run = 0; run < 6; ++run) {
    const std::chrono::milliseconds delay(delayMs(random));
    const std::string when = "run " + std::to_string(run) + " killed after " + std::to_string(delay.count()) + " ms";
    if (run % 2 == 0) RunAndKill({"--seconds", "600"}, delay);
    else RunAndKill({"--scene", "Game", "--dev-keys", "--script", script.string()}, delay);
    ExpectStoresReadable(dataDir_, when);
  }
  std::filesystem::remove(script);
  // And the game still starts on what was left.
  EXPECT_EQ(RunProgram("--seconds 5"), 0);
  Summary after;
  EXPECT_TRUE(ReadSummary(after));
}

}  // namespace
