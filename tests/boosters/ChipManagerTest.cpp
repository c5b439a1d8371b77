// Income chips through the real game scene: the bag, using a chip, the boosters in effect with
// their summaries and factory strip, the countdown on the wall clock, the video booster and the
// multiplier a real bottle sale pays.

#include "core/JsonUtils.h"
#include "core/Nrbf.h"
#include "factory/MilkFactoryManager.h"
#include "platform/engine/Driver.h"
#include "platform/files/AtomicFile.h"
#include "tests/boosters/BoostersTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace boosters_testing;

// The helpers look the strip up in the scene on each call, so a test reads the layout as it stands
// after its latest step.
class ChipManagerTest : public BoosterScene {
 protected:
  float StripWidth() const { return game.Find(Strip)->Size().x; }
  float StripHeight() const { return game.Find(Strip)->Size().y; }
  platform::Node* Slot(int index) const { return game.Find(Strip + "/Content")->GetChild(index); }
};

TEST_F(ChipManagerTest, WithoutBoostersTheSummarySaysNoneRunsTheStripIsSquareAndSalesPayOnce) {
  StartWith({});
  EXPECT_EQ(game.TextAt(Doubled + "/DoubledNum"), "None running");
  EXPECT_EQ(game.TextAt(Doubled + "/Time"), "");
  EXPECT_EQ(game.TextAt(TimeBg + "/Multiple"), "");
  EXPECT_EQ(game.TextAt(TimeBg + "/Time"), "");
  EXPECT_FLOAT_EQ(StripWidth(), StripHeight());
  EXPECT_EQ(ShownChildren(Strip + "/Content"), 0);
  EXPECT_EQ(Chips().ChipMultiple(), 1);
  EXPECT_EQ(GameManager::instance->GetComponent<MilkFactoryManager>()->IncomeMultiple(), 1);
  // The bag view shows one child more than the bag has entries, which is why BagEntry adds one to
  // its position. The counts of shown children in the tests below include that leading entry.
  EXPECT_EQ(ShownChildren(Inventory), 1) << "only the fixed leading entry";
}

// Both boosters double the income, yet they stay separate because one came from a video and the
// other from the bag. They multiply to 2 * 2 = 4; merged into one, they would only last longer and
// pay x2.
TEST_F(ChipManagerTest, AShopChipBesideTheVideoBoosterOfTheSameMultipleMakesTwoBoostersThatMultiply) {
  StartWith({Chip(2, 3600)});
  harness::LoadRewardedVideo(game);
  game.Tap("Canvas/Factory/BoosterStrip/VideoBtn");
  game.Wait(0.5);
  game.Tap(VideoDialog + "/Content/LookAds");
  harness::WatchVideo(game);
  // Checked before the wait, so a booster that was granted only when the animation ends would fail
  // here. The check after the wait shows that the animation doesn't grant a second one.
  EXPECT_EQ(Boosters().size(), 1u) << "granted at the payout; the fly-in only shows it";
  game.Wait(1.5);
  ASSERT_EQ(Boosters().size(), 1u);
  EXPECT_FALSE(game.ActiveAt(VideoDialog));

  OpenBoosterDialog();
  UseChip(0);
  ASSERT_EQ(Boosters().size(), 2u);
  EXPECT_TRUE(Boosters()[0].isAds);
  EXPECT_FALSE(Boosters()[1].isAds);
  // Waiting moves the game's own time and not the wall clock, so both expiries are still a full
  // 300 and 3600 seconds away although several waits lie between the grants and this check.
  EXPECT_EQ(Boosters()[0].expireDate, Now() + 300);
  EXPECT_EQ(Boosters()[1].expireDate, Now() + 3600);
  EXPECT_EQ(game.TextAt(Doubled + "/DoubledNum"), "x4");
  EXPECT_EQ(game.TextAt(TimeBg + "/Multiple"), "x4");
  EXPECT_EQ(game.TextAt(Doubled + "/Time"), "5m") << "the earlier of the two expiries";
  EXPECT_EQ(game.TextAt(TimeBg + "/Time"), "5m");
  game.Wait(1.1);
  EXPECT_EQ(Chips().ChipMultiple(), 4);

  // The oldest booster sits in the last slot, the newer one beside it; the strip ends 8 units
  // after the newest.
  const int slots = game.Find(Strip + "/Content")->ChildCount();
  EXPECT_EQ(ShownChildren(Strip + "/Content"), 2);
  EXPECT_EQ(SpriteOf(*Slot(slots - 1)), "booster_chip_video");
  EXPECT_EQ(SpriteOf(*Slot(slots - 2)), "booster_chip_x2");
  EXPECT_FLOAT_EQ(StripWidth(), Slot(slots - 2)->AnchoredPosition().x + Slot(slots - 2)->Size().x + 8);
  EXPECT_EQ(ShownChildren(BoosterView), 2);
  // The booster view lists the boosters in the order of the data, so child 1 is the bag chip with
  // its 3600 seconds, while the summary above shows the 5 minutes of the video booster.
  EXPECT_EQ(TextOf(*game.Find(BoosterView)->GetChild(1)->Find("Time")), "1h");
}

