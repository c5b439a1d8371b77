// The factory upgrade and the swipe speed-up through the real game scene: the dialog's figures,
// buying a level (at once or after an interstitial), the buttons following the gold balance,
// the swipe thresholds and the burst's ramps.

#include "ads/AdNetworkManager.h"
#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "factory/MilkFactoryManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/factory/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The tests drive the factory through the loaded scene: Start stores a level and a gold balance,
// the scene reads them as it loads, and taps or swipes then go to nodes found by path. Results are
// read back from displayed text, component state, the stored prefs, the running tweens and the
// recorded task reports. What a test stores itself, such as UpgradeNum, has to be stored before
// Start. Factory is set by Start, so nothing may use it earlier.
constexpr const char* MainButton = "Canvas/Factory/MilkFactory/FactoryUpgradeBtn";
constexpr const char* SwipeArea = "Canvas/Factory/MilkFactory/SwipeArea";
constexpr const char* Dialog = "Canvas/Dialogs/FactoryUpgradeDialog";
// Both strings are built at start-up in the order they are defined, so Messages can use Content.
// With the two lines swapped, Messages would read a string that is not yet constructed.
const std::string Content = std::string(Dialog) + "/Content";
const std::string Messages = Content + "/MessageContent";

class FactoryUpgradeTest : public factory_testing::FactoryScene {
 protected:
  // A player at `factoryLevel` with `gold` and no milk (no sale changes the gold meanwhile).
  void Start(int factoryLevel, const std::string& gold) { StartWith(factoryLevel, "goldNum", gold); }

  // The half second lets the dialog open before it is checked. A failed ASSERT leaves this helper
  // alone, and the calling test carries on.
  void OpenDialog() {
    game.Tap(MainButton);
    game.Wait(0.5);
    ASSERT_TRUE(game.ActiveAt(Dialog));
  }

  // The button is found by path whether or not the dialog is open, so a test can also check that
  // its state is kept up while the dialog is closed.
  bool DialogUpgradeInteractable() const {
    return game.Find(Content + "/Upgrade")->GetComponent<platform::Button>()->Interactable();
  }
  // Expected to be 0.5 while the gold is short of the price and 1 once it covers it.
  float MainButtonAlpha() const { return game.Find(MainButton)->GetComponent<platform::CanvasGroup>()->Alpha(); }
  bool MainButtonPulses() const { return game.Find(MainButton)->GetComponent<platform::Animator>()->Enabled(); }
};

