// The dialog framework, the top bar states and the reward presentations through the real game
// scene: what a player sees open, close and count up.

#include "ui/UiManager.h"

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "factory/MilkFactoryManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Opens and closes dialogs, panels and rewards in the real game scene and checks what is visible
// at chosen moments of their animations. The shared fixture loads the scene and reads node state
// such as the dimmer's alpha or the content's scale, and game.Wait or game.Step moves time on
// between the checks. Most waits are picked to fall just before or just after the end of an
// animation, so a changed duration in the UI calls for new waits here. Tests with a rewarded video
// must first finish the start of the ad SDK and the load, then let the events from the ad threads
// arrive.
constexpr const char* MoneyDialog = "Canvas/Dialogs/GetMoneyDialog";
constexpr const char* RewardDialog = "Canvas/Dialogs/GetCowMaxRewardDialog";
constexpr const char* SuccessDialog = "Canvas/Dialogs/BuyProduceSuccessDialog";

class UiManagerTest : public testing::Test {
 protected:
  // The constructor uses EXPECT_TRUE because the ASSERT macros return from their function, which a
  // constructor does not allow.
  UiManagerTest() : game(harness::GameOptions()) {
    EXPECT_TRUE(game.LoadScene("Game"));
    game.Step();
  }


  UiManager& Ui() { return *UiManager::instance; }
  // The dimmer is the Image on the dialog's root node, while the part that scales is its Content
  // child. The two are therefore read from different nodes.
  float DimmerAlpha(const char* dialog) { return game.Find(dialog)->GetComponent<platform::Image>()->Alpha(); }
  float ContentScale(const char* dialog) { return game.Find(std::string(dialog) + "/Content")->LocalScale().x; }
  // Reads the node's own flag, not whether its parents are active as well.
  bool ActiveSelf(const std::string& path) { return game.Find(path)->ActiveSelf(); }
  // The ad adapter hands SDK events to the game from threads of its own; wait for them.
  void SettleAds(int frames = 2) {
    // The join comes before the frames: it waits until the threads have handed their events over,
    // and the frames then let the game act on them. In the other order the frames could pass
    // before an event is there.
    GameManager::instance->GetComponent<AdNetworkManager>()->JoinHandOffs();
    game.Step(frames);
  }
  // The ad SDK started and a rewarded video is ready.
  void LoadRewardedVideo() {
    // The start must be complete and have reached the game before the load can be answered, hence
    // a settling after each of the two steps.
    game.Ads().CompleteInitialize();
    SettleAds();
    game.Ads().CompleteLoad(platform::AdFormat::Rewarded);
    SettleAds();
  }

  harness::EngineHarness game;
};

// --- dialog framework --------------------------------------------------------------------------

// Several changes in one frame: the counter shows the frame's last total once the frame is over.
TEST_F(UiManagerTest, TheMilkCounterShowsTheTotalAtTheEndOfTheFrame) {
  GameManager& manager = *GameManager::instance;
  const std::string before = game.TextAt("Canvas/TopBg/MilkBg/Text");
  manager.AddMilkValue(BigInt(1500));
  manager.AddMilkValue(BigInt(250000));
  // The text is read only after the frame is over, as both additions, 251500 together, are to
  // appear as one total.
  game.Step();
  const std::string shown = game.TextAt("Canvas/TopBg/MilkBg/Text");
  EXPECT_NE(shown, before);
  EXPECT_EQ(shown, BaseUtils::GetLargeNumbersWithUnits(manager.MilkNum()));
  // The two changes cancel out, so the counter must end on the unchanged total and not on the
  // 3000000 in between.
  manager.AddMilkValue(BigInt(3000000));
  manager.AddMilkValue(BigInt(-3000000));
  game.Step();
  EXPECT_EQ(game.TextAt("Canvas/TopBg/MilkBg/Text"), BaseUtils::GetLargeNumbersWithUnits(manager.MilkNum()));
}