TEST_F(ChipManagerTest, UsingTheSameChipAgainLengthensTheBoosterFromItsOldExpiry) {
  StartWith({Chip(2, 7200, 2)});
  OpenBoosterDialog();
  UseChip(0);
  ASSERT_EQ(Boosters().size(), 1u);
  const std::int64_t first = Boosters()[0].expireDate;
  EXPECT_EQ(first, Now() + 7200);
  // The pause tells apart the ways to lengthen. With a first use at N the booster runs to N +
  // 7200; the second use must give N + 14400. Starting afresh would give N + 7800, and two
  // durations counted from now N + 15000.
  game.Wall().Advance(600);
  UseChip(0);
  ASSERT_EQ(Boosters().size(), 1u);
  EXPECT_EQ(Boosters()[0].expireDate, first + 7200);
}

TEST_F(ChipManagerTest, EachUseTakesOneChipAndTheLastLeavesTheBag) {
  StartWith({Chip(4, 3600, 3)});
  OpenBoosterDialog();
  // This reference is kept across two uses, so the entry's node has to stay the same while the
  // count falls from 3 to 1. It isn't touched after the last chip is gone.
  platform::Node& num = *BagEntry(0).Find("Num");
  EXPECT_EQ(TextOf(num), "x3");
  // These steps repeat UseChip by hand, because the use dialog has to be inspected between opening
  // it and confirming.
  game.Drive().Tap(*BagEntry(0).Find("BtnBg"));
  game.Wait(0.5);
  EXPECT_EQ(SpriteOf(*game.Find(UseDialog + "/Content/LightContent/Icon")), "booster_chip_x4");
  EXPECT_EQ(game.Find(UseDialog + "/Content/Message2")->GetComponent<platform::Text>()->Params(),
            (platform::TextParams{{"0", "4"}, {"1", "1h"}}));
  game.Tap(UseDialog + "/Content/Use");
  game.Wait(0.5);
  EXPECT_EQ(Bag()[0].num, 2);
  EXPECT_TRUE(num.ActiveSelf());
  EXPECT_EQ(TextOf(num), "x2");

  UseChip(0);
  EXPECT_EQ(Bag()[0].num, 1);
  // A single chip shows no number: the label is hidden at a count of 1, not set to "x1".
  EXPECT_FALSE(num.ActiveSelf());
  EXPECT_EQ(ShownChildren(Inventory), 2);

  UseChip(0);
  EXPECT_TRUE(Bag().empty());
  EXPECT_EQ(ShownChildren(Inventory), 1);
  EXPECT_FALSE(game.ActiveAt(UseDialog));
  // Three uses of the same chip make one booster three hours long.
  ASSERT_EQ(Boosters().size(), 1u);
  EXPECT_EQ(Boosters()[0].expireDate, Now() + 3 * 3600);
}

