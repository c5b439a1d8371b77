/*
 * Drives the daily sign-in through the running game scene. The tests put a player level and a
 * wall-clock time in place, start the scene, wait past the start-up check, then compare the
 * dialog's nodes with the saved sign-in data. Level and clock have to be set before the start,
 * because the check that follows it decides from them which day is open and whether the dialog
 * appears. A table of claim and restart times covers how the open day moves with the calendar
 * date, and the last test feeds in a stored day outside the week.
 */
#include "engagement/SignInManager.h"

#include "core/BigInt.h"
#include "core/GameManager.h"
#include "factory/MilkFactoryManager.h"
#include "platform/ui/Image.h"
#include "tests/engagement/TasksTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* Dialog = "Canvas/Dialogs/SignInDialog";
constexpr const char* Days = "Canvas/Dialogs/SignInDialog/Content/Content/SignInContent";
constexpr const char* LastDay = "Canvas/Dialogs/SignInDialog/Content/Content/SignItem";
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Day = 24 * Hour;
// 2026-01-01 00:00:00 UTC (08:00 in UTC+8), the harness's first moment.
constexpr std::int64_t NewYear = 1767225600;

class SignInTest : public tasks_testing::TasksScene {
 protected:
  SignInData& Data() { return Game().GameData().signInData; }
  std::string DayPath(int position) {
    // Positions count from 0, so position 0 is the item titled "Day 1". The seventh item, position
    // 6, is not a child of the row that holds the others and needs its own path.
    return position == 6 ? std::string(LastDay) : std::string(Days) + "/Day" + std::to_string(position);
  }
  // The tests tell a day's state by the sprite name on the item's own node, for example
  // "signin_day_today" for the open day.
  std::string Background(int position) {
    return game.Find(DayPath(position))->GetComponent<platform::Image>()->Sprite();
  }
  // A player of `level` starting at `unixTime`, past the half-second start-up check and the
  // opening of its dialog.
  void StartAt(std::int64_t unixTime, int level = SignInManager::SignInLevel) {
    game.Prefs().SetInt("gameLevel", level);
    game.Wall().Set(double(unixTime));
    Start();
    game.Wait(SignInManager::StartCheckDelay + 0.5);
  }
  // The save file holds day `index` as the open day, the days before it (and it, when
  // `claimed`) taken, the last claim at `signInTime`; then the game starts again at `now`.
  void RestartWithSave(int index, bool claimed, std::int64_t signInTime, std::int64_t now) {
    // Level 1 is below the sign-in level, so this first run makes no check of its own and cannot
    // alter the data written next.
    StartAt(signInTime, 1);
    Data().index = index;
    Data().signInTime = signInTime;
    // With index 2 and `claimed` true, days 0 to 2 are marked received and 3 to 6 are not; with
    // `claimed` false, day 2 stays open.
    for (int p = 0; p < int(Data().data.size()); ++p) Data().data[size_t(p)].isReceived = p < index || (p == index && claimed);
    Game().SaveGameData();
    // The level is raised only after the save, so the restart is the first run whose check sees
    // the prepared data.
    game.Prefs().SetInt("gameLevel", SignInManager::SignInLevel);
    game.Wall().Set(double(now));
    Restart();
    game.Wait(SignInManager::StartCheckDelay + 0.1);
  }
};

TEST_F(SignInTest, AFreshSaveAtLevelFiveOpensDayOneHalfASecondAfterTheStart) {
  game.Prefs().SetInt("gameLevel", 5);
  Start();
  game.Wait(0.3);
  EXPECT_FALSE(game.ActiveAt(Dialog)) << "the check waits for the other first frames";
  // The two waits add up to 0.6 seconds, which brackets the half-second delay: shut at 0.3, open
  // at 0.6.
  game.Wait(0.3);
  EXPECT_TRUE(game.ActiveAt(Dialog));
  EXPECT_EQ(Data().index, 0);
  EXPECT_EQ(Background(0), "signin_day_today");
  EXPECT_EQ(Background(1), "signin_day");
  EXPECT_EQ(Background(6), "signin_day7");
  EXPECT_EQ(game.TextAt(DayPath(0) + "/Title"), "Day 1");
  EXPECT_EQ(game.TextAt(DayPath(0) + "/Message"), "x400") << "100 bottles of 4 gold at factory level 1";
  EXPECT_EQ(game.TextAt(DayPath(1) + "/Message"), "x10");
  for (int p = 0; p < 7; ++p) EXPECT_FALSE(game.ActiveAt(DayPath(p) + "/Mask")) << "day " << p;
  EXPECT_TRUE(game.ActiveAt("Canvas/TopBg/SignInContent/SignIn"));
  EXPECT_FALSE(game.ActiveAt("Canvas/TopBg/SignInContent/Lock"));
}