TEST_F(UiManagerTest, ADialogOpensInTheShowTimeToTheFadeValue) {
  EXPECT_FLOAT_EQ(Ui().DialogShowTime(), 0.3f);
  EXPECT_FLOAT_EQ(Ui().DialogFadeValue(), 0.6f);
  Ui().ShowGetMoneyDialog();
  EXPECT_TRUE(ActiveSelf(MoneyDialog));
  EXPECT_FLOAT_EQ(DimmerAlpha(MoneyDialog), 0) << "the first opening starts from the closed look";
  EXPECT_FLOAT_EQ(ContentScale(MoneyDialog), 0);
  game.Wait(0.15);
  EXPECT_NEAR(DimmerAlpha(MoneyDialog), 0.3f, 0.03f) << "the dimmer fades in linearly";
  game.Wait(0.2);
  EXPECT_FLOAT_EQ(DimmerAlpha(MoneyDialog), 0.6f);
  EXPECT_FLOAT_EQ(ContentScale(MoneyDialog), 1);
}

TEST_F(UiManagerTest, AClosingDialogDeactivatesOnlyBackAtTheStart) {
  Ui().ShowGetMoneyDialog();
  game.Wait(0.4);
  Ui().HideGetMoneyDialog();
  // 0.2 s is inside the 0.3 s of the closing, and the next 0.15 s lead past its end. The dialog
  // has to stay active in between, or the player would not see it close.
  game.Wait(0.2);
  EXPECT_TRUE(ActiveSelf(MoneyDialog)) << "still running back";
  EXPECT_GT(DimmerAlpha(MoneyDialog), 0);
  game.Wait(0.15);
  EXPECT_FALSE(ActiveSelf(MoneyDialog));
  EXPECT_FLOAT_EQ(DimmerAlpha(MoneyDialog), 0);
}

TEST_F(UiManagerTest, ADialogReopenedWhileClosingNeverDeactivates) {
  Ui().ShowGetMoneyDialog();
  game.Wait(0.4);
  Ui().HideGetMoneyDialog();
  game.Wait(0.1);
  Ui().ShowGetMoneyDialog();
  // Looks at each frame, since a deactivation left over from the interrupted closing could come at
  // any point, and a single check at the end might miss it.
  for (int frame = 0; frame < 40; ++frame) {
    game.Step();
    ASSERT_TRUE(ActiveSelf(MoneyDialog)) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(DimmerAlpha(MoneyDialog), 0.6f);
}

// The closing starts when no frame of the opening has played, so the animation is already at its
// start and has nothing to run back. The dialog must be deactivated all the same, and must not be
// stuck for the next opening.
TEST_F(UiManagerTest, ADialogOpenedAndClosedInOneFrameEndsClosedAndOpensAgain) {
  Ui().ShowGetMoneyDialog();
  Ui().HideGetMoneyDialog();
  game.Wait(0.5);
  EXPECT_FALSE(ActiveSelf(MoneyDialog));
  Ui().ShowGetMoneyDialog();
  game.Wait(0.4);
  EXPECT_TRUE(ActiveSelf(MoneyDialog));
  EXPECT_FLOAT_EQ(DimmerAlpha(MoneyDialog), 0.6f);
}

// show and hide are plain function pointers, so their lambdas can capture nothing. They look up
// the game's singletons when called, which matters because the parameters are built before a
// fixture has loaded a game.
struct DialogButtonCase {
  const char* name;
  const char* dialog;
  const char* button;  // under the dialog
  void (*show)();
  void (*hide)();
};
// Prints the case by name in test messages.
void PrintTo(const DialogButtonCase& c, std::ostream* os) { *os << c.name; }
MilkFactoryManager& Factory() {
  return *GameManager::instance->GetComponent<MilkFactoryManager>();
}

// Joins the shared fixture with the parameter, without deriving from testing::Test twice.
class DialogInputTest : public UiManagerTest, public testing::WithParamInterface<DialogButtonCase> {};

// A button of a dialog runs only while the dialog is fully open: not during its opening, not
// during its closing, whatever the button does.
TEST_P(DialogInputTest, ButtonsActOnlyWhileTheDialogIsFullyOpen) {
  const DialogButtonCase& c = GetParam();
  const std::string button = std::string(c.dialog) + "/" + c.button;
  int clicks = 0;
  c.show();
  // The counter is added next to the button's own action, so the test can tell whether a tap got
  // through without knowing what the button does.
  game.Find(button)->GetComponent<platform::Button>()->AddListener([&clicks] { ++clicks; });
  // A third of the opening time, so this tap must be swallowed. The next wait brings the total to
  // 0.4 s, past the end.
  game.Wait(0.1);
  game.Tap(button);
  EXPECT_EQ(clicks, 0) << "opening";
  game.Wait(0.3);
  game.Tap(button);
  EXPECT_EQ(clicks, 1) << "open";
  // For a Close button the tap before has already begun the closing. Calling hide here brings the
  // cases whose button does not close the dialog to the same state.
  c.hide();
  // One tap in the very frame of the closing and one 0.1 s into it; neither may count.
  game.Tap(button);
  game.Wait(0.1);
  game.Tap(button);
  EXPECT_EQ(clicks, 1) << "closing";
  c.show();
  game.Wait(0.4);
  game.Tap(button);
  EXPECT_EQ(clicks, 2) << "reopened";
  // With no frame between them, the dialog never leaves its open state, so one step later the
  // button must work again. A lock left behind by hide would keep the count at 2.
  c.hide();
  c.show();
  game.Step();
  game.Tap(button);
  EXPECT_EQ(clicks, 3) << "closed and reopened in one frame";
}

// The cases mix a button that leaves its dialog open with Close buttons, and dialogs of UiManager
// with one owned by a feature.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogInputTest,
    testing::Values(DialogButtonCase{"Settings", "Canvas/Dialogs/SettingDialog", "Content/Music",
                                     [] { UiManager::instance->ShowSettingDialog(); },
                                     [] { UiManager::instance->HideSettingDialog(); }},
                    DialogButtonCase{"NotEnoughMoney", MoneyDialog, "Content/Close",
                                     [] { UiManager::instance->ShowGetMoneyDialog(); },
                                     [] { UiManager::instance->HideGetMoneyDialog(); }},
                    // A feature's dialog, which the feature opens through the same framework.
                    DialogButtonCase{"FactoryUpgrade", "Canvas/Dialogs/FactoryUpgradeDialog",
                                     "Content/CloseBtn", [] { Factory().ShowFactoryUpgradeDialog(); },
                                     [] { Factory().HideFactoryUpgradeDialog(); }}),
    [](const testing::TestParamInfo<DialogButtonCase>& info) { return std::string(info.param.name); });

