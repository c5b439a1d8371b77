// Airdrops and the speed buff through the real game scene: the crate's fall, the prize and its
// three choices, the buff offer, the granted buff's countdown, its end, restart and its effect on
// the real milking and bottling intervals.

#include "ads/AdNetworkManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "engagement/AirdropManager.h"
#include "factory/MilkFactoryManager.h"
#include "farm/Cow.h"
#include "farm/CowManager.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTree.h"
#include "tests/harness/EngineHarness.h"
#include "ui/GameSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Crates are pooled under this node and stay its children when they are not falling, so they are
// told apart by their active state.
constexpr const char* Crates = "Canvas/Engagement/AirdropContent";
constexpr const char* Dialog = "Canvas/Dialogs/AirdropDialog";
constexpr const char* BuffDialog = "Canvas/Dialogs/BuffDialog";
constexpr const char* BuffIcon = "Canvas/Engagement/BuffIcon";
constexpr const char* Badge = "Canvas/Engagement/BuffCountDown";
constexpr const char* MoneyDialog = "Canvas/Dialogs/GetMoneyDialog";

// InDialog("LookAd/Text") gives "Canvas/Dialogs/AirdropDialog/Content/LookAd/Text".
std::string InDialog(const char* child) { return std::string(Dialog) + "/Content/" + child; }

// Two kinds of time drive these tests: Wait plays frames, which move crates, offers and dialogs,
// while Wall().Advance jumps the clock that a buff's end is compared with. Tests call Start()
// first, since the scene and the game's managers do not exist before it.
class AirdropTest : public testing::Test {
 protected:
  AirdropTest() : game(harness::GameOptions()) {}
  // The sink captures `this` and is held outside the fixture. It is cleared before the members are
  // destroyed, so nothing reported while the game shuts down reaches a dead fixture.
  ~AirdropTest() override { ValueUtils::SetTaskCountSink({}); }

  // The task list installs its own receiver when it starts; the test's replaces it afterwards.
  void Start() {
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Step();
    ValueUtils::SetTaskCountSink([this](TaskType type, int, std::string_view) { reports.push_back(type); });
  }
  AirdropManager& Airdrops() { return *GameManager::instance->GetComponent<AirdropManager>(); }
  GameManager& Game() { return *GameManager::instance; }
  // The list is a snapshot: a crate tapped or landed later stays in it, so tests call this again
  // after each step.
  std::vector<platform::Node*> FallingCrates() {
    std::vector<platform::Node*> active;
    platform::Node* content = game.Find(Crates);
    for (int i = 0; i < content->ChildCount(); ++i)
      if (content->GetChild(i)->ActiveSelf()) active.push_back(content->GetChild(i));
    return active;
  }
  bool ActiveSelf(const std::string& path) { return game.Find(path)->ActiveSelf(); }
  // Adds one for each matching report, so an expected 1 also proves that the event was not
  // reported twice.
  int Reports(TaskType type) const {
    int count = 0;
    for (TaskType report : reports) count += report == type;
    return count;
  }
  // Joining comes before stepping, so the work handed off by the ad manager is done when the
  // frames run and the result does not depend on thread timing.
  void SettleAds(int frames = 2) {
    Game().GetComponent<AdNetworkManager>()->JoinHandOffs();
    game.Step(frames);
  }
  // The initialization is settled before the load completes, so the ad manager has already dealt
  // with it by then.
  void LoadRewardedVideo() {
    game.Ads().CompleteInitialize();
    SettleAds();
    game.Ads().CompleteLoad(platform::AdFormat::Rewarded);
    SettleAds();
  }
  // Opening the dialog rolls a random prize of its own, so the fixed prize must be set after it;
  // in the other order the roll would overwrite it.
  void OpenDialog(const BigInt& prize) {
    Airdrops().ShowAirdropDialog();
    Airdrops().SetAirdropDialogData(prize);
    game.Wait(0.4);
    ASSERT_TRUE(ActiveSelf(Dialog));
  }
  std::int64_t Now() { return BaseUtils::GetTimeStamp(true); }
  // The buff end as the save file holds it once the frame's commit is done.
  std::int64_t SavedBuffTime() {
    // The step lets the frame's commit write the file. The value is then read into a fresh
    // GameData, so it comes from the disk and not from the running game.
    game.Step();
    GameData data;
    return GameDataUtils::LoadGameData(data).buffTime;
  }