TEST_F(SignInTest, ReturnClaimsTheOpenDayAndOnceClaimedClosesTheDialog) {
  StartAt(1767225600);
  ASSERT_TRUE(game.ActiveAt(Dialog));
  const int money = Game().GetMoneyValue();
  const BigInt gold = Game().GoldNum();
  game.Engine().GetInput().QueueKeyDown("Return");
  // A queued key is handled by the next frame, so each key press here needs its own step.
  game.Step();
  EXPECT_TRUE(Data().data[0].isReceived);
  EXPECT_TRUE(Game().GoldNum() > gold || Game().GetMoneyValue() > money) << "day one paid";
  game.Wait(2);  // the reward card's entrance; its button then takes the key
  game.Engine().GetInput().QueueKeyDown("Return");
  game.Step();
  EXPECT_FALSE(game.ActiveAt("Canvas/Dialogs/GetCowMaxRewardDialog"));
  // With the reward card gone, this press reaches the sign-in dialog again, which must close and
  // not claim day two.
  game.Engine().GetInput().QueueKeyDown("Return");
  game.Step();
  game.Wait(0.4);
  EXPECT_FALSE(game.ActiveAt(Dialog)) << "nothing left to claim today: Return closes";
  EXPECT_FALSE(Data().data[1].isReceived);
}

TEST_F(SignInTest, BelowLevelFiveThereIsNoCheckAndTheEntryIsLocked) {
  StartAt(NewYear, 4);
  game.Wait(1);
  EXPECT_FALSE(game.ActiveAt(Dialog));
  EXPECT_FALSE(game.ActiveAt("Canvas/TopBg/SignInContent/SignIn"));
  EXPECT_TRUE(game.ActiveAt("Canvas/TopBg/SignInContent/Lock"));
}

TEST_F(SignInTest, ClaimingTheOpenDayPaysOnceAndTheOtherDaysIgnoreTaps) {
  StartAt(NewYear + 5 * Hour);
  const BigInt gold = Game().GoldNum();
  // Tapping the second and the seventh item covers both places where day items live.
  game.Tap(DayPath(1));
  game.Tap(DayPath(6));
  EXPECT_EQ(Game().GoldNum(), gold) << "closed days pay nothing";
  game.Tap(DayPath(0));
  EXPECT_EQ(Game().GoldNum(), gold + 400);
  EXPECT_EQ(game.TextAt("Canvas/Dialogs/GetCowMaxRewardDialog/Num"), "+400");
  // The gold reward shows the card without its message line; the task reward in TaskManagerTest
  // shows it.
  EXPECT_FALSE(game.ActiveAt("Canvas/Dialogs/GetCowMaxRewardDialog/Message"));
  EXPECT_TRUE(game.ActiveAt(DayPath(0) + "/Mask"));
  // The claim keeps the exact moment, 05:00 UTC, and does not round it to the start of the day.
  EXPECT_EQ(Data().signInTime, NewYear + 5 * Hour);
  game.Tap("Canvas/Dialogs/GetCowMaxRewardDialog/Collect");
  game.Tap(DayPath(0));
  EXPECT_EQ(Game().GoldNum(), gold + 400) << "a claimed day pays nothing more";
  // The clock has not moved to another date, so only the saved claim can keep the dialog shut.
  Restart();
  game.Wait(1);
  EXPECT_FALSE(game.ActiveAt(Dialog)) << "today's reward is taken: the dialog stays shut";
  EXPECT_TRUE(Data().data[0].isReceived) << "kept in the save file";
}

TEST_F(SignInTest, AGoldDayIsWorthItsNumberOfBottlesAtTheFactorysLevel) {
  game.Prefs().SetInt("factoryLevel", 31);  // 4800 gold a bottle
  StartAt(NewYear);
  ASSERT_EQ(Game().GetComponent<MilkFactoryManager>()->GetFactoryNowValue(), 4800);
  // The dialog is already open with the old number, so it is closed and reopened through the entry
  // button to show the new one: 3 bottles of 4800 make 14400, shortened to 14.4K on the day item.
  Data().data[0].num = 3;
  game.Tap(std::string(Dialog) + "/Content/Close");
  game.Wait(0.4);
  game.Tap("Canvas/TopBg/SignInContent/SignIn");
  game.Wait(0.4);
  EXPECT_EQ(game.TextAt(DayPath(0) + "/Message"), "x14.4K");
  const BigInt gold = Game().GoldNum();
  game.Tap(DayPath(0));
  EXPECT_EQ(Game().GoldNum(), gold + 14400);
  EXPECT_EQ(game.TextAt("Canvas/Dialogs/GetCowMaxRewardDialog/Num"), "+14400") << "the full number";
}