TEST_F(UiManagerTest, ClosingANeverOpenedDialogOnlyGivesTheFeedback) {
  // Compared as a difference, because pulses may have been given before the test body begins.
  const int pulses = game.Haptics().PulseCount();
  Ui().HideGetMoneyDialog();
  game.Wait(0.4);
  EXPECT_EQ(game.Haptics().PulseCount(), pulses + 1);
  EXPECT_FALSE(ActiveSelf(MoneyDialog));
}

TEST_F(UiManagerTest, TheSettingsButtonOpensTheSettingsDialogAndItsCloseButtonClosesIt) {
  // Goes through the button in the scene and not through Ui(), so its connection to the dialog is
  // tested too.
  game.Tap("Canvas/TopBg/SettingBtn");
  game.Wait(0.4);
  EXPECT_TRUE(ActiveSelf("Canvas/Dialogs/SettingDialog"));
  EXPECT_FLOAT_EQ(DimmerAlpha("Canvas/Dialogs/SettingDialog"), 0.6f);
  Ui().HideSettingDialog();
  game.Wait(0.4);
  EXPECT_FALSE(ActiveSelf("Canvas/Dialogs/SettingDialog"));
}

// --- bottom panels and top bar -------------------------------------------------------------------

struct TopBarState {
  // The money and gold counters share one width. A fragmentScale of 0 means that the fragment
  // counter is folded away, 1 that it is shown in full.
  float counterWidth, goldX, fragmentScale;
};

void ExpectTopBar(harness::EngineHarness& game, TopBarState state) {
  EXPECT_FLOAT_EQ(game.Find("Canvas/TopBg/MoneyBg")->Size().x, state.counterWidth);
  EXPECT_FLOAT_EQ(game.Find("Canvas/TopBg/GoldBg")->Size().x, state.counterWidth);
  EXPECT_FLOAT_EQ(game.Find("Canvas/TopBg/GoldBg")->AnchoredPosition().x, state.goldX);
  EXPECT_FLOAT_EQ(game.Find("Canvas/TopBg/FragmentBg")->LocalScale().x, state.fragmentScale);
}