  std::vector<TaskType> reports;
  harness::EngineHarness game;
};

TEST_F(AirdropTest, TheFirstCrateFallsAfterFiveMinutesAndLeavesUntappedTwentySecondsLater) {
  Start();
  // Half a second short of the due time there is no crate; half a second past it there is one.
  game.Wait(Config::CreateAirdropTime - 0.5);
  EXPECT_TRUE(FallingCrates().empty());
  game.Wait(1.0);
  ASSERT_EQ(FallingCrates().size(), 1u);
  platform::Node* crate = FallingCrates()[0];
  const float startY = crate->LocalPosition().y;
  game.Wait(Config::AirdropDropTime / 2);
  EXPECT_LT(crate->LocalPosition().y, startY) << "it falls";
  EXPECT_EQ(FallingCrates().size(), 1u);
  // The crate had been falling for up to half a second when first seen, so the two half waits
  // together carry it past the end of its fall.
  game.Wait(Config::AirdropDropTime / 2);
  EXPECT_TRUE(FallingCrates().empty()) << "back in the pool at the end of its fall";
  EXPECT_FALSE(ActiveSelf(Dialog));
  EXPECT_EQ(Reports(TaskType::CollectGift), 0);
}

// A falling crate is drawn over the guide's pointing hands (which sit above the field and the
// bottom bar) but under the panels and dialogs.
TEST_F(AirdropTest, AFallingCrateShowsOverTheGuideHandsAndUnderThePanels) {
  Start();
  game.Wait(Config::CreateAirdropTime + 1);
  ASSERT_EQ(FallingCrates().size(), 1u);
  platform::Node* guide = game.Find("Canvas/Guide");
  // All hands are switched on directly, because each one has to be compared with the crate in the
  // same frame.
  for (int i = 0; i < guide->ChildCount(); ++i) guide->GetChild(i)->SetActive(true);  // every hand at once
  game.Find("Canvas/Dialogs/AirdropDialog")->SetActive(true);
  std::vector<platform::UiElement> elements;
  platform::CollectUiElements(game.Engine().ActiveScene()->Roots(), elements);
  // Elements are collected in drawing order, so a higher index is drawn on top. A node without a
  // drawn graphic of its own gives -1.
  auto drawnAt = [&elements](const platform::Node& node) {
    for (std::size_t i = 0; i < elements.size(); ++i)
      if (elements[i].graphic->GetNode() == &node) return int(i);
    return -1;
  };
  const int crate = drawnAt(*FallingCrates()[0]);
  // Without this check a crate that is not drawn would give -1 and pass the comparisons with the
  // panel and the dialog.
  ASSERT_GE(crate, 0);
  for (int i = 0; i < guide->ChildCount(); ++i)
    EXPECT_GT(crate, drawnAt(*guide->GetChild(i))) << guide->GetChild(i)->Name();
  EXPECT_LT(crate, drawnAt(*game.Find("Canvas/Panels/TreasureHuntPanel")));
  EXPECT_LT(crate, drawnAt(*game.Find("Canvas/Dialogs/AirdropDialog")));
}

TEST_F(AirdropTest, TappingACrateOpensTheDialogAndCountsAGift) {
  Start();
  game.Wait(Config::CreateAirdropTime + 6);  // below the top bar by then
  ASSERT_EQ(FallingCrates().size(), 1u);
  game.Tap(FallingCrates()[0]->Path());
  EXPECT_TRUE(FallingCrates().empty());
  EXPECT_EQ(Reports(TaskType::CollectGift), 1);
  game.Wait(0.4);
  EXPECT_TRUE(ActiveSelf(Dialog));
  // By now an untapped crate would have finished its fall, so the wait shows that the tap really
  // ended this one and nothing brings it back.
  game.Wait(Config::AirdropDropTime);
  EXPECT_TRUE(FallingCrates().empty()) << "a tapped crate stays in the pool";
}