// Expected texts as the dialog displays them. capacityAdd is the next level's capacity less this
// one's: level 11 holds 48 and level 12 holds 60, hence "+12".
struct DialogCase {
  const char* name;
  int level;
  const char* capacity;
  const char* capacityAdd;
  const char* speed;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures, where
// it would otherwise dump the struct's bytes.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam to a fixture that already derives from testing::Test.
// TestWithParam would bring in a second Test base.
class UpgradeDialogTest : public FactoryUpgradeTest, public testing::WithParamInterface<DialogCase> {};

// At level 1 the price 120 / 25 gives 4 after rounding down, and level 2 gives 150 / 25 = 6, so
// the gain reads "+2". Level 3 gives 180 / 25 = 7, so level 2 shows "+1". Speed starts at 100% and
// grows by one point a level, which makes level 21 show 120%.
TEST_P(UpgradeDialogTest, ShowsTheLevelsCapacitySpeedAndPriceWithTheNextLevelsGains) {
  const DialogCase& c = GetParam();
  Start(c.level, "0");
  OpenDialog();
  // The title is searched for the level number alone, so the words around it are free to change.
  EXPECT_NE(game.TextAt(Content + "/Title").find(std::to_string(c.level)), std::string::npos);
  EXPECT_EQ(game.TextAt(Messages + "/Capacity/Value"), c.capacity);
  EXPECT_EQ(game.TextAt(Messages + "/Capacity/Add"), c.capacityAdd);
  EXPECT_EQ(game.TextAt(Messages + "/Speed/Value"), c.speed);
  EXPECT_EQ(game.TextAt(Messages + "/Speed/Add"), "+1%");
  EXPECT_EQ(game.TextAt(Messages + "/BottleValue/Value"), c.capacity);
  EXPECT_EQ(game.TextAt(Messages + "/BottleValue/Add"), c.capacityAdd);
  EXPECT_EQ(game.TextAt(Content + "/Upgrade/Money"),
            BaseUtils::GetLargeNumbersWithUnits(ValueUtils::GetUpgradeFactoryNeedMoney(c.level)));
}

// Capacity = price / 25 on the price ladder 120, 150, 180, ... (levels 11 and 12 straddle the
// step from tens to hundreds).
INSTANTIATE_TEST_SUITE_P(Cases, UpgradeDialogTest,
                         testing::Values(DialogCase{"Level1", 1, "4", "+2", "100%"},
                                         DialogCase{"Level2", 2, "6", "+1", "101%"},
                                         DialogCase{"Level11", 11, "48", "+12", "110%"},
                                         DialogCase{"Level12", 12, "60", "+12", "111%"},
                                         DialogCase{"Level21", 21, "480", "+120", "120%"}),
                         [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// No ad is loaded here, so the upgrade is complete when the tap returns. The gold goes from 250 to
// 250 - 120 = 130, and the next price is 150.
TEST_F(FactoryUpgradeTest, TheDialogsUpgradeButtonPaysThePriceAndRaisesTheStoredLevel) {
  Start(1, "250");
  OpenDialog();
  game.Tap(Content + "/Upgrade");
  EXPECT_EQ(factory->FactoryLevel(), 2);
  EXPECT_EQ(game.Prefs().GetInt("factoryLevel"), 2);
  EXPECT_EQ(GameManager::instance->GoldNum(), 130);
  EXPECT_EQ(game.TextAt(Messages + "/Speed/Value"), "101%") << "the open dialog shows the new level";
  EXPECT_EQ(game.TextAt(Content + "/Upgrade/Money"), "150");
  // The order counts: the general upgrade report comes before the factory's own. Reports made
  // during the start are not in the list, because StartWith installs the receiver last.
  EXPECT_EQ(reports, (std::vector<TaskType>{TaskType::Upgrade, TaskType::UpgradeFactory}));
  // 130 gold no longer covers 150: the button must not offer an upgrade that would go negative.
  EXPECT_FALSE(DialogUpgradeInteractable());
  // A tap on the disabled button has to change nothing. If it went through, the gold would end at
  // 130 - 150 = -20.
  game.Tap(Content + "/Upgrade");
  EXPECT_EQ(factory->FactoryLevel(), 2);
  EXPECT_EQ(GameManager::instance->GoldNum(), 130);
}

// The level 1 price is 120, so the balances 119, 120 and 119 test both directions across the
// limit. Having exactly the price is enough.
TEST_F(FactoryUpgradeTest, TheButtonsFollowTheGoldBalance) {
  Start(1, "0");
  EXPECT_FALSE(DialogUpgradeInteractable());
  EXPECT_FLOAT_EQ(MainButtonAlpha(), 0.5f);
  EXPECT_FALSE(MainButtonPulses());

  // No frame is stepped between a change of gold and the checks, so the buttons must be right by
  // the time AddGoldValue returns.
  GameManager::instance->AddGoldValue(119);
  EXPECT_FALSE(DialogUpgradeInteractable());
  GameManager::instance->AddGoldValue(1);
  EXPECT_TRUE(DialogUpgradeInteractable());
  EXPECT_FLOAT_EQ(MainButtonAlpha(), 1.0f);
  EXPECT_TRUE(MainButtonPulses());

  GameManager::instance->AddGoldValue(-1);
  EXPECT_FALSE(DialogUpgradeInteractable());
  EXPECT_FLOAT_EQ(MainButtonAlpha(), 0.5f);
  EXPECT_FALSE(MainButtonPulses());
}

TEST_F(FactoryUpgradeTest, AnUpgradeInterruptedByAnInterstitialIsPaidWhenItCloses) {
  // Stored before the start so that the running game finds it. The last check expects it back at 0
  // after the interrupted upgrade.
  game.Prefs().SetInt("UpgradeNum", 15);
  Start(1, "200");
  // Each Complete call plays a reply of the ad service, and the frame after it lets the game act
  // on that reply before the next one comes.
  game.Ads().CompleteInitialize();
  game.Step();
  game.Ads().CompleteLoad(platform::AdFormat::Interstitial);
  game.Step();
  GameManager::instance->SetTimer(200);
  OpenDialog();
  game.Tap(Content + "/Upgrade");
  // An ASSERT, since the checks that follow mean nothing unless the upgrade is really waiting
  // behind an ad.
  ASSERT_EQ(game.Ads().Showing(), platform::AdFormat::Interstitial);
  EXPECT_EQ(factory->FactoryLevel(), 1);
  EXPECT_EQ(GameManager::instance->GoldNum(), 200) << "nothing is paid before the interstitial closes";
  EXPECT_TRUE(reports.empty());

  game.Ads().WatchShownAd(false);
  // The close reaches the game through the adapter's hand-off to the main-thread queue.
  game.Find("GameRoot")->GetComponent<AdNetworkManager>()->JoinHandOffs();
  // JoinHandOffs has to come first: frames stepped before the close is queued would find nothing
  // to handle, and the upgrade would still be waiting. Afterwards the gold is 200 - 120 = 80.
  game.Step(2);
  EXPECT_EQ(factory->FactoryLevel(), 2);
  EXPECT_EQ(GameManager::instance->GoldNum(), 80);
  EXPECT_EQ(game.Prefs().GetInt("UpgradeNum"), 0);
}

// dx and dy are the whole movement of one press, with right and up positive. bursts is the number
// of speed-ups expected from it.
struct SwipeCase {
  const char* name;
  float dx;
  float dy;
  int bursts;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeTest : public FactoryUpgradeTest, public testing::WithParamInterface<SwipeCase> {};

// Haptic pulses serve as the count of bursts, and the speed-up tween confirms that a counted burst
// really began. A move of 500 passes the threshold by far but still gives one pulse, because a
// press can fire once.
TEST_P(SwipeTest, OnlyAMoveOfMoreThan100UnitsToTheRightFiresOncePerPress) {
  const SwipeCase& c = GetParam();
  Start(1, "0");
  // Cleared after the start, so pulses made while the scene came up are not counted as bursts.
  game.Haptics().ResetCount();
  game.Swipe(SwipeArea, {c.dx, c.dy});
  EXPECT_EQ(game.Haptics().PulseCount(), c.bursts);
  EXPECT_EQ(platform::Tweens().IsTweening(MilkFactoryManager::SpeedUpTweenId), c.bursts > 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwipeTest,
                         testing::Values(SwipeCase{"Exactly100", 100, 0, 0}, SwipeCase{"Just101", 101, 0, 1},
                                         SwipeCase{"Left", -300, 0, 0}, SwipeCase{"Up", 0, 200, 0},
                                         SwipeCase{"LongSwipeFiresOnce", 500, 0, 1}),
                         [](const testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

// The second swipe begins with a new press, so both fire although the first burst is still
// running.
TEST_F(FactoryUpgradeTest, EachPressArmsTheSwipeAgain) {
  Start(1, "0");
  game.Haptics().ResetCount();
  game.Swipe(SwipeArea, {150, 0});
  game.Swipe(SwipeArea, {150, 0});
  EXPECT_EQ(game.Haptics().PulseCount(), 2);
}

TEST_F(FactoryUpgradeTest, ABurstRampsUpToTheCapThenLeavesALittleExtraSpeed) {
  Start(1, "0");
  factory->SpeedUpFactoryMilkProduction();
  // With no milk in stock, no bottle resets this timer, so the difference measures its pace. The
  // 2.1 s gained below is more than the 1.2 s bottle interval of level 1.
  const float timer0 = factory->CreateBottleTimer();
  game.Wait(0.6);
  EXPECT_FLOAT_EQ(factory->SpeedUpAddValue(), MilkFactoryManager::SpeedUpCap) << "capped after about 0.47 s";
  // 0.6 s at 3.5 times the clock (the frame after the call runs at normal speed).
  EXPECT_NEAR(factory->CreateBottleTimer() - timer0, 0.6 * 3.5, 0.1);

  // By now the ramp down has ended too, and what is left is the small extra speed that outlasts
  // the burst.
  game.Wait(1.2);
  EXPECT_FALSE(platform::Tweens().IsTweening(MilkFactoryManager::SpeedDownTweenId));
  EXPECT_NEAR(factory->SpeedUpAddValue(), 0.0007f, 0.0002f);
  platform::Node* rollers = game.Find("Canvas/Factory/MilkFactory/ConveyorBelt/Buttons");
  // Guards the GetChild(0) on the next line.
  ASSERT_GT(rollers->ChildCount(), 0);
  // The rollers turn in proportion to the belt: (0.004 + 0.0007) / 0.004 = 1.175 times normal. The
  // 0.0002 allowed on the extra speed alone is worth 0.05 here, hence the wide tolerance.
  EXPECT_NEAR(rollers->GetChild(0)->GetComponent<platform::Animator>()->Speed(), (0.004f + 0.0007f) / 0.004f, 0.06f);
  EXPECT_NEAR(factory->GetNormalSpeed(), 0.004f + factory->SpeedUpAddValue(), 1e-7f);
}

TEST_F(FactoryUpgradeTest, ASecondBurstRestartsTheRampFromTheValueReached) {
  Start(1, "0");
  factory->SpeedUpFactoryMilkProduction();
  // Short of the 0.47 s the ramp needs, so the value lies strictly between zero and the cap.
  game.Wait(0.3);
  const float reached = factory->SpeedUpAddValue();
  EXPECT_GT(reached, 0.0f);
  EXPECT_LT(reached, MilkFactoryManager::SpeedUpCap);
  factory->SpeedUpFactoryMilkProduction();
  game.Step();
  // One frame after the second call the value may not have dropped, which a ramp restarted from
  // zero would cause.
  EXPECT_GE(factory->SpeedUpAddValue(), reached);
  EXPECT_TRUE(platform::Tweens().IsTweening(MilkFactoryManager::SpeedUpTweenId));
}

}  // namespace