// Half way through the 0.2 s the width lies midway between 283 and 240: 283 - 43 / 2 = 261.5. The
// tolerance of 3 allows for where the frames fall.
TEST_F(UiManagerTest, TheTopBarSwitchesBetweenItsTwoLayouts) {
  ExpectTopBar(game, {283, -60, 0});
  Ui().TopUiShowFragmentBg();
  game.Wait(0.1);
  EXPECT_NEAR(game.Find("Canvas/TopBg/MoneyBg")->Size().x, 261.5f, 3) << "linear, 0.2 s";
  game.Wait(0.15);
  ExpectTopBar(game, {240, -112, 1});
  Ui().TopUiHideFragmentBg();
  game.Wait(0.25);
  ExpectTopBar(game, {283, -60, 0});
}

TEST_F(UiManagerTest, TheLastTopBarRequestWinsOverOneStillRunning) {
  Ui().TopUiShowFragmentBg();
  game.Wait(0.1);
  Ui().TopUiHideFragmentBg();
  // Longer than the whole switch, so anything still left of the first request would have had time
  // to overwrite the second.
  game.Wait(0.3);
  ExpectTopBar(game, {283, -60, 0});
}

TEST_F(UiManagerTest, ABottomPanelSlidesUpAndWaitsBelowTheScreenWhenClosed) {
  platform::Node* panels = game.Find("Canvas/Panels");
  platform::Node* panel = panels->CreateChild("TestPanel");
  // Stretches the panel over its parent, so that its own height is that of the Panels node, which
  // is read below.
  panel->SetAnchors({0, 0}, {1, 1});
  std::shared_ptr<platform::Sequence> sequence;
  // The sequence is kept by the caller and passed to each later call. HideBottomPanel receives no
  // panel, so it can move it only through this sequence.
  Ui().InitBottomPanelAnimation(*panel, sequence, true);
  const float height = panels->Size().y;
  // With a height of 0 the open and the closed position would be the same, and the checks below
  // would show nothing.
  ASSERT_GT(height, 0);
  EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, -height);

  Ui().ShowBottomPanel(*panel, sequence, true);
  game.Wait(0.35);
  EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, 0);
  EXPECT_FALSE(ActiveSelf("Canvas/TopBg/LevelMessage")) << "the level message folds away";
  ExpectTopBar(game, {240, -112, 1});

  Ui().HideBottomPanel(sequence, true);
  game.Wait(0.35);
  EXPECT_FLOAT_EQ(panel->AnchoredPosition().y, -height);
  // Unlike a dialog, a closed panel stays active and is merely out of sight, one height below its
  // open position.
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(ActiveSelf("Canvas/TopBg/LevelMessage"));
  EXPECT_FLOAT_EQ(game.Find("Canvas/TopBg/LevelMessage")->LocalScale().x, 1);
  ExpectTopBar(game, {283, -60, 0});
}

TEST_F(UiManagerTest, ShowingTheLevelMessageDuringItsFoldKeepsItShown) {
  Ui().HideLevelMessage();
  game.Wait(0.1);
  Ui().ShowLevelMessage();
  // Leaves time for the interrupted fold to reach its end. If it still ran, it would deactivate
  // the message or leave it transparent, hence the check of both.
  game.Wait(0.5);
  EXPECT_TRUE(ActiveSelf("Canvas/TopBg/LevelMessage"));
  EXPECT_FLOAT_EQ(game.Find("Canvas/TopBg/LevelMessage")->GetComponent<platform::CanvasGroup>()->Alpha(), 1);
}

// --- reward dialog -----------------------------------------------------------------------------

TEST_F(UiManagerTest, AGoldRewardShowsTheFullNumberAndIsCreditedAtOnce) {
  // Thirty digits do not fit any built-in integer, so a step through a 64-bit value would show up
  // in the dialog text.
  const BigInt reward = BigInt::Parse("123456789012345678901234567890");
  Ui().ShowGetRewardDialog(reward, false, SignInRewardType::Gold);
  // No frame has passed since the call, so the credit cannot depend on the animation. Comparing
  // with the reward alone works because the test starts without gold.
  EXPECT_EQ(GameManager::instance->GoldNum(), reward) << "credited before the entrance plays";
  EXPECT_EQ(game.TextAt("Canvas/TopBg/GoldBg/Text"), BaseUtils::GetLargeNumbersWithUnits(reward));
  EXPECT_TRUE(ActiveSelf(RewardDialog));
  EXPECT_EQ(game.TextAt(std::string(RewardDialog) + "/Num"), "+123456789012345678901234567890");
  EXPECT_FALSE(ActiveSelf(std::string(RewardDialog) + "/Message"));
  EXPECT_EQ(game.Find(std::string(RewardDialog) + "/LightContent/Icon")->GetComponent<platform::Image>()->Sprite(),
            "icon_gold");
}