TEST_F(AirdropTest, EachOpeningRollsItsOwnPrize) {
  Start();
  const std::uint32_t seed = 7;
  // A second generator with the same seed foretells the game's draws. The first opening should
  // show the first draw times the factory's capacity and the second opening the second; a prize
  // kept from the first opening would fail.
  platform::Random expected(seed);
  const int first = expected.Range(AirdropManager::MinPrizeBottles, AirdropManager::MaxPrizeBottles);
  const int second = expected.Range(AirdropManager::MinPrizeBottles, AirdropManager::MaxPrizeBottles);
  ASSERT_NE(first, second) << "pick a seed whose first two draws differ";
  const BigInt capacity = Game().GetComponent<MilkFactoryManager>()->GetFactoryNowValue();
  // Seeded right before the opening, after the capacity is read, so that nothing else can use up a
  // draw in between.
  platform::Rng().Seed(seed);
  Airdrops().ShowAirdropDialog();
  EXPECT_EQ(game.TextAt(InDialog("Money")), BaseUtils::GetLargeNumbersWithUnits(BigInt(first) * capacity));
  // Closed and opened again before any frame could draw from the generator.
  game.Find(InDialog("Close"))->GetComponent<platform::Button>()->Click();
  Airdrops().ShowAirdropDialog();
  EXPECT_EQ(game.TextAt(InDialog("Money")), BaseUtils::GetLargeNumbersWithUnits(BigInt(second) * capacity));
}

TEST_F(AirdropTest, ThePrizeIsShownPlainDoubledAndTripled) {
  Start();
  // 30 bottles at 1000 each are 30000, shown as 30K; the video doubles it to 60K and the money
  // triples it to 90K for a price of 10.
  OpenDialog(AirdropManager::AirdropPrize(30, BigInt(1000)));
  EXPECT_EQ(game.TextAt(InDialog("Money")), "30K");
  EXPECT_EQ(game.TextAt(InDialog("LookAd/Text")), "+60K");
  EXPECT_EQ(game.TextAt(InDialog("UseMoney/Text")), "+90K");
  EXPECT_EQ(game.TextAt(InDialog("UseMoney/Message/Message")), "10");
}

enum class Choice { Plain, Video, Money };