TEST_F(ChipManagerTest, TheKeysReachTheUseDialogAboveTheBoosterDialog) {
  StartWith({Chip(2, 3600, 2)});
  OpenBoosterDialog();
  game.Drive().Tap(*BagEntry(0).Find("BtnBg"));
  game.Wait(0.5);
  // Escape must close only the topmost dialog and use nothing up; Return, pressed further down,
  // must act like the dialog's "Use" button and take exactly one chip.
  game.Drive().PressKey("Escape");
  game.Wait(0.5);
  EXPECT_FALSE(game.ActiveAt(UseDialog));
  EXPECT_TRUE(game.ActiveAt(BoosterDialog));
  EXPECT_TRUE(Boosters().empty());
  game.Drive().Tap(*BagEntry(0).Find("BtnBg"));
  game.Wait(0.5);
  game.Drive().PressKey("Return");
  game.Wait(0.5);
  EXPECT_EQ(Boosters().size(), 1u);
  EXPECT_EQ(Bag()[0].num, 1);
}

TEST_F(ChipManagerTest, ABoosterExpiringThisSecondStillCountsAndLeavesAtTheFirstTickAfterIt) {
  const std::int64_t start = std::int64_t(harness::HarnessOptions{}.wallStart);
  // With S as the starting second, the booster expires at S + 1. After the first advance the clock
  // equals the expiry and the booster still pays x10; after the second it reads S + 2, and the
  // next tick removes the booster and resets the product to 1.
  StartWith({}, {{10, start + 1, false}});
  game.Wait(1.1);
  game.Wall().Advance(1);
  // Moving the wall clock alone changes nothing on screen. The wait gives the manager's tick the
  // time to run and compare the expiry with the new second.
  game.Wait(1.1);
  ASSERT_EQ(Boosters().size(), 1u) << "expiry equal to the current second";
  EXPECT_EQ(Chips().ChipMultiple(), 10);
  EXPECT_EQ(game.TextAt(Doubled + "/DoubledNum"), "x10");
  game.Wall().Advance(1);
  game.Wait(1.1);
  EXPECT_TRUE(Boosters().empty());
  EXPECT_EQ(Chips().ChipMultiple(), 1);
  EXPECT_EQ(game.TextAt(Doubled + "/DoubledNum"), "None running");
  EXPECT_EQ(ShownChildren(BoosterView), 0);
  EXPECT_FLOAT_EQ(StripWidth(), StripHeight());
}

TEST_F(ChipManagerTest, BoostersOfTwoFourAndTenMakeABottleSellForEightyTimesItsMilk) {
  const std::int64_t later = std::int64_t(harness::HarnessOptions{}.wallStart) + 3600;
  // The level and the milk have to be in the store before StartWith, which loads the scene.
  game.Prefs().SetInt("factoryLevel", 20);
  game.Prefs().SetString("milkNum", "400");
  StartWith({}, {{2, later, false}, {4, later, false}, {10, later, true}});
  game.Find("Canvas/Field")->SetActive(false);  // no cow gold to blur the sale
  EXPECT_EQ(game.TextAt(TimeBg + "/Multiple"), "x80");
  // Stops at the first frame that has gold, so a single sale is measured: 400 milk at 2 * 4 * 10 =
  // 80 gives 32000. The limit of 600 frames ends the loop if nothing is sold, and the check below
  // then fails on zero gold.
  for (int i = 0; i < 600 && GameManager::instance->GoldNum().Sign() == 0; ++i) game.Step();
  EXPECT_EQ(GameManager::instance->GoldNum(), BigInt(400 * 80));
}