// A reward counted in whole pieces, with the icon its dialog must show and the top bar counter
// that must rise.
struct CountReward {
  SignInRewardType type;
  const char* sprite;
  const char* counter;
};
void PrintTo(const CountReward& c, std::ostream* os) { *os << c.sprite; }

class CountRewardTest : public UiManagerTest, public testing::WithParamInterface<CountReward> {};

TEST_P(CountRewardTest, ShowsPlusTheAmountWithTheMessageAndCountsUp) {
  Ui().ShowGetRewardDialog(BigInt(5), true, GetParam().type);
  // The counter starts at zero and must read 5 in the same frame as the call, before the entrance
  // has played.
  EXPECT_EQ(game.TextAt(GetParam().counter), "5");
  EXPECT_EQ(game.TextAt(std::string(RewardDialog) + "/Num"), "+5");
  EXPECT_TRUE(ActiveSelf(std::string(RewardDialog) + "/Message"));
  EXPECT_EQ(game.Find(std::string(RewardDialog) + "/LightContent/Icon")->GetComponent<platform::Image>()->Sprite(),
            GetParam().sprite);
}

// The name function tells two types apart, so a third one added here would be called Fragment as
// well and clash.
INSTANTIATE_TEST_SUITE_P(Counts, CountRewardTest,
                         testing::Values(CountReward{SignInRewardType::Money, "icon_money", "Canvas/TopBg/MoneyBg/Text"},
                                         CountReward{SignInRewardType::Fragment, "icon_fragment",
                                                     "Canvas/TopBg/FragmentBg/Text"}),
                         [](const testing::TestParamInfo<CountReward>& info) {
                           return info.param.type == SignInRewardType::Money ? "Money" : "Fragment";
                         });

// Frame by frame through the entrance: the number and the message are never wider than the card.
TEST_F(UiManagerTest, TheRewardNumberAndMessageStayWithinTheirCardAsTheyZoomIn) {
  Ui().ShowGetRewardDialog(BigInt(2), true, SignInRewardType::Money);
  const std::string dialog = RewardDialog;
  // Corners 0 and 2 are opposite each other, so the difference of their x is the width as drawn,
  // including the scale of the zoom, which Size() would leave out.
  auto width = [this](const std::string& path) {
    platform::Vec2 corners[4];
    game.Find(path)->WorldCorners(corners);
    return corners[2].x - corners[0].x;
  };
  // Checks frame by frame, because the number starts enlarged and the widest moment would be
  // missed by looking only at the end. Half a unit of tolerance absorbs rounding.
  for (int frame = 0; frame < 70; ++frame) {
    const float card =
        game.Find(dialog + "/Card")->Size().x;  // its own pop-in overshoots; the box is the limit
    for (const char* child : {"/Num", "/Message"})
      EXPECT_LE(width(dialog + child), card + 0.5f) << child << " at frame " << frame;
    game.Step();
  }
}

// Checks the order at three points: at the start the light is invisible and the number enlarged,
// at 0.31 s the light is complete but the message has not begun, and at 0.91 s all of them are in.
TEST_F(UiManagerTest, TheRewardEntranceBringsInLightThenNumberThenMessage) {
  Ui().ShowGetRewardDialog(BigInt(2), true, SignInRewardType::Money);
  auto alpha = [this](const char* child) {
    return game.Find(std::string(RewardDialog) + "/" + child)->GetComponent<platform::CanvasGroup>()->Alpha();
  };
  EXPECT_FLOAT_EQ(alpha("LightContent"), 0);
  EXPECT_GT(game.Find(std::string(RewardDialog) + "/Num")->LocalScale().x, 1) << "the number zooms in";
  game.Wait(0.31);
  EXPECT_FLOAT_EQ(alpha("LightContent"), 1);
  EXPECT_FLOAT_EQ(alpha("Message"), 0);
  game.Wait(0.6);
  EXPECT_FLOAT_EQ(alpha("Num"), 1);
  EXPECT_FLOAT_EQ(alpha("Message"), 1);
  EXPECT_FLOAT_EQ(DimmerAlpha(RewardDialog), 0.6f);
  // Collect closes the dialog within the same frame, with no closing animation to wait for.
  game.Tap(std::string(RewardDialog) + "/Collect");
  EXPECT_FALSE(ActiveSelf(RewardDialog));
}