// `paid` is the gold gained from a prize of 1000, and `moneyLeft` is what remains of 12: only the
// triple costs money, 12 - 10 = 2.
struct ChoiceCase {
  const char* name;
  Choice choice;
  int paid;
  int moneyLeft;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class AirdropChoiceTest : public AirdropTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(AirdropChoiceTest, EachChoicePaysOnceAndClosesTheDialog) {
  const ChoiceCase& c = GetParam();
  Start();
  if (c.choice == Choice::Video) LoadRewardedVideo();
  Game().AddMoneyValue(12);
  OpenDialog(BigInt(1000));
  // Taken once the dialog is open, so the difference measures the choice alone.
  const BigInt gold = Game().GoldNum();
  const std::size_t rewardSounds = game.Audio().PlayCount(GameSounds::Reward);
  switch (c.choice) {
    case Choice::Plain:
      game.Tap(InDialog("Close"));
      break;
    case Choice::Video:
      game.Tap(InDialog("LookAd"));
      EXPECT_EQ(Game().GoldNum(), gold) << "nothing is paid before the video ends";
      // The argument reports the video as watched to its end. The reward then arrives through the
      // ad manager, hence the settling before the gold is compared.
      ASSERT_TRUE(game.Ads().WatchShownAd(true));
      SettleAds();
      EXPECT_EQ(game.Audio().PlayCount(GameSounds::Reward), rewardSounds + 1);
      break;
    case Choice::Money:
      game.Tap(InDialog("UseMoney"));
      break;
  }
  EXPECT_EQ(Game().GoldNum() - gold, c.paid);
  EXPECT_EQ(Game().GetMoneyValue(), c.moneyLeft);
  game.Wait(0.4);
  EXPECT_FALSE(ActiveSelf(Dialog));
  // The same amount is checked again once the dialog has closed, because closing is itself the
  // plain choice and could pay a second time.
  EXPECT_EQ(Game().GoldNum() - gold, c.paid) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Choices, AirdropChoiceTest,
                         testing::Values(ChoiceCase{"Plain", Choice::Plain, 1000, 12},
                                         ChoiceCase{"Video", Choice::Video, 2000, 12},
                                         ChoiceCase{"Money", Choice::Money, 3000, 2}),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(AirdropTest, NineMoneyForTheTripleOpensTheMoneyOfferAndPaysNothing) {
  Start();
  // One short of the price of 10, the nearest amount that must be refused.
  Game().AddMoneyValue(9);
  OpenDialog(BigInt(1000));
  const BigInt gold = Game().GoldNum();
  game.Tap(InDialog("UseMoney"));
  game.Wait(0.4);
  EXPECT_TRUE(ActiveSelf(MoneyDialog));
  EXPECT_TRUE(ActiveSelf(Dialog)) << "the airdrop dialog stays open behind it";
  EXPECT_EQ(Game().GetMoneyValue(), 9);
  EXPECT_EQ(Game().GoldNum(), gold);
}

TEST_F(AirdropTest, EscapeTakesThePlainPrize) {
  Start();
  OpenDialog(BigInt(1000));
  const BigInt gold = Game().GoldNum();
  // The key is only queued here; the next frame reads it.
  game.Engine().GetInput().QueueKeyDown("Escape");
  game.Step();
  game.Wait(0.4);
  EXPECT_EQ(Game().GoldNum() - gold, 1000);
  EXPECT_FALSE(ActiveSelf(Dialog));
}

TEST_F(AirdropTest, ReturnTakesThePlainPrizeToo) {
  Start();
  OpenDialog(BigInt(1000));
  const BigInt gold = Game().GoldNum();
  game.Engine().GetInput().QueueKeyDown("Return");
  game.Step();
  game.Wait(0.4);
  EXPECT_EQ(Game().GoldNum() - gold, 1000);
  EXPECT_FALSE(ActiveSelf(Dialog));
}

// No video is loaded in this test, so the tap has nothing to show. The dialog must stay open, or
// the player would lose the prize without having chosen.
TEST_F(AirdropTest, TheVideoChoiceDoesNothingWithoutALoadedVideo) {
  Start();
  OpenDialog(BigInt(1000));
  const BigInt gold = Game().GoldNum();
  game.Tap(InDialog("LookAd"));
  game.Wait(0.4);
  EXPECT_TRUE(ActiveSelf(Dialog));
  EXPECT_EQ(Game().GoldNum(), gold);
}

// --- the speed buff ------------------------------------------------------------------------------

class BuffTest : public AirdropTest {
 protected:
  // The offer shows after a minute of play; its dialog's video grants the buff.
  void GrantBuffThroughTheOffer() {
    // The video is loaded before the wait, because the offer lasts only ten seconds once it shows.
    LoadRewardedVideo();
    game.Wait(Config::BuffInterval + 0.5);
    ASSERT_TRUE(ActiveSelf(BuffIcon));
    game.Tap(BuffIcon);
    game.Wait(0.4);
    ASSERT_TRUE(ActiveSelf(BuffDialog));
    game.Tap(std::string(BuffDialog) + "/Content/LookAd");
    ASSERT_TRUE(game.Ads().WatchShownAd(true));
    // The grant comes with the ad's reward, so the buff exists only after this settles.
    SettleAds();
  }
};

TEST_F(BuffTest, AnOfferShowsAfterAMinuteForTenSeconds) {
  Start();
  game.Wait(Config::BuffInterval - 0.5);
  EXPECT_FALSE(ActiveSelf(BuffIcon));
  game.Wait(1.0);
  EXPECT_TRUE(ActiveSelf(BuffIcon));
  game.Wait(Config::BuffIconTime - 1.0);
  EXPECT_TRUE(ActiveSelf(BuffIcon));
  EXPECT_GT(game.FillAt(std::string(BuffIcon) + "/Progress"), 0.0f);
  game.Wait(1.0);
  EXPECT_FALSE(ActiveSelf(BuffIcon));
  game.Wait(Config::BuffInterval - 1.0);
  EXPECT_FALSE(ActiveSelf(BuffIcon)) << "the next offer counts from the end of this one";
  game.Wait(1.0);
  EXPECT_TRUE(ActiveSelf(BuffIcon));
}

TEST_F(BuffTest, AGrantedBuffCountsDownFromThreeMinutesAndEnds) {
  Start();
  GrantBuffThroughTheOffer();
  EXPECT_FALSE(ActiveSelf(BuffIcon)) << "the offer ends with the grant";
  EXPECT_TRUE(ActiveSelf(Badge));
  EXPECT_EQ(game.TextAt(std::string(Badge) + "/Text"), "03:00");
  EXPECT_EQ(Game().GameData().buffTime, Now() + Config::BuffDuration);
  EXPECT_EQ(SavedBuffTime(), Now() + Config::BuffDuration) << "in the save file";
  EXPECT_EQ(Reports(TaskType::UseSpeedUpBuff), 1);
  game.Wait(0.4);
  EXPECT_FALSE(ActiveSelf(BuffDialog));
  // 180 - 61 leaves 119 seconds, shown as 01:59. Only the wall clock moves, so the countdown has
  // to come from the saved end time and not from counted frames.
  game.Wall().Advance(61);
  game.Step();
  EXPECT_EQ(game.TextAt(std::string(Badge) + "/Text"), "01:59");
  // Now exactly at the end time: the badge still stands at 00:00, and it takes one more second to
  // remove it.
  game.Wall().Advance(119);
  game.Step();
  EXPECT_EQ(game.TextAt(std::string(Badge) + "/Text"), "00:00");
  game.Wall().Advance(1);
  game.Step();
  EXPECT_FALSE(ActiveSelf(Badge));
}

TEST_F(BuffTest, NoOfferShowsWhileABuffRuns) {
  Start();
  GrantBuffThroughTheOffer();
  game.Wait(Config::BuffInterval * 2);
  EXPECT_FALSE(ActiveSelf(BuffIcon));
  // A full duration and a second more is past the end however much of the buff the wait above used
  // up.
  game.Wall().Advance(Config::BuffDuration + 1);
  game.Step();
  EXPECT_FALSE(ActiveSelf(Badge));
  game.Wait(Config::BuffInterval + 0.5);
  EXPECT_TRUE(ActiveSelf(BuffIcon)) << "offers resume a minute after the buff ran out";
}

TEST_F(BuffTest, AnOfferThatRanOutWhileItsDialogStayedOpenLeavesAFullMinuteAfterTheBuff) {
  Start();
  LoadRewardedVideo();
  game.Wait(Config::BuffInterval + 0.5);
  game.Tap(BuffIcon);
  // The offer ends ten seconds in and its dialog stays open for another twenty. If those seconds
  // counted towards the next offer, it would come early once the buff is over.
  game.Wait(Config::BuffIconTime + 20);
  ASSERT_FALSE(ActiveSelf(BuffIcon)) << "the offer ran out behind its dialog";
  ASSERT_TRUE(ActiveSelf(BuffDialog));
  game.Tap(std::string(BuffDialog) + "/Content/LookAd");
  ASSERT_TRUE(game.Ads().WatchShownAd(true));
  SettleAds();
  game.Wall().Advance(Config::BuffDuration + 1);
  game.Step();
  ASSERT_FALSE(ActiveSelf(Badge));
  // Looks after each of the first 59 seconds, so an early offer is caught even if it would be gone
  // again by the end. The wait after the loop then passes the full minute.
  for (int second = 1; second < Config::BuffInterval; ++second) {
    game.Wait(1.0);
    ASSERT_FALSE(ActiveSelf(BuffIcon)) << "an offer " << second << " s after the buff; a full minute was due";
  }
  game.Wait(1.5);
  EXPECT_TRUE(ActiveSelf(BuffIcon));
}

// Times are relative to the wall clock, which is only known when the test runs. `keptEndFromNow`
// differs from `endFromNow` only where the game is expected to cut the saved end.
struct RestartCase {
  const char* name;
  std::int64_t endFromNow;  // seconds after the restart's wall time
  bool running;
  std::int64_t keptEndFromNow;
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class BuffRestartTest : public BuffTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(BuffRestartTest, TheSavedEndTimeDecidesAfterARestart) {
  const RestartCase& c = GetParam();
  Start();
  // Written straight into the game data, since an end already past or a day ahead cannot be
  // reached through an offer.
  Game().GameData().buffTime = Now() + c.endFromNow;
  Game().SaveGameData();
  game.Restart();
  game.Step();
  EXPECT_EQ(ActiveSelf(Badge), c.running);
  // The corrected end must be in memory and in the file alike. An end 86400 seconds ahead becomes
  // one full buff, while an expired one is kept as it was and not reset to zero.
  EXPECT_EQ(Game().GameData().buffTime, Now() + c.keptEndFromNow);
  EXPECT_EQ(SavedBuffTime(), Now() + c.keptEndFromNow);
  if (c.running) {
    EXPECT_EQ(game.TextAt(std::string(Badge) + "/Text"), BaseUtils::GetTime(Now() + c.keptEndFromNow, Now(), false));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EndTimes, BuffRestartTest,
    testing::Values(RestartCase{"Running", 100, true, 100}, RestartCase{"Expired", -1, false, -1},
                    // A saved end beyond a full buff cannot have been granted: it is cut to one.
                    RestartCase{"BeyondAFullBuff", 86400, true, Config::BuffDuration}),
    [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

// Seconds from a fresh milking cycle of the first cow to its yield, with the factory stopped so
// that the milk stock moves with the cows only.
double MeasureMilkingInterval(harness::EngineHarness& game) {
  CowManager* cows = GameManager::instance->GetComponent<CowManager>();
  Cow* cow = nullptr;
  if (platform::Node* slot = cows->Row(0)->Find("CowContent/Content")->GetChild(0))
    if (slot->ChildCount() > 0) cow = slot->GetChild(0)->GetComponent<Cow>();
  // No interval is negative, so -1 fails the caller's comparison instead of passing for a
  // measurement.
  if (!cow) return -1;
  // The work time is set far above the ten seconds measured at most, and the timer to zero, so
  // that the count starts with a whole cycle.
  cow->SetWorkTime(1000);
  cow->SetTimer(0);
  const BigInt milk = GameManager::instance->MilkNum();
  const float frame = 1.0f / 60.0f;
  // Counts frames until the stock changes and turns them into seconds: 120 frames are 2 seconds.
  // It gives up just short of ten seconds.
  for (int frames = 1; frames < 60 * 10; ++frames) {
    game.Step();
    if (GameManager::instance->MilkNum() != milk) return frames * frame;
  }
  return -1;
}

TEST_F(BuffTest, TheBuffHalvesTheRealMilkingAndBottleIntervals) {
  Start();
  auto* factory = Game().GetComponent<MilkFactoryManager>();
  factory->SetEnabled(false);
  game.Wait(1.0);
  const double plain = MeasureMilkingInterval(game);
  // The factory runs again for a frame before its bottle time is read, because it was switched off
  // for the measurement; the same is done after the buffed one.
  factory->SetEnabled(true);
  game.Step();
  const float plainBottle = factory->GetCreateBottleTime();
  // The plain values must be taken before this point, as the buff stays on for the rest of the
  // test.
  GrantBuffThroughTheOffer();
  factory->SetEnabled(false);
  const double buffed = MeasureMilkingInterval(game);
  factory->SetEnabled(true);
  game.Step();
  const double frame = 1.0 / 60.0;
  // An interval is measured in whole frames, so it may differ from the exact time by up to one
  // frame. The bottle time is read directly and needs no such margin.
  EXPECT_NEAR(plain, ValueUtils::GetCowMilkingTime(1, ValueUtils::SpeedBuff::Off), frame);
  EXPECT_NEAR(buffed, plain / 2, frame);
  EXPECT_FLOAT_EQ(plainBottle, Config::CreateBottleNormalTime);
  EXPECT_FLOAT_EQ(factory->GetCreateBottleTime(), plainBottle / 2);
}

}  // namespace