TEST_F(ChipManagerTest, ARestartAfterEveryBoosterExpiredStartsWithProductOne) {
  StartWith({}, {{2, 0, true}, {50, 0, false}});
  // The boosters are written straight into the live data and saved, which leaves a file whose
  // boosters are still running. The product becomes 2 * 50 = 100 once the next tick has read them.
  Boosters() = {{2, Now() + 300, true}, {50, Now() + 3600, false}};
  GameManager::instance->SaveGameData();
  game.Wait(1.1);
  EXPECT_EQ(Chips().ChipMultiple(), 100);
  // Two hours pass the later expiry of one hour, so both boosters are already over when the
  // restarted game reads the file.
  game.Wall().Advance(2 * 3600);
  game.Restart();
  game.Step();
  EXPECT_TRUE(Boosters().empty());
  EXPECT_EQ(Chips().ChipMultiple(), 1);
  EXPECT_EQ(GameManager::instance->GetComponent<MilkFactoryManager>()->IncomeMultiple(), 1);
  EXPECT_EQ(ShownChildren(BoosterView), 0);
  EXPECT_EQ(game.TextAt(Doubled + "/DoubledNum"), "None running");
  EXPECT_EQ(ShownChildren(Strip + "/Content"), 0);
}

TEST_F(ChipManagerTest, TheVideoBoosterNeedsALoadedVideoThatPaysOutAndLengthensOnASecondWatch) {
  StartWith({});
  game.Tap("Canvas/Factory/BoosterStrip/VideoBtn");
  game.Wait(0.5);
  // Calls the manager directly, without the button, so the refusal is shown to come from the
  // method itself.
  Chips().LookAdsAddChip();  // no video loaded: nothing happens
  EXPECT_FALSE(game.Ads().Showing().has_value());

  harness::LoadRewardedVideo(game);
  game.Tap(VideoDialog + "/Content/LookAds");
  // The false argument closes the video before its end, so it is shown but pays nothing.
  harness::WatchVideo(game, false);
  game.Wait(2);
  EXPECT_TRUE(Boosters().empty()) << "closed before the end: nothing earned";

  harness::LoadRewardedVideo(game);
  Chips().LookAdsAddChip();
  harness::WatchVideo(game);
  game.Wait(1.5);
  harness::LoadRewardedVideo(game);
  Chips().LookAdsAddChip();
  harness::WatchVideo(game);
  game.Wait(1.5);
  ASSERT_EQ(Boosters().size(), 1u);
  // The wall clock has stood still, so the second watch adds 300 seconds to an expiry of now +
  // 300. The multiple stays 2, since a repeated booster grows in time and not in strength.
  EXPECT_EQ(Boosters()[0].expireDate, Now() + 600);
  EXPECT_EQ(Boosters()[0].multiple, 2);
}

// --- the save file -------------------------------------------------------------------------

struct DamagedCase {
  const char* name;
  std::vector<int> multiples;  // boosters of the save, all running
  // The multiplier expected once each unusable multiple counts as 1 and the result is held to the
  // int range.
  int product;
};
// GoogleTest finds this function by the type of the parameter and prints the case's name in
// messages; without it the struct would appear as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface rather than TestWithParam, because ChipManagerTest already derives from
// testing::Test and a second copy of that base would be ambiguous.
class DamagedBoostersTest : public ChipManagerTest, public testing::WithParamInterface<DamagedCase> {};

// A save file edited by hand or damaged on disk must not make sales take gold away.
TEST_P(DamagedBoostersTest, SalesPayTheCappedProductOfTheUsableMultiples) {
  const std::int64_t later = std::int64_t(harness::HarnessOptions{}.wallStart) + 3600;
  std::vector<DoubledData> boosters;
  // Alternates between bag and video boosters, so the rule for unusable multiples is tried on both
  // kinds.
  for (std::size_t i = 0; i < GetParam().multiples.size(); ++i)
    boosters.push_back({GetParam().multiples[i], later, i % 2 == 1});
  game.Prefs().SetString("milkNum", "4");
  StartWith({}, boosters);
  game.Find("Canvas/Field")->SetActive(false);
  EXPECT_EQ(Chips().ChipMultiple(), GetParam().product);
  for (int i = 0; i < 600 && GameManager::instance->GoldNum().Sign() == 0; ++i) game.Step();
  // Multiplied as BigInt because the capped case expects 4 * 2147483647 = 8589934588, which an int
  // can't hold.
  EXPECT_EQ(GameManager::instance->GoldNum(), BigInt(4) * BigInt(GetParam().product));
}