// --- success dialog ----------------------------------------------------------------------------

TEST_F(UiManagerTest, TheSuccessDialogCannotBeDismissedBeforeItsEntranceEnds) {
  Ui().ShowBuyProduceSuccessAnimation();
  const std::string dismiss = std::string(SuccessDialog) + "/Dismiss";
  game.Wait(1.0);
  game.Tap(dismiss);
  EXPECT_TRUE(ActiveSelf(SuccessDialog)) << "locked at 1 s";
  game.Wait(0.35);
  game.Tap(dismiss);
  EXPECT_TRUE(ActiveSelf(SuccessDialog)) << "still locked shortly before 1.5 s";
  game.Wait(0.2);
  EXPECT_FLOAT_EQ(game.Find(std::string(SuccessDialog) + "/Icon")->LocalScale().x, 1);
  game.Tap(dismiss);
  EXPECT_FALSE(ActiveSelf(SuccessDialog));
}

TEST_F(UiManagerTest, ASecondSuccessShowingKeepsDismissLockedForItsWholeEntrance) {
  Ui().ShowBuyProduceSuccessAnimation();
  game.Wait(1.0);
  Ui().ShowBuyProduceSuccessAnimation();
  // This is 1.8 s after the first showing but only 0.8 s after the second. An unlock left over
  // from the first, due at 1.5 s, would let this tap close the dialog.
  game.Wait(0.8);
  game.Tap(std::string(SuccessDialog) + "/Dismiss");
  EXPECT_TRUE(ActiveSelf(SuccessDialog));
}

// --- money for a video -------------------------------------------------------------------------

TEST_F(UiManagerTest, MoneyForAVideoDoesNothingWhileNoVideoIsLoaded) {
  // Takes the state before the call, and clears the sounds that loading the scene may have made,
  // so that whatever appears afterwards comes from the call.
  const RewardAdType before = AdsManager::instance->rewardAdType;
  const int pulses = game.Haptics().PulseCount();
  game.Audio().ClearEvents();
  Ui().LookAdsGetMoney();
  EXPECT_EQ(AdsManager::instance->rewardAdType, before);
  EXPECT_EQ(game.Ads().ShowCount(platform::AdFormat::Rewarded), 0);
  EXPECT_EQ(game.Haptics().PulseCount(), pulses) << "no haptic pulse without a video";
  EXPECT_TRUE(game.Audio().Events().empty()) << "no click sound without a video";
}

TEST_F(UiManagerTest, WatchingTheVideoOfTheMoneyDialogPaysFifteenMoney) {
  LoadRewardedVideo();
  Ui().ShowGetMoneyDialog();
  game.Wait(0.4);
  const std::string video = std::string(MoneyDialog) + "/Content/LookAdsBtn";
  // A button that cannot be pressed would make the tap do nothing, and the later failures would
  // point at the payout instead.
  ASSERT_TRUE(game.Find(video)->GetComponent<platform::Button>()->Interactable());
  const int pulses = game.Haptics().PulseCount();
  game.Tap(video);
  EXPECT_GT(game.Haptics().PulseCount(), pulses) << "the tap gives feedback";
  // True means watched to the end, which earns the reward. The test for closing early passes
  // false.
  ASSERT_TRUE(game.Ads().WatchShownAd(true));
  SettleAds();
  EXPECT_EQ(GameManager::instance->GetMoneyValue(), 15);
  EXPECT_EQ(game.TextAt("Canvas/TopBg/MoneyBg/Text"), "15");
  EXPECT_TRUE(ActiveSelf(RewardDialog));
  EXPECT_EQ(game.TextAt(std::string(RewardDialog) + "/Num"), "+15");
  // Long enough for the 0.3 s closing of the money dialog, which runs while the reward is already
  // in front.
  game.Wait(0.4);
  EXPECT_FALSE(ActiveSelf(MoneyDialog)) << "the money dialog closed behind the reward";
}