TEST_F(SignInTest, ReachingLevelFiveOpensTheDialogAndLaterLevelsDoNot) {
  // Level 4 is one short, so the first LevelUp reaches 5 and opens the dialog; the second reaches
  // 6 and must not open it again.
  StartAt(NewYear, 4);
  LevelUp();
  game.Wait(0.4);
  EXPECT_TRUE(game.ActiveAt(Dialog));
  EXPECT_TRUE(game.ActiveAt("Canvas/TopBg/SignInContent/SignIn"));
  // The dialog is closed by hand first, otherwise a second opening could not be told from the
  // first.
  game.Tap(std::string(Dialog) + "/Content/Close");
  game.Wait(0.4);
  ASSERT_FALSE(game.ActiveAt(Dialog));
  LevelUp();
  game.Wait(0.4);
  EXPECT_FALSE(game.ActiveAt(Dialog));
}

// One row gives the saved state, the moments of the last claim and of the next start, and the
// outcome expected from them.
struct DayChange {
  const char* name;
  int index;            // the open day in the save file
  bool claimed;         // and whether it was taken
  std::int64_t claim;   // the last claim, Unix seconds
  std::int64_t now;     // the next start
  int openDay;          // the open day after the start
  bool dialogOpens;
};
// GoogleTest finds this overload by argument lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const DayChange& c, std::ostream* os) { *os << c.name; }

class SignInDayChangeTest : public SignInTest, public testing::WithParamInterface<DayChange> {};

TEST_P(SignInDayChangeTest, OpensTheRightDay) {
  const DayChange& c = GetParam();
  RestartWithSave(c.index, c.claimed, c.claim, c.now);
  EXPECT_EQ(Data().index, c.openDay);
  EXPECT_EQ(game.ActiveAt(Dialog), c.dialogOpens);
  EXPECT_EQ(Background(c.openDay), c.openDay == 6 ? "signin_day7_today" : "signin_day_today");
  // ActiveSelf reads the mask's own flag, so the comparison also holds in the rows where the
  // dialog stays closed.
  for (int p = 0; p < 7; ++p)
    EXPECT_EQ(game.Find(DayPath(p) + "/Mask")->ActiveSelf(), Data().data[size_t(p)].isReceived) << "day " << p;
  // In this table day 0 is reached only by wrapping round after a claimed seventh day, which must
  // clear all the received flags.
  if (c.openDay == 0) {
    for (const SignInDetailsData& day : Data().data) EXPECT_FALSE(day.isReceived) << "a fresh cycle";
  }
  // What the start decided is in the save file: the same moment decides nothing new.
  Restart();
  game.Wait(SignInManager::StartCheckDelay + 0.1);
  EXPECT_EQ(Data().index, c.openDay);
}

// An open day advances by one at most, and only if it was claimed on an earlier UTC+8 date. A
// claim at 23:59 local time on day 2 moves to day 3 two minutes later, while a gap of three days
// also gives day 3, not day 5. A clock set back counts as no new date, so the claimed day stays
// and the dialog stays shut.
INSTANTIATE_TEST_SUITE_P(
    Calendar, SignInDayChangeTest,
    testing::Values(
        // 15:59 and 16:01 UTC of one date are two dates in UTC+8.
        DayChange{"ClaimedAt1559ReopenedAt1601", 2, true, NewYear + 15 * Hour + 59 * 60, NewYear + 16 * Hour + 60, 3, true},
        DayChange{"ClaimedAt0100ReopenedAt1559", 2, true, NewYear + 1 * Hour, NewYear + 15 * Hour + 59 * 60, 2, false},
        DayChange{"ThreeDaysLaterNoPenalty", 2, true, NewYear, NewYear + 3 * Day, 3, true},
        DayChange{"OpenDayNotTakenWaits", 3, false, NewYear, NewYear + 2 * Day, 3, true},
        DayChange{"SeventhDayThenTheNextDay", 6, true, NewYear, NewYear + Day, 0, true},
        DayChange{"SeventhDayThenTheSameDay", 6, true, NewYear, NewYear + 2 * Hour, 6, false},
        DayChange{"ClockSetBackADay", 2, true, NewYear + 2 * Day, NewYear + Day, 2, false},
        DayChange{"ClockSetBackAcrossTheCycle", 6, true, NewYear + 2 * Day, NewYear, 6, false}),
    [](const testing::TestParamInfo<DayChange>& info) { return std::string(info.param.name); });

TEST_F(SignInTest, AGarbledDayInTheSaveFileIsLoggedAndReadAsTheFirstDay) {
  StartAt(NewYear, 1);
  // Valid days run from 0 to 6, so 9 points past the end of the week.
  Data().index = 9;
  Game().SaveGameData();
  // Gold is stored next to the garbled day; finding 777 after the restart shows that the recovery
  // did not reset other progress.
  game.Prefs().SetString("goldNum", "777");
  game.Prefs().SetInt("gameLevel", 5);
  Restart();
  game.Wait(SignInManager::StartCheckDelay + 0.1);
  EXPECT_TRUE(Logged("sign-in day 9"));
  EXPECT_EQ(Data().index, 0);
  EXPECT_TRUE(game.ActiveAt(Dialog));
  EXPECT_EQ(Game().GoldNum(), 777);
}

}  // namespace
