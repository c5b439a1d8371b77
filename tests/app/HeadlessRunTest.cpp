// The program run headless, as a player's first minutes and as CI runs it: what it leaves in
// the data folder.

#include "core/Nrbf.h"
#include "platform/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class HeadlessRunTest : public testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() / ("pasture-run-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir_);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir_); }

  // `prefix` goes before the program (e.g. a `timeout` that signals it).
  int RunProgram(const std::string& arguments, const std::string& prefix = "") {
    std::string command = prefix + " \"" + PASTURE_PROGRAM + "\" --headless --data-dir \"" + dataDir_.string() +
                          "\" " + arguments + " > \"" + (dataDir_.string() + ".out") + "\" 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Output() const {
    std::ifstream file(dataDir_.string() + ".out");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::filesystem::path dataDir_;
};

TEST_F(HeadlessRunTest, AFirstRunStoresTheStartingCurrencies) {
  const double before = double(std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
  // Shorter than the first milking cycle (5 / 1.03 s), so nothing has been produced yet.
  ASSERT_EQ(RunProgram("--seconds 2"), 0);

  platform::SqlitePrefsStore prefs(dataDir_);
  for (const char* key : {"milkNum", "goldNum", "experienceValue"}) {
    const platform::PrefsValue* value = prefs.Find(key);
    ASSERT_NE(value, nullptr) << key;
    ASSERT_TRUE(std::holds_alternative<std::string>(*value)) << key << " is not stored as text";
    EXPECT_EQ(std::get<std::string>(*value), "0") << key;
  }
  for (const char* key : {"moneyNum", "geneFragmentNum"}) {
    const platform::PrefsValue* value = prefs.Find(key);
    ASSERT_NE(value, nullptr) << key;
    ASSERT_TRUE(std::holds_alternative<int>(*value)) << key << " is not stored as an int";
    EXPECT_EQ(std::get<int>(*value), 0) << key;
  }
  const platform::PrefsValue* lookAdsTime = prefs.Find("LookAdsTime");
  ASSERT_NE(lookAdsTime, nullptr);
  ASSERT_TRUE(std::holds_alternative<int>(*lookAdsTime));
  EXPECT_NEAR(double(std::get<int>(*lookAdsTime)), before, 120.0);
}

TEST_F(HeadlessRunTest, NothingIsSavedUntilSomethingChangesTheGameData) {
  ASSERT_EQ(RunProgram("--seconds 5"), 0);
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "game_SaveData" / "gameData.text"));
}

TEST_F(HeadlessRunTest, ASavedFileIsOneStringRecordOfTheGameData) {
  // The developer wipe rewrites the game data, which saves it.
  const std::filesystem::path script = dataDir_.string() + ".script";
  std::ofstream(script) << "wait 0.5\nkey 0\nwait 0.5\n";
  ASSERT_EQ(RunProgram("--scene Game --dev-keys --script \"" + script.string() + "\""), 0);
  std::filesystem::remove(script);
  const std::filesystem::path save = dataDir_ / "game_SaveData" / "gameData.text";
  ASSERT_TRUE(std::filesystem::exists(save));
  std::ifstream file(save, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  auto read = Nrbf::ReadString(bytes.str());
  ASSERT_TRUE(read.text) << read.error;
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(*read.text);
  std::vector<std::string> members;
  for (auto& [name, value] : json.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"bagData", "doubledData", "signInData", "buffTime"}));
}

// Two games on one data folder would each write over the other's progress: the second says the
// folder is in use and exits 2, and once the first is gone the folder is free again.
TEST_F(HeadlessRunTest, ASecondGameOnTheSameDataFolderExitsWithTwo) {
  std::filesystem::create_directories(dataDir_);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    std::freopen("/dev/null", "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    execl(PASTURE_PROGRAM, PASTURE_PROGRAM, "--headless", "--seconds", "100000", "--data-dir", dataDir_.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // The first game holds the folder once it has written its process id into the lock file.
  const std::string pid = std::to_string(first) + "\n";
  bool up = false;
  for (int i = 0; i < 2000 && !up; ++i) {
    std::ifstream lock(dataDir_ / "pasture.lock");
    std::stringstream text;
    text << lock.rdbuf();
    up = text.str() == pid;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(up) << "the first game never took the folder";
  EXPECT_EQ(RunProgram("--seconds 1"), 2);
  EXPECT_NE(Output().find("is in use by another game (process " + std::to_string(first) + ")"), std::string::npos)
      << Output();
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_EQ(RunProgram("--seconds 1"), 0) << "the lock goes with the process, however it ends";
}

// A start scene that cannot be used is refused with the file and node named, never a crash.
TEST_F(HeadlessRunTest, AStartSceneOfWrongJsonTypesExitsWithTwoNamingFileAndNode) {
  const std::filesystem::path assets = dataDir_.string() + ".assets";
  std::filesystem::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "Bad.json") << R"({"roots": [{"name": "Root", "children": [{"name": "Leaf", "components": ""}]}]})";
  EXPECT_EQ(RunProgram("--assets \"" + assets.string() + "\" --scene Bad --seconds 1"), 2);
  std::filesystem::remove_all(assets);
  const std::string output = Output();
  EXPECT_NE(output.find("Bad.json: Root/Leaf: components: expected a list"), std::string::npos) << output;
}

// A script run ends on SIGINT or SIGTERM like the window does: at the next frame, with what it
// changed committed. The unfinished script is no success and no failed expectation either: it
// exits as a shell reports a process ended by that signal.
struct StopSignalCase {
  const char* signal;
  int exitCode;
};
void PrintTo(const StopSignalCase& c, std::ostream* os) { *os << "SIG" << c.signal; }

class ScriptStopTest : public HeadlessRunTest, public testing::WithParamInterface<StopSignalCase> {};

TEST_P(ScriptStopTest, AScriptRunStopsOnTheSignalWithItsOwnExitCode) {
  const std::filesystem::path script = dataDir_.string() + ".script";
  std::ofstream(script) << "key 2\nwait 100000000\n";
  const auto started = std::chrono::steady_clock::now();
  const int code = RunProgram("--scene Game --dev-keys --script \"" + script.string() + "\"",
                              std::string("timeout -k 30 --preserve-status -s ") + GetParam().signal + " 2");
  std::filesystem::remove(script);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25)) << "the signal was ignored";
  EXPECT_EQ(code, GetParam().exitCode) << Output();
  EXPECT_NE(Output().find(std::string("stopped by a signal (SIG") + GetParam().signal + ")"),
            std::string::npos)
      << Output();
  EXPECT_EQ(platform::SqlitePrefsStore(dataDir_).GetInt("moneyNum"), 200);
}

INSTANTIATE_TEST_SUITE_P(HeadlessRun, ScriptStopTest,
                         testing::Values(StopSignalCase{"INT", 130}, StopSignalCase{"TERM", 143}),
                         [](const testing::TestParamInfo<StopSignalCase>& info) {
                           return info.param.signal;
                         });

}  // namespace
