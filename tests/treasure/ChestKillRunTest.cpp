// The program itself killed without warning while a chest's cards are being revealed: what the
// chest credited and the hunt's move past it reach the store together, so the next run neither
// loses those rewards nor lets the chest pay again.

#include "core/JsonUtils.h"
#include "core/TreasureHuntData.h"
#include "platform/prefs/SqlitePrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string Panel = "Canvas/Panels/TreasureHuntPanel";
const std::string Reward = Panel + "/Content/Content/Reward";
const std::string TapArea = "Canvas/Dialogs/OpenChestPanel/Content/TapToContinue";

// Into the reveal of the first chest: the start video, the time video, the chest, one card.
const std::string IntoTheReveal =
    "wait 2\n"
    "tap Canvas/BottomBg/BottomBar/TreasureBtn\nwait 0.5\n"
    "tap " + Panel + "/Content/Content/Start/StartBtn\nwait 5.5\nclose-ad\nwait 2\n"
    "tap " + Reward + "/Btns/LookAds\nwait 5.5\nclose-ad\nwait 0.5\n"
    "tap " + Reward + "/RewardList/Chest0\nwait 0.5\n"
    "tap " + TapArea + "\nwait 0.5\n";

struct Stored {
  std::string money, fragments, hunt;
  bool operator==(const Stored&) const = default;
};

// One value of the store as the committed file holds it; nothing while it cannot be read.
std::optional<std::string> ReadCommitted(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &select, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(select) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(select, 0);
        value = text ? reinterpret_cast<const char*>(text) : "";
      }
      sqlite3_finalize(select);
    }
  }
  sqlite3_close(db);
  return value;
}

class ChestKillRunTest : public testing::Test {
 protected:
  void SetUp() override {
    base_ = std::filesystem::temp_directory_path() / ("pasture-chest-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_);
  }
  void TearDown() override { std::filesystem::remove_all(base_); }

  std::filesystem::path Folder(const std::string& name) { return base_ / name; }

  std::filesystem::path WriteScript(const std::string& name, const std::string& text) {
    const std::filesystem::path path = base_ / (name + ".txt");
    std::ofstream(path) << text;
    return path;
  }

  std::vector<std::string> Arguments(const std::filesystem::path& data, const std::filesystem::path& script) {
    return {PASTURE_PROGRAM, "--headless",      "--seed", "7", "--scene", "Game", "--data-dir", data.string(),
            "--script",      script.string()};
  }

  pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return child;
  }

  int RunToEnd(const std::filesystem::path& data, const std::filesystem::path& script) {
    int status = 0;
    waitpid(Spawn(Arguments(data, script)), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static Stored Read(const std::filesystem::path& data) {
    const std::filesystem::path file = data / platform::SqlitePrefsStore::FileName;
    return {ReadCommitted(file, "moneyNum").value_or("0"), ReadCommitted(file, "geneFragmentNum").value_or("0"),
            ReadCommitted(file, "treasureHunt").value_or("")};
  }

  static int StageOf(const std::string& hunt) {
    auto record = JsonUtils::FromJson<TreasureHuntData>(hunt, "test");
    return record ? record->stage : -1;
  }

  std::filesystem::path base_;
};

TEST_F(ChestKillRunTest, AKillDuringTheRevealNeitherLosesNorRepaysTheChest) {
  // A run that ends normally in the same place shows what the chest credits with this seed.
  const std::filesystem::path reference = Folder("reference");
  ASSERT_EQ(RunToEnd(reference, WriteScript("reference", IntoTheReveal)), 0);
  const Stored credited = Read(reference);
  ASSERT_EQ(StageOf(credited.hunt), 1) << credited.hunt;
  ASSERT_TRUE(credited.money != "0" || credited.fragments != "0") << "this seed's chest must pay more than gold";

  // The same run left waiting amid the reveal, killed once the chest's move is committed.
  const std::filesystem::path killed = Folder("killed");
  const pid_t child = Spawn(Arguments(killed, WriteScript("killed", IntoTheReveal + "wait 100000\n")));
  ASSERT_GT(child, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (StageOf(Read(killed).hunt) != 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  const Stored afterKill = Read(killed);
  ASSERT_EQ(StageOf(afterKill.hunt), 1) << "the run never reached the reveal";
  EXPECT_EQ(afterKill.money, credited.money);
  EXPECT_EQ(afterKill.fragments, credited.fragments);

  // The next run shows the chest taken, and tapping it pays nothing.
  const std::filesystem::path again = WriteScript(
      "again", "wait 0.5\ntap Canvas/BottomBg/BottomBar/TreasureBtn\nwait 0.5\n"
               "expect active " + Reward + "/RewardList/Chest0/Mask true\n"
               "tap " + Reward + "/RewardList/Chest0\nwait 0.5\n"
               "expect active Canvas/Dialogs/OpenChestPanel false\n");
  ASSERT_EQ(RunToEnd(killed, again), 0);
  const Stored afterRestart = Read(killed);
  EXPECT_EQ(afterRestart.money, credited.money);
  EXPECT_EQ(afterRestart.fragments, credited.fragments);
  EXPECT_EQ(StageOf(afterRestart.hunt), 1);
}

}  // namespace