// The player's own path: the level-up dialog finds the money short, the money dialog offers the
// video, and the reward celebrates over both dialogs, not hidden behind the level-up.
TEST_F(UiManagerTest, TheRewardOfTheMoneyVideoShowsOverTheDialogsThatLedToIt) {
  LoadRewardedVideo();
  // Gives gold only. Money stays at zero, so paying with money in the level-up dialog leads on to
  // the money dialog.
  GameManager::instance->AddGoldValue(BigInt(100000));
  game.Step();
  game.Tap("Canvas/TopBg/LevelMessage/UpgradeLevelBtn");
  game.Wait(0.4);
  game.Tap("Canvas/Dialogs/LevelUpgradeDialog/Content/UseMoney");
  game.Wait(0.4);
  ASSERT_TRUE(ActiveSelf(MoneyDialog));
  game.Tap(std::string(MoneyDialog) + "/Content/LookAdsBtn");
  ASSERT_TRUE(game.Ads().WatchShownAd(true));
  SettleAds();
  ASSERT_TRUE(ActiveSelf(RewardDialog));
  platform::Node* dialogs = game.Find("Canvas/Dialogs");
  // Siblings are drawn in their order, so the last child of Dialogs covers the others. Being
  // active alone would not prove that the reward can be seen.
  EXPECT_EQ(game.Find(RewardDialog)->SiblingIndex(), dialogs->ChildCount() - 1) << "drawn last, over every dialog";
  EXPECT_TRUE(ActiveSelf("Canvas/Dialogs/LevelUpgradeDialog")) << "the level-up waits under the reward";
}

TEST_F(UiManagerTest, ClosingTheVideoEarlyPaysNothing) {
  LoadRewardedVideo();
  Ui().ShowGetMoneyDialog();
  game.Wait(0.4);
  game.Tap(std::string(MoneyDialog) + "/Content/LookAdsBtn");
  ASSERT_TRUE(game.Ads().WatchShownAd(false));
  SettleAds();
  EXPECT_EQ(GameManager::instance->GetMoneyValue(), 0);
  // With no reward the money dialog stays open, so the player can try again.
  EXPECT_TRUE(ActiveSelf(MoneyDialog));
  EXPECT_FALSE(ActiveSelf(RewardDialog));
}

// --- double income, task reminder, banner ------------------------------------------------------

TEST_F(UiManagerTest, TheDoubleIncomeFlyInArrivesAfterItsWholeFlight) {
  int arrived = 0;
  Ui().PlayGetDoubleIncomeAnimation([&arrived] { ++arrived; });
  const std::string flyIn = "Canvas/Dialogs/LookAdsGetDoubleIncomeDialog";
  EXPECT_TRUE(ActiveSelf(flyIn));
  // The flight ends between 1.4 s and 1.5 s. The callback must not come before that, and then
  // exactly once, together with the deactivation.
  game.Wait(1.4);
  EXPECT_EQ(arrived, 0);
  EXPECT_TRUE(ActiveSelf(flyIn));
  game.Wait(0.1);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(ActiveSelf(flyIn));
  // The node keeps its last position after it is deactivated, so the end of the flight can still
  // be compared with the booster button, within half a unit.
  const platform::Vec3 end = game.Find(flyIn + "/Content")->Position();
  const platform::Vec3 target = game.Find("Canvas/BottomBg/BottomBar/BoosterBtn")->Position();
  EXPECT_NEAR(end.x, target.x, 0.5f);
  EXPECT_NEAR(end.y, target.y, 0.5f);
}

TEST_F(UiManagerTest, TheTaskReminderShowsAndHides) {
  const std::string remind = "Canvas/BottomBg/BottomBar/TaskBtn/Remind";
  // Both changes are checked without a frame in between, so the reminder must switch at once.
  Ui().ShowTaskRemind();
  EXPECT_TRUE(ActiveSelf(remind));
  Ui().HideTaskRemind();
  EXPECT_FALSE(ActiveSelf(remind));
}

TEST_F(UiManagerTest, ABannerRaisesTheBottomBarBySixtyMoreThanItsHeight) {
  // A banner of height 100 must give a bar of 100 + 60 = 160. The wait lets the bar reach that
  // size.
  AdsManager::instance->OnBannerAdsLoaded(100);
  game.Wait(0.15);
  EXPECT_FLOAT_EQ(game.Find("Canvas/BottomBg")->Size().y, 160);
}

}  // namespace