// A multiple of -3 counts as 1, so beside a 2 the product is 2. Six boosters of 50 are needed for
// the cap: five give 312500000, which still fits an int, and the sixth brings it to 15625000000.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBoostersTest,
    testing::Values(DamagedCase{"ZeroCountsAsOne", {0}, 1}, DamagedCase{"NegativeCountsAsOne", {-3, 2}, 2},
                    DamagedCase{"ProductBeyondTheIntRangeIsCapped", {50, 50, 50, 50, 50, 50}, INT_MAX}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(ChipManagerTest, TheSaveWrittenAfterAUseKeepsTheRecordLayoutAndReadsBack) {
  StartWith({Chip(10, 3600, 2)});
  OpenBoosterDialog();
  UseChip(0);
  game.Step();  // the save file follows the frame's commit
  const std::optional<std::string> bytes = platform::ReadFile(SavePath());
  ASSERT_TRUE(bytes.has_value());
  const Nrbf::ReadResult stream = Nrbf::ReadString(*bytes);
  ASSERT_TRUE(stream.text.has_value());
  // The ordered JSON type keeps the members as they stand in the file; the default type sorts them
  // by name, and the check of the layout would then say nothing about their order.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(*stream.text);
  std::vector<std::string> members;
  for (const auto& item : json.items()) members.push_back(item.key());
  EXPECT_EQ(members, (std::vector<std::string>{"bagData", "doubledData", "signInData", "buffTime"}));
  EXPECT_EQ(json["bagData"][0]["num"], 1);
  EXPECT_EQ(json["doubledData"][0]["expireDate"], Now() + 3600);

  // A copy rather than a reference, so the state of the first run is still there to compare with
  // after the restart.
  const GameData before = GameManager::instance->GameData();
  game.Restart();
  game.Step();
  EXPECT_EQ(GameManager::instance->GameData(), before);
  EXPECT_EQ(Chips().ChipMultiple(), 10);
}

TEST_F(ChipManagerTest, ABagThatCannotBeReadIsKeptAsideAndPlayGoesOnWithTheRest) {
  GameData data = GameDataUtils::LoadDesignGameData();
  data.doubledData = {{4, std::int64_t(harness::HarnessOptions{}.wallStart) + 3600, false}};
  std::string json = JsonUtils::ToJson(data);
  // Cuts from the opening brace up to the comma before the boosters. The replacement is valid JSON
  // with a string where the list belongs, so only this one member fails to read while the text as
  // a whole still parses.
  const std::string bag = json.substr(0, json.find(",\"doubledData\""));
  json.replace(0, bag.size(), R"({"bagData":"not a list")");
  std::filesystem::create_directories(SavePath().parent_path());
  ASSERT_TRUE(platform::WriteFileAtomically(SavePath(), *Nrbf::WriteString(json)));

  // The scene is loaded directly because StartWith would write its own save over the prepared one.
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Step();
  EXPECT_TRUE(std::filesystem::exists(SavePath().string() + ".corrupt"));
  EXPECT_EQ(Bag(), GameDataUtils::LoadDesignGameData().bagData) << "the bag of a new player";
  ASSERT_EQ(Boosters().size(), 1u) << "the readable boosters are kept";
  EXPECT_EQ(Chips().ChipMultiple(), 4);
  OpenBoosterDialog();
  UseChip(0);
  // A second booster appears because the first chip of a new player's bag is not of the same kind
  // as the running x4; a chip of the same kind would only have lengthened it.
  EXPECT_EQ(Boosters().size(), 2u);
}

}  // namespace

