// The player level through the real game scene: the experience bar turning into the level-up
// button, the level-up dialog's three rewards and what a level-up stores.

#include "ads/AdNetworkManager.h"
#include "core/BaseUtils.h"
#include "core/BigInt.h"
#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "platform/scene/Node.h"
#include "tests/harness/EngineHarness.h"
#include "ui/GameSounds.h"
#include "ui/UiManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* LevelBtn = "Canvas/TopBg/LevelMessage/UpgradeLevelBtn";
constexpr const char* LevelBar = "Canvas/TopBg/LevelMessage/LevelProgress";
constexpr const char* Dialog = "Canvas/Dialogs/LevelUpgradeDialog";
constexpr const char* MoneyDialog = "Canvas/Dialogs/GetMoneyDialog";

std::string InDialog(const char* child) { return std::string(Dialog) + "/Content/" + child; }

// The sink receives the money as a string_view, so a report keeps its own copy of the text, which
// stays valid after the call.
struct TaskReport {
  TaskType type;
  int num;
  std::string money;
};

class LevelUpTest : public testing::Test {
 protected:
  // The scene load is checked with EXPECT because GoogleTest's ASSERT macros return from the
  // function and cannot be used in a constructor.
  LevelUpTest() : game(harness::GameOptions()) {
    EXPECT_TRUE(game.LoadScene("Game"));
    // This frame must run before the sink is set, otherwise the task list would put its own
    // receiver over the test's.
    game.Step();
    // In place of the task list, which installs its own receiver on its first frame.
    ValueUtils::SetTaskCountSink([this](TaskType type, int num, std::string_view money) {
      reports.push_back({type, num, std::string(money)});
    });
  }
  // The sink outlives the fixture and captures this, so it is cleared before the reports it writes
  // to are destroyed.
  ~LevelUpTest() override { ValueUtils::SetTaskCountSink({}); }


  GameManager& Game() { return *GameManager::instance; }
  UiManager& Ui() { return *UiManager::instance; }
  bool ActiveSelf(const std::string& path) { return game.Find(path)->ActiveSelf(); }

  // Enough gold for the first level, then the level-up button opens the dialog.
  void OpenDialogAtLevelOne() {
    // Gold earned also counts as experience, and 200 is exactly what level 1 requires, so this
    // makes the level-up button appear.
    Game().AddGoldValue(BigInt(200));
    game.Step();
    game.Tap(LevelBtn);
    game.Wait(0.4);
    ASSERT_TRUE(ActiveSelf(Dialog));
  }
  // The join comes before the frames, so that work already handed off is finished when the game
  // steps.
  void SettleAds(int frames = 2) {
    Game().GetComponent<AdNetworkManager>()->JoinHandOffs();
    game.Step(frames);
  }
  // Initialisation has to complete and settle before the load is completed. Tests that need a
  // video call this before they open the dialog.
  void LoadRewardedVideo() {
    game.Ads().CompleteInitialize();
    SettleAds();
    game.Ads().CompleteLoad(platform::AdFormat::Rewarded);
    SettleAds();
  }

  // Declared before the harness and so destroyed after it.
  std::vector<TaskReport> reports;
  harness::EngineHarness game;
};

TEST_F(LevelUpTest, ANewPlayerStartsAtLevelOneWithTheBarShown) {
  EXPECT_EQ(Game().GameLevel(), 1);
  EXPECT_EQ(Game().ExperienceValue(), 0);
  EXPECT_EQ(Game().LevelUpgradeNeedExperience(), 200);
  EXPECT_TRUE(ActiveSelf(LevelBar));
  EXPECT_FALSE(ActiveSelf(LevelBtn));
  EXPECT_EQ(game.TextAt(std::string(LevelBar) + "/Text"), "Lv.1");
}

