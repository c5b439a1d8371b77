/*
 * Runs the task list inside the game scene. A stored list and the index of the next design task go
 * into the preferences before the start; the manager then tops the list up to four rows from the
 * design list and moves the index on. Progress comes from real game calls and waits, and claiming
 * or skipping a row pays its reward and draws a replacement into the same place. The tests compare
 * three views of that state: the list in memory, the stored text and the row nodes. A last table
 * starts the game on unreadable lists and impossible indexes.
 */
#include "engagement/TaskManager.h"

#include "core/BigInt.h"
#include "core/GameManager.h"
#include "farm/CowManager.h"
#include "platform/prefs/PrefsTable.h"
#include "tests/engagement/TasksTestSupport.h"
#include "tests/harness/VideoSteps.h"
#include "ui/UiManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

namespace {

using tasks_testing::TaskRemind;

// `isDone` is derived from the numbers, so Counted(type, 1, 1) is ready to claim as soon as the
// scene starts, while 7 of 10 is still open.
TaskDataDetails Counted(TaskType type, int target, int progress = 0, int reward = 3) {
  TaskDataDetails task;
  task.type = type;
  task.numberOfTimes = target;
  task.progressNumberOfTimes = progress;
  task.rewardNum = reward;
  task.isDone = progress >= target;
  return task;
}

// Gold amounts are held as decimal text, not as int. `isDone` keeps its default here, so pass a
// progress below the target.
TaskDataDetails Amount(const std::string& target, const std::string& progress) {
  TaskDataDetails task;
  task.type = TaskType::MakeMoney;
  task.money = target;
  task.progressMoney = progress;
  task.rewardNum = 4;
  return task;
}

class TaskManagerTest : public tasks_testing::TasksScene {
 protected:
  // Needs a started scene, because it goes through the live GameManager instance.
  TaskManager& Tasks() { return *Game().GetComponent<TaskManager>(); }
  // `at` throws when the list is shorter than a test expects, which fails the test instead of
  // reading past the end.
  const TaskDataDetails& Active(int i) { return Tasks().TaskingData().at(size_t(i)); }
  // The ASSERT in this void helper ends only the helper: on failure the calling test is marked
  // failed but still goes on.
  void OpenTaskDialog() {
    game.Tap("Canvas/BottomBg/BottomBar/TaskBtn");
    game.Wait(0.4);
    ASSERT_TRUE(game.ActiveAt("Canvas/Dialogs/TaskDialog"));
  }
  // The design entry as it becomes an active task on a new player (level 1, stage 1).
  TaskDataDetails Drawn(int index) { return TaskManager::AddNewTaskData(Design(index)); }
};

// --- drawing tasks -----------------------------------------------------------------------------

TEST_F(TaskManagerTest, AFirstStartDrawsTheFirstFourDesignTasksAndStoresTheNextIndex) {
  Start();
  ASSERT_EQ(Tasks().TaskingData().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(i), Design(i)) << "row " << i;
  // The raw value is fetched instead of calling GetInt, so that the stored type can be checked as
  // well as the number.
  const platform::PrefsValue* index = game.Prefs().Find("taskIndex");
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(std::get<int>(*index), 4) << "stored as an int";
  const platform::PrefsValue* list = game.Prefs().Find("taskingData");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(std::holds_alternative<std::string>(*list)) << "stored as text";
  // Parsing the stored text back and comparing whole tasks shows that no field is lost on the way
  // to the preferences.
  EXPECT_EQ(StoredTasks(), Tasks().TaskingData());
  EXPECT_EQ(game.TextAt(Row(0) + "/Title"), "Tap the cows 10 times");
  EXPECT_EQ(game.TextAt(Row(0) + "/ProgressBg/ProgressText"), "0/10");
  EXPECT_EQ(game.TextAt(Row(0) + "/Reward/Num"), std::to_string(Design(0).rewardNum));
  // A row offers one of two buttons: Skip while the task is open, Claim once it is done.
  EXPECT_FALSE(game.Find(Row(0) + "/Claim")->ActiveSelf());
  EXPECT_TRUE(game.Find(Row(0) + "/Skip")->ActiveSelf());
  EXPECT_FALSE(game.ActiveAt(TaskRemind));
}

TEST_F(TaskManagerTest, AStoredListIsToppedUpFromTheStoredIndex) {
  // Two tasks are kept and the index is 10, so entries 10 and 11 fill the remaining rows and the
  // stored index becomes 12.
  const std::vector<TaskDataDetails> kept = {Counted(TaskType::ClickCow, 10, 7), Counted(TaskType::SellMilk, 20, 3)};
  StoreTasks(kept, 10);
  Start();
  ASSERT_EQ(Tasks().TaskingData().size(), 4u);
  EXPECT_EQ(Active(0), kept[0]);
  EXPECT_EQ(Active(1), kept[1]);
  EXPECT_EQ(Active(2), Drawn(10));
  EXPECT_EQ(Active(3), Drawn(11));
  EXPECT_EQ(game.Prefs().GetInt("taskIndex"), 12);
  EXPECT_EQ(game.TextAt(Row(0) + "/ProgressBg/ProgressText"), "7/10");
}

TEST_F(TaskManagerTest, AReachLevelTargetBelowTheCurrentLevelIsDoneAtOnce) {
  game.Prefs().SetInt("gameLevel", 6);
  StoreTasks({}, 4);  // design entry 4 asks for level 2
  Start();
  ASSERT_EQ(Active(0).type, TaskType::ReachLevel);
  EXPECT_TRUE(Active(0).isDone);
  // The progress takes the player's level as it is, 6, and is not cut down to the target of 2.
  EXPECT_EQ(Active(0).progressNumberOfTimes, 6);
  EXPECT_TRUE(game.Find(Row(0) + "/Claim")->ActiveSelf());
  EXPECT_FALSE(game.Find(Row(0) + "/Skip")->ActiveSelf());
  EXPECT_TRUE(game.ActiveAt(TaskRemind));
}

// --- counting real events ----------------------------------------------------------------------

TEST_F(TaskManagerTest, ReachLevelProgressFollowsTheLevelReached) {
  // An index at the end of the design list leaves nothing to draw, so the list holds just the
  // tasks stored here. Several tests below use the same trick.
  StoreTasks({Counted(TaskType::ReachLevel, 5, 1)}, int(design.taskDatas.size()));
  Start();
  LevelUp();
  LevelUp();
  // The player starts at level 1, so two level-ups give 3 of 5.
  EXPECT_EQ(Active(0).progressNumberOfTimes, 3);
  EXPECT_FALSE(Active(0).isDone);
  EXPECT_EQ(game.TextAt(Row(0) + "/ProgressBg/ProgressText"), "3/5");
  EXPECT_FALSE(game.ActiveAt(TaskRemind));
}

TEST_F(TaskManagerTest, TwoSellMilkTasksBothCountOneSale) {
  StoreTasks({Counted(TaskType::SellMilk, 500), Counted(TaskType::ClickCow, 10), Counted(TaskType::SellMilk, 900)},
             int(design.taskDatas.size()));
  Start();
  // Milk is added directly because the cows are off the field and produce none; the wait then
  // gives bottles time to travel the belt and be sold.
  Game().AddMilkValue(BigInt(1000000));
  game.Wait(12);
  const int sold = Active(0).progressNumberOfTimes;
  EXPECT_GT(sold, 0) << "bottles reached the end of the belt";
  // Equal progress in rows 0 and 2 shows that a sale is counted by each matching task and not just
  // by the first one found; the cow task between them must stay at 0.
  EXPECT_EQ(Active(2).progressNumberOfTimes, sold);
  EXPECT_EQ(Active(1).progressNumberOfTimes, 0);
  // No save is asked for here, so progress has to reach the preferences as it is counted.
  EXPECT_EQ(StoredTasks(), Tasks().TaskingData());
}

TEST_F(TaskManagerTest, MakeMoneyCountsGoldGainsAndNeverALoss) {
  // The first task lacks a single gold, so a gain of 1 completes it exactly at its target. The
  // second stands at half, 6M of 12M, which gives the bar a fill of 0.5.
  StoreTasks({Amount("1000000", "999999"), Amount("12000000", "6000000")}, int(design.taskDatas.size()));
  Start();
  game.Wait(0.2);
  EXPECT_FLOAT_EQ(game.FillAt(Row(1) + "/ProgressBg/Progress"), 0.5f);
  EXPECT_EQ(game.TextAt(Row(1) + "/ProgressBg/ProgressText"), "6M/12M");
  EXPECT_EQ(game.TextAt(Row(1) + "/Title"), "Earn 12M gold");
  Game().AddGoldValue(BigInt(1));
  EXPECT_TRUE(Active(0).isDone);
  EXPECT_EQ(Active(0).progressMoney, "1000000");
  EXPECT_EQ(Active(1).progressMoney, "6000001");
  // A loss must leave the progress at 6000001: the task counts what was earned, not the balance.
  Game().AddGoldValue(BigInt(-5));
  EXPECT_EQ(Active(1).progressMoney, "6000001");
  EXPECT_TRUE(game.ActiveAt(TaskRemind));
}

TEST_F(TaskManagerTest, ProgressMadeBeforeARestartIsKept) {
  Start();
  CowManager* cows = Game().GetComponent<CowManager>();
  // The clicks go straight to the manager, since the field with its cows is switched off.
  for (int i = 0; i < 3; ++i) cows->ClickCow();
  Restart();
  EXPECT_EQ(Active(0).progressNumberOfTimes, 3);
  EXPECT_EQ(game.TextAt(Row(0) + "/ProgressBg/ProgressText"), "3/10");
  EXPECT_EQ(game.Prefs().GetInt("taskIndex"), 4) << "no task is drawn twice";
}

// --- claiming and skipping ---------------------------------------------------------------------

TEST_F(TaskManagerTest, ClaimingRowTwoPaysAndDrawsTheNextTaskIntoThatRow) {
  // Row 2 is the only finished task, so the reminder must be on before the claim and off after it.
  const std::vector<TaskDataDetails> stored = {Counted(TaskType::ClickCow, 10), Counted(TaskType::SellMilk, 20),
                                               Counted(TaskType::Upgrade, 1, 1, 5), Counted(TaskType::UpgradeCow, 3)};
  StoreTasks(stored, 20);
  Start();
  EXPECT_TRUE(game.ActiveAt(TaskRemind));
  OpenTaskDialog();
  const int money = Game().GetMoneyValue();
  game.Tap(Row(2) + "/Claim");
  EXPECT_EQ(Game().GetMoneyValue(), money + 5);
  EXPECT_EQ(game.TextAt("Canvas/Dialogs/GetCowMaxRewardDialog/Num"), "+5");
  EXPECT_TRUE(game.ActiveAt("Canvas/Dialogs/GetCowMaxRewardDialog/Message"));
  ASSERT_EQ(Tasks().TaskingData().size(), 4u);
  EXPECT_EQ(Active(0), stored[0]);
  EXPECT_EQ(Active(1), stored[1]);
  // The new task takes the place of the claimed one; adding it at the end would shift row 3 and
  // break the next check.
  EXPECT_EQ(Active(2), Drawn(20));
  EXPECT_EQ(Active(3), stored[3]);
  EXPECT_EQ(game.Prefs().GetInt("taskIndex"), 21);
  EXPECT_EQ(StoredTasks(), Tasks().TaskingData());
  EXPECT_EQ(game.TextAt(Row(2) + "/Title"), "Watch 1 video");
  EXPECT_FALSE(game.ActiveAt(TaskRemind));
}

TEST_F(TaskManagerTest, ReturnClaimsTheFirstReadyTaskAndClosesTheListWhenNoneIsReady) {
  StoreTasks({Counted(TaskType::ClickCow, 10), Counted(TaskType::Upgrade, 1, 1, 5),
              Counted(TaskType::SellMilk, 20), Counted(TaskType::UpgradeCow, 3)},
             20);
  Start();
  OpenTaskDialog();
  const int money = Game().GetMoneyValue();
  // Queues one key press and runs the single frame that handles it. The first press claims, the
  // second closes the reward card and the third closes the list.
  auto press = [this] {
    game.Engine().GetInput().QueueKeyDown("Return");
    game.Step();
  };
  press();
  EXPECT_EQ(Game().GetMoneyValue(), money + 5) << "row 1's reward";
  game.Wait(2);  // the reward card's entrance; its button then takes the key
  press();
  EXPECT_FALSE(game.ActiveAt("Canvas/Dialogs/GetCowMaxRewardDialog"));
  press();
  game.Wait(0.4);
  EXPECT_FALSE(game.ActiveAt("Canvas/Dialogs/TaskDialog"));
  // Money is compared again at the end, so that the two later presses cannot have claimed anything
  // more.
  EXPECT_EQ(Game().GetMoneyValue(), money + 5);
}

TEST_F(TaskManagerTest, ClaimingWithTheDesignListUsedUpShrinksTheList) {
  const int end = int(design.taskDatas.size());
  const std::vector<TaskDataDetails> stored = {Counted(TaskType::ClickCow, 10), Counted(TaskType::SellMilk, 1, 1),
                                               Counted(TaskType::Upgrade, 4), Counted(TaskType::UpgradeCow, 3)};
  StoreTasks(stored, end);
  Start();
  OpenTaskDialog();
  game.Tap(Row(1) + "/Claim");
  // With no design task left the claimed row is removed and the later ones move up: the task
  // stored in row 2 now shows in row 1 as 0/4, the last row is hidden and the index stays at the
  // end.
  ASSERT_EQ(Tasks().TaskingData().size(), 3u);
  EXPECT_EQ(Active(0), stored[0]);
  EXPECT_EQ(Active(1), stored[2]);
  EXPECT_EQ(Active(2), stored[3]);
  EXPECT_FALSE(game.ActiveAt(Row(3)));
  EXPECT_EQ(game.TextAt(Row(1) + "/ProgressBg/ProgressText"), "0/4");
  EXPECT_EQ(game.Prefs().GetInt("taskIndex"), end);
  EXPECT_EQ(StoredTasks().size(), 3u);
}

TEST_F(TaskManagerTest, SkippingPaysTheFullRewardOnlyForAWatchedVideo) {
  Start();
  OpenTaskDialog();
  const int money = Game().GetMoneyValue();
  // Three tries cover the outcomes of a skip: no video loaded, video closed early, video watched
  // to the end. Only the last may change the money or the task.
  game.Tap(Row(1) + "/Skip");
  EXPECT_EQ(Active(1), Design(1)) << "no video loaded: nothing happens";
  harness::LoadRewardedVideo(game);
  game.Tap(Row(1) + "/Skip");
  harness::WatchVideo(game, false);
  EXPECT_EQ(Active(1), Design(1)) << "closed early: the task stays";
  EXPECT_EQ(Game().GetMoneyValue(), money);
  harness::LoadRewardedVideo(game);
  game.Tap(Row(1) + "/Skip");
  harness::WatchVideo(game, true);
  EXPECT_EQ(Game().GetMoneyValue(), money + Design(1).rewardNum);
  // The first start drew entries 0 to 3, so the replacement is entry 4.
  EXPECT_EQ(Active(1), Drawn(4));
  EXPECT_EQ(Active(0), Design(0));
}

TEST_F(TaskManagerTest, APaidOutVideoCountsForLookAdsTasks) {
  StoreTasks({Counted(TaskType::LookAds, 2)}, int(design.taskDatas.size()));
  Start();
  harness::LoadRewardedVideo(game);
  // This video is started outside the task list, which shows that the count follows the paid-out
  // video itself and not the Skip button.
  UiManager::instance->LookAdsGetMoney();
  harness::WatchVideo(game, false);
  EXPECT_EQ(Active(0).progressNumberOfTimes, 0) << "a video closed early pays nothing and counts nothing";
  harness::LoadRewardedVideo(game);
  UiManager::instance->LookAdsGetMoney();
  harness::WatchVideo(game, true);
  EXPECT_EQ(Active(0).progressNumberOfTimes, 1);
}

// --- play time ---------------------------------------------------------------------------------

TEST_F(TaskManagerTest, OnePlayTimeCounterServesEveryPlayTimeTask) {
  // Entry 9 will replace the claimed row 0, so after the claim row 1 holds the only play-time task
  // left.
  StoreTasks({Counted(TaskType::PlayGameTime, 1), Counted(TaskType::PlayGameTime, 5), Counted(TaskType::ClickCow, 9)},
             9);  // design entry 9 sells milk
  Start();
  // The extra 0.1 seconds carries the wait safely past the first full period. The second wait then
  // ends 0.1 past the second one, so the count reaches 2 only if claiming does not restart the
  // timer.
  game.Wait(TaskManager::PlayTimeSeconds + 0.1);
  EXPECT_EQ(Active(0).progressNumberOfTimes, 1);
  EXPECT_EQ(Active(1).progressNumberOfTimes, 1) << "one minute counts once, however many tasks count it";
  ASSERT_TRUE(Active(0).isDone);
  Tasks().MissionAccomplished(0);
  game.Wait(TaskManager::PlayTimeSeconds);
  EXPECT_EQ(Active(1).progressNumberOfTimes, 2) << "claiming one play-time task leaves the other counting";
}

// --- garbled stored values ---------------------------------------------------------------------

struct GarbledCase {
  const char* name;
  const char* taskingData;
  int taskIndex;
  // Index of the design task expected in row 0; the following three must fill rows 1 to 3.
  int firstDesignDrawn;  // -1: nothing drawn
  int storedIndexAfter;  // -1: the end of the design list
  const char* logMentions;
};
void PrintTo(const GarbledCase& c, std::ostream* os) { *os << c.name; }

class GarbledTaskStoreTest : public tasks_testing::TasksScene, public testing::WithParamInterface<GarbledCase> {};

TEST_P(GarbledTaskStoreTest, IsLoggedAndRecoveredWithoutLosingOtherProgress) {
  const GarbledCase& c = GetParam();
  game.Prefs().SetString("taskingData", c.taskingData);
  game.Prefs().SetInt("taskIndex", c.taskIndex);
  // Gold and money are stored with recognizable amounts, to show at the end that recovering the
  // task list leaves them alone.
  game.Prefs().SetString("goldNum", "123456");
  game.Prefs().SetInt("moneyNum", 42);
  Start();
  EXPECT_TRUE(Logged(c.logMentions)) << "the log names the key";
  const TaskManager& tasks = *Game().GetComponent<TaskManager>();
  const int end = int(design.taskDatas.size());
  EXPECT_EQ(game.Prefs().GetInt("taskIndex"), c.storedIndexAfter < 0 ? end : c.storedIndexAfter);
  // When nothing can be drawn there are no rows to compare, and only the index, the log, the gold
  // and the money are checked.
  if (c.firstDesignDrawn >= 0) {
    ASSERT_EQ(tasks.TaskingData().size(), 4u);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(tasks.TaskingData()[size_t(i)], TaskManager::AddNewTaskData(Design(c.firstDesignDrawn + i)));
  }
  EXPECT_EQ(Game().GoldNum(), BigInt(123456));
  EXPECT_EQ(Game().GetMoneyValue(), 42);
}

// A list that cannot be read is dropped but its index still counts: index 4 draws entries 4 to 7
// and stores 8. A negative index falls back to 0, draws entries 0 to 3 and stores 4. An index
// beyond the design list is brought back to its end, so nothing is drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, GarbledTaskStoreTest,
    testing::Values(GarbledCase{"ListNotJson", "{\"type\": 1,", 4, 4, 8, "taskingData"},
                    GarbledCase{"ListNotAnArray", "{\"type\": 1}", 8, 8, 12, "taskingData"},
                    GarbledCase{"NegativeIndex", "", -3, 0, 4, "taskIndex"},
                    GarbledCase{"HugeIndex", "[]", INT_MAX, -1, -1, "taskIndex"}),
    [](const testing::TestParamInfo<GarbledCase>& info) { return std::string(info.param.name); });

}  // namespace