namespace {

using namespace boosters_testing;

struct Box {
  float left, bottom, right, top;
};
// Corners 0 and 2 lie opposite each other, lower left and upper right, so together they give the
// whole box of a node that isn't rotated.
Box BoxOf(const platform::Node& node) {
  platform::Vec2 c[4];
  node.WorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Four shop chips and the video booster, the most that can run at once, fit the booster view
// on one row above the bag's heading, each with its time, and the factory strip beside the
// video button.
TEST_F(BoosterScene, FiveRunningBoostersFitTheBoosterViewAndTheFactoryStrip) {
  const std::int64_t now = 1767225600;
  // The first two boosters share the multiple 2 but differ in isAds, which keeps them apart and
  // makes five in all. Entries with two values leave isAds at its default.
  StartWith({}, {{2, now + 300, true}, {2, now + 3600}, {4, now + 3600}, {10, now + 7200}, {50, now + 600}});
  game.Tap("Canvas/BottomBg/BottomBar/BoosterBtn");
  game.Wait(1.1);
  ASSERT_EQ(ShownChildren(BoosterView), 5);
  const Box heading = BoxOf(*game.Find(BoosterDialog + "/Content/InventoryTitle"));
  const Box box = BoxOf(*game.Find(BoosterDialog + "/Content"));
  platform::Node* view = game.Find(BoosterView);
  for (int i = 0; i < 5; ++i) {
    const platform::Node& item = *view->GetChild(i);
    const Box cell = BoxOf(item);
    // The y axis points up, so a cell is above the heading when its lower edge is higher than the
    // heading's upper edge.
    EXPECT_GT(cell.bottom, heading.top) << "booster " << i << " stays above the bag's heading";
    EXPECT_GE(cell.left, box.left) << "booster " << i;
    EXPECT_LE(cell.right, box.right) << "booster " << i;
    EXPECT_NE(TextOf(*item.Find("Time")), "") << "booster " << i << " shows its time";
    EXPECT_GT(BoxOf(*item.Find("Time")).bottom, heading.top) << "booster " << i << "'s time";
  }
  EXPECT_EQ(ShownChildren(Strip + "/Content"), 5);
  EXPECT_LT(BoxOf(*game.Find(Strip)).right, BoxOf(*game.Find("Canvas/Factory/BoosterStrip/VideoBtn")).left)
      << "the strip ends before the video button";
}

bool Overlap(const Box& a, const Box& b) {
  // The comparisons are strict, so boxes that only touch don't overlap: one that ends at x = 10 is
  // clear of one that starts at 10.
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The belt's swipe hint keeps clear of the booster strip at its widest and of the sale numbers
// rising from the truck, wherever their random offset puts them.
TEST_F(BoosterScene, TheSwipeHintKeepsClearOfTheBoosterStripAndTheSaleNumbers) {
  const std::int64_t now = 1767225600;
  StartWith({}, {{2, now + 300, true}, {2, now + 3600}, {4, now + 3600}, {10, now + 7200}, {50, now + 600}});
  game.Wait(1.1);
  const Box hint = BoxOf(*game.Find("Canvas/Factory/MilkFactory/SwipeArea/Hint"));
  EXPECT_FALSE(Overlap(hint, BoxOf(*game.Find(Strip)))) << "the strip with five boosters";
  auto* factory = GameManager::instance->GetComponent<MilkFactoryManager>();
  platform::Node* texts = game.Find("Canvas/Factory/MilkFactory/MoneyTexts");
  for (int sale = 0; sale < 20; ++sale) {
    factory->CreateMilkMoneyText(BigInt(36));
    // The offset is random, so 20 sales are followed for 40 frames each. The children are counted
    // anew in each frame, which also covers numbers of earlier sales that are still rising.
    for (int frame = 0; frame < 40; ++frame) {
      for (int i = 0; i < texts->ChildCount(); ++i) {
        const platform::Node& text = *texts->GetChild(i);
        if (text.ActiveSelf() && text.Name() != "CreatePos") {
          EXPECT_FALSE(Overlap(hint, BoxOf(text))) << "sale " << sale << " at frame " << frame;
        }
      }
      game.Step();
    }
  }
}

}  // namespace