TEST_F(LevelUpTest, TheBarFillsAndTurnsIntoTheButtonAtTheRequirement) {
  Game().AddGoldValue(BigInt(100));
  game.Wait(0.4);
  // 100 of the 200 needed.
  EXPECT_FLOAT_EQ(game.FillAt(std::string(LevelBar) + "/Progress"), 0.5f);
  Game().AddGoldValue(BigInt(99));
  game.Step();
  EXPECT_TRUE(ActiveSelf(LevelBar)) << "one short of the requirement";
  Game().AddGoldValue(BigInt(1));
  game.Step();
  EXPECT_FALSE(ActiveSelf(LevelBar));
  EXPECT_TRUE(ActiveSelf(LevelBtn));
  Game().AddGoldValue(BigInt(5000));
  game.Step();
  // 200 + 5000: the requirement is not subtracted when it is reached, only when the level is
  // taken.
  EXPECT_EQ(Game().ExperienceValue(), 5200) << "experience keeps counting past the requirement";
  EXPECT_TRUE(ActiveSelf(LevelBtn));
  EXPECT_FALSE(ActiveSelf(LevelBar));
}

TEST_F(LevelUpTest, TheDialogOffersTheLevelsRewardThreeWays) {
  OpenDialogAtLevelOne();
  // The level 1 reward is 200. The video doubles it to 400, and paying 10 money triples it to 600.
  EXPECT_EQ(game.TextAt(InDialog("Money")), "200");
  EXPECT_EQ(game.TextAt(InDialog("LookAd/Text")), "+400");
  EXPECT_EQ(game.TextAt(InDialog("UseMoney/Text")), "+600");
  EXPECT_EQ(game.TextAt(InDialog("UseMoney/Message/Message")), "10");
}

enum class Choice { Plain, Video, Money };

struct ChoiceCase {
  const char* name;
  Choice choice;
  // The gold the choice must add: one, two or three times the level 1 reward of 200.
  int reward;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class LevelUpChoiceTest : public LevelUpTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelUpChoiceTest, EachChoiceLevelsUpOnceWithItsReward) {
  const ChoiceCase& c = GetParam();
  if (c.choice == Choice::Video) LoadRewardedVideo();
  // Exactly the price, so the balance must end at zero.
  if (c.choice == Choice::Money) Game().AddMoneyValue(10);
  OpenDialogAtLevelOne();
  // Taken after the dialog is open, because opening it adds 200 gold of its own. The sound count
  // and the cleared reports likewise leave out whatever happened before the choice.
  const BigInt goldBefore = Game().GoldNum();
  const std::size_t upgradeSounds = game.Audio().PlayCount(GameSounds::Upgrade);
  reports.clear();
  switch (c.choice) {
    case Choice::Plain:
      game.Tap(InDialog("Close"));
      break;
    case Choice::Video:
      game.Tap(InDialog("LookAd"));
      EXPECT_EQ(Game().GameLevel(), 1) << "nothing is paid before the video ends";
      // The argument says whether the video is watched to its end. The result is false when no
      // video was showing, so this also proves that the tap started one.
      ASSERT_TRUE(game.Ads().WatchShownAd(true));
      SettleAds();
      break;
    case Choice::Money:
      game.Tap(InDialog("UseMoney"));
      EXPECT_EQ(Game().GetMoneyValue(), 0);
      break;
  }
  EXPECT_EQ(Game().GoldNum() - goldBefore, c.reward);
  EXPECT_EQ(Game().GameLevel(), 2);
  // The reward is paid as gold, which would count as experience, so none of it may carry over into
  // level 2.
  EXPECT_EQ(Game().ExperienceValue(), 0) << "the reward's own experience is wiped too";
  EXPECT_EQ(Game().LevelUpgradeNeedExperience(), 2800);
  EXPECT_EQ(game.Prefs().GetInt("gameLevel"), 2);
  EXPECT_EQ(game.Prefs().GetString("experienceValue"), "0");
  EXPECT_EQ(game.Audio().PlayCount(GameSounds::Upgrade), upgradeSounds + 1);
  bool reachLevel = false;
  // Searches all the reports instead of expecting a single one, since the reward's gold may be
  // reported as well.
  for (const TaskReport& report : reports) reachLevel |= report.type == TaskType::ReachLevel && report.num == 2;
  EXPECT_TRUE(reachLevel) << "the new level is reported as task progress";
  game.Wait(0.4);
  EXPECT_FALSE(ActiveSelf(Dialog));
  EXPECT_TRUE(ActiveSelf(LevelBar));
  EXPECT_FALSE(ActiveSelf(LevelBtn));
  EXPECT_EQ(game.TextAt(std::string(LevelBar) + "/Text"), "Lv.2");
  EXPECT_FLOAT_EQ(game.FillAt(std::string(LevelBar) + "/Progress"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Choices, LevelUpChoiceTest,
                         testing::Values(ChoiceCase{"Plain", Choice::Plain, 200}, ChoiceCase{"Video", Choice::Video, 400},
                                         ChoiceCase{"Money", Choice::Money, 600}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// A button tapped several times in a row. The 30 money of the triple tap would cover all three
// purchases, so a shortage of money cannot be what stops the second and third.
struct RepeatCase {
  const char* name;
  const char* button;
  int money;
  int taps;
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class LevelUpRepeatTest : public LevelUpTest, public testing::WithParamInterface<RepeatCase> {};

// Taps that land while the dialog closes after the first one take nothing more.
TEST_P(LevelUpRepeatTest, RepeatedTapsTakeOneLevel) {
  const RepeatCase& c = GetParam();
  Game().AddMoneyValue(c.money);
  OpenDialogAtLevelOne();
  // No wait between the taps, so the later ones land while the dialog is still closing.
  for (int tap = 0; tap < c.taps; ++tap) game.Tap(InDialog(c.button));
  game.Wait(0.4);
  EXPECT_EQ(Game().GameLevel(), 2);
  // One purchase at most: 30 becomes 20, and the free claim leaves 0 at 0.
  EXPECT_EQ(Game().GetMoneyValue(), c.money == 0 ? 0 : c.money - 10);
  EXPECT_FALSE(ActiveSelf(Dialog));
}

INSTANTIATE_TEST_SUITE_P(Taps, LevelUpRepeatTest,
                         testing::Values(RepeatCase{"DoubleTapOnClaim", "Close", 0, 2},
                                         RepeatCase{"TripleTapOnMoney", "UseMoney", 30, 3}),
                         [](const testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(LevelUpTest, NoWayLevelsUpWithoutTheExperience) {
  // Money and a loaded video are both at hand, so the missing experience is the only reason left
  // to refuse.
  Game().AddMoneyValue(10);
  LoadRewardedVideo();
  const BigInt gold = Game().GoldNum();
  // Called directly, because the button that opens the dialog is hidden until the experience is
  // there.
  Ui().UpgradeGameLevel(BigInt(200));
  Ui().UseMoneyThreeReward(BigInt(600));
  Ui().LookAdsUpgradeLevel(BigInt(400));
  EXPECT_FALSE(game.Ads().WatchShownAd(true)) << "no video is shown for a level that is not earned";
  SettleAds();
  EXPECT_EQ(Game().GameLevel(), 1);
  EXPECT_EQ(Game().GoldNum(), gold);
  EXPECT_EQ(Game().GetMoneyValue(), 10);
}

TEST_F(LevelUpTest, AVideoEndingAfterTheLevelWasTakenPaysNothing) {
  LoadRewardedVideo();
  OpenDialogAtLevelOne();
  game.Tap(InDialog("LookAd"));
  Ui().UpgradeGameLevel(BigInt(200));  // the level taken another way while the video plays
  // Read after the first reward was paid, so any payment made when the video ends would show as a
  // difference.
  const BigInt gold = Game().GoldNum();
  ASSERT_TRUE(game.Ads().WatchShownAd(true));
  SettleAds();
  EXPECT_EQ(Game().GameLevel(), 2);
  EXPECT_EQ(Game().GoldNum(), gold);
}

TEST_F(LevelUpTest, ClosingTheVideoEarlyChangesNothing) {
  LoadRewardedVideo();
  OpenDialogAtLevelOne();
  const BigInt gold = Game().GoldNum();
  game.Tap(InDialog("LookAd"));
  // false closes the video before it has earned its reward.
  ASSERT_TRUE(game.Ads().WatchShownAd(false));
  SettleAds();
  game.Wait(0.4);
  EXPECT_EQ(Game().GameLevel(), 1);
  EXPECT_EQ(Game().GoldNum(), gold);
  EXPECT_TRUE(ActiveSelf(Dialog));
}

TEST_F(LevelUpTest, ShortOfMoneyTheNotEnoughMoneyDialogOpensInstead) {
  // One short of the price of 10.
  Game().AddMoneyValue(9);
  OpenDialogAtLevelOne();
  const BigInt gold = Game().GoldNum();
  game.Tap(InDialog("UseMoney"));
  game.Wait(0.4);
  EXPECT_TRUE(ActiveSelf(MoneyDialog));
  EXPECT_TRUE(ActiveSelf(Dialog)) << "the level-up dialog stays open behind it";
  EXPECT_EQ(Game().GetMoneyValue(), 9);
  EXPECT_EQ(Game().GameLevel(), 1);
  EXPECT_EQ(Game().GoldNum(), gold);
  EXPECT_EQ(game.TextAt(InDialog("Money")), "200");
}

TEST_F(LevelUpTest, TheDialogIsRefilledForTheNextLevel) {
  OpenDialogAtLevelOne();
  game.Tap(InDialog("Close"));
  game.Wait(0.4);
  // Taking level 1 reset the experience to zero, so the full 2800 of level 2 is needed here.
  Game().AddGoldValue(BigInt(2800));
  game.Step();
  game.Tap(LevelBtn);
  game.Wait(0.4);
  const BigInt reward = ValueUtils::GetLevelUpgradeRewardGoldNum(2);
  EXPECT_EQ(game.TextAt(InDialog("Money")), BaseUtils::GetLargeNumbersWithUnits(reward));
  const BigInt gold = Game().GoldNum();
  game.Tap(InDialog("Close"));
  EXPECT_EQ(Game().GoldNum() - gold, reward) << "one listener per button, however often it was filled";
  EXPECT_EQ(Game().GameLevel(), 3);
}

TEST_F(LevelUpTest, TheLevelIsKeptAcrossStarts) {
  OpenDialogAtLevelOne();
  game.Tap(InDialog("Close"));
  // The restart drops the running game, so the level can only come back from what the level-up
  // stored.
  game.Restart();
  game.Step();
  EXPECT_EQ(GameManager::instance->GameLevel(), 2);
  EXPECT_EQ(GameManager::instance->LevelUpgradeNeedExperience(), 2800);
  EXPECT_EQ(game.TextAt(std::string(LevelBar) + "/Text"), "Lv.2");
}

// The two numbers are decimal text, parsed to BigInt, and value is the expected fill of the bar.
struct BarCase {
  const char* experience;
  const char* need;
  float value;
};

// Past four digits both numbers are divided by "1" and the requirement's remaining digits.
TEST(LevelProgressValueTest, KeepsTheDivisionInFloatRange) {
  // The divisor is a 1 followed by the digits after the requirement's first four. For 1234567
  // these are 567, so d = 1567, and whole division gives 1000000 / 1567 = 638 and 1234567 / 1567 =
  // 787. A requirement of up to four digits, such as 200, is not scaled down. Experience beyond
  // the requirement still gives 1, as 999999 of 200 shows.
  const BarCase cases[] = {
      {"100", "200", 0.5f},
      {"5600", "11200", 560.0f / 1120.0f},          // d = 10
      {"1540000", "3080000", 1540.0f / 3080.0f},    // d = 1000
      {"1000000", "1234567", 638.0f / 787.0f},      // d = 1567, not 1000
      {"200", "200", 1.0f},
      {"999999", "200", 1.0f},
  };
  for (const BarCase& c : cases)
    EXPECT_FLOAT_EQ(UiManager::LevelProgressValue(BigInt::Parse(c.experience), BigInt::Parse(c.need)), c.value)
        << c.experience << " of " << c.need;
}

}  // namespace
