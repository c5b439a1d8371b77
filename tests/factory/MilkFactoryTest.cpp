// The milk factory through the real game scene: bottles filled from the stock, the belt, the
// sale for gold with the income multiplier, the bottle interval with level and buff.

#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "factory/Milk.h"
#include "factory/MilkFactoryManager.h"
#include "farm/ObjectPool.h"
#include "platform/core/Services.h"
#include "platform/engine/Driver.h"
#include "platform/scene/Node.h"
#include "platform/ui/RawImage.h"
#include "tests/factory/FactoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The tests put milk in stock, let the scene run and watch it leave as bottles: each bottle lowers
// MilkNum, rides the belt under Content and raises GoldNum when it is sold. StepUntil advances the
// game frame by frame up to a condition, and ActiveBottles lists the bottles now in use. Sold
// bottles stay under Content as inactive children, so the child count tells how many were ever
// made. Other tests call the factory directly for its interval, its income multiple and the scroll
// of the belt.
constexpr const char* Content = "Canvas/Factory/MilkFactory/BottleArea/Content";

class MilkFactoryTest : public factory_testing::FactoryScene {
 protected:
  // A player at `factoryLevel` with `milk` in stock.
  void Start(int factoryLevel, const std::string& milk) { StartWith(factoryLevel, "milkNum", milk); }

  // Steps frames until `done` holds, at most `seconds` of game time; false when it never held.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    // Counts 60 frames a second, and the extra one makes up for the rounding down: 10 s gives 601
    // frames.
    const int frames = int(seconds * 60) + 1;
    for (int i = 0; i < frames; ++i) {
      // Checked before the step, so a condition that already holds costs no frame. The return
      // after the loop checks once more for the last step.
      if (done()) return true;
      game.Step();
    }
    return done();
  }

  // The list follows the order of the children, which need not be the order on the belt once
  // bottles are reused. It is empty when Content is not found.
  std::vector<Milk*> ActiveBottles() const {
    std::vector<Milk*> bottles;
    platform::Node* content = game.Find(Content);
    for (int i = 0; content && i < content->ChildCount(); ++i)
      if (content->GetChild(i)->ActiveSelf())
        if (Milk* milk = content->GetChild(i)->GetComponent<Milk>()) bottles.push_back(milk);
    return bottles;
  }
};

// The fills add up to the stock, and lastFill is the last of them over the capacity: 20 / 40 =
// 0.5, or 3 / 4 = 0.75 at level 1.
struct FillCase {
  const char* name;
  int level;
  const char* stock;
  std::vector<int> fills;  // milk of each bottle, in the order they are filled
  float lastFill;          // the last bottle's fill amount
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class BottleFillTest : public MilkFactoryTest, public testing::WithParamInterface<FillCase> {};

// Fills are read from the stock: a frame in which MilkNum falls is one bottle, and the drop is its
// milk. Level 10 goes 100, 60, 20, 0, which records 40, 40 and 20.
TEST_P(BottleFillTest, BottlesTakeUpToOneCapacityEachUntilTheStockIsEmpty) {
  const FillCase& c = GetParam();
  Start(c.level, c.stock);
  std::vector<int> fills;
  BigInt last = GameManager::instance->MilkNum();
  // The condition never holds, so StepUntil runs its full time and serves as a per-frame probe.
  // Three fills get 3 * 1.3 + 1.5 = 5.4 s, which covers intervals of up to 1.2 s and leaves time
  // for an unwanted extra bottle to show.
  StepUntil(
      [&] {
        const BigInt now = GameManager::instance->MilkNum();
        if (now != last) fills.push_back(int((last - now).ToDouble()));
        last = now;
        return false;
      },
      c.fills.size() * 1.3 + 1.5);
  EXPECT_EQ(fills, c.fills);
  EXPECT_EQ(GameManager::instance->MilkNum(), 0);
  EXPECT_EQ(game.Prefs().GetString("milkNum"), "0");

  std::vector<Milk*> bottles = ActiveBottles();
  ASSERT_FALSE(bottles.empty());
  Milk* newest = bottles.front();
  // The last bottle is picked by its amount, since its place among the children does not tell when
  // it was filled.
  for (Milk* bottle : bottles)
    if (bottle->MilkValue() == BigInt(c.fills.back())) newest = bottle;
  // A partly filled bottle still carries the full capacity of its level, and its fill amount is
  // measured against that.
  EXPECT_EQ(newest->Capacity(), ValueUtils::GetFactoryCapacityForLevel(c.level));
  // A missing progress picture reads as -1 and fails the check instead of ending the test with an
  // exception.
  EXPECT_FLOAT_EQ(platform::FillAmount(*newest->GetNode()->Find("Progress")).value_or(-1), c.lastFill);
}

// Capacities come from the level ladder (level 10: 40, level 20: 400), so the stock is
// two and a half capacities in each case.
INSTANTIATE_TEST_SUITE_P(Cases, BottleFillTest,
                         testing::Values(FillCase{"Level10", 10, "100", {40, 40, 20}, 0.5f},
                                         FillCase{"Level20", 20, "1000", {400, 400, 200}, 0.5f},
                                         FillCase{"LessThanOneBottle", 1, "3", {3}, 0.75f}),
                         [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(MilkFactoryTest, NoBottleWhileTheStockIsEmptyThenOneAtOnceWhenMilkArrives) {
  Start(1, "0");
  // Longer than the 1.2 s interval of level 1, so a bottle is already due when the milk arrives.
  game.Wait(3);
  EXPECT_TRUE(ActiveBottles().empty());
  GameManager::instance->AddMilkValue(10);
  game.Step();
  // A level 1 bottle holds 4, so 10 - 4 leaves 6.
  EXPECT_EQ(GameManager::instance->MilkNum(), 6) << "the timer kept running, so the bottle comes on the next frame";
  ASSERT_EQ(ActiveBottles().size(), 1u);
}

struct SaleCase {
  const char* name;
  int multiple;  // 0: no booster source registered
  int expectedGold;
};
void PrintTo(const SaleCase& c, std::ostream* os) { *os << c.name; }

class BottleSaleTest : public MilkFactoryTest, public testing::WithParamInterface<SaleCase> {};

// The stock of 400 is exactly one level 20 bottle, so there is a single sale. It brings 400 gold,
// or 400 * 6 = 2400 with the boosters.
TEST_P(BottleSaleTest, AFullBottleSellsForItsCapacityTimesTheBoosterProduct) {
  const SaleCase& c = GetParam();
  Start(20, "400");
  platform::Trackable boosters;
  // The source is tied to the life of boosters, which stays in scope until the end of the test.
  // With a multiple of 0 the factory is left without a source and has to use 1.
  if (c.multiple > 0) factory->SetIncomeMultipleSource(&boosters, [&] { return c.multiple; });
  // Stops on the first frame with gold, while the sale text is still there to be read.
  ASSERT_TRUE(StepUntil([&] { return GameManager::instance->GoldNum().Sign() > 0; }, 10));
  EXPECT_EQ(GameManager::instance->GoldNum(), c.expectedGold);
  EXPECT_EQ(std::count(reports.begin(), reports.end(), TaskType::SellMilk), 1);
  EXPECT_TRUE(ActiveBottles().empty()) << "the sold bottle went back to the pool";

  platform::Node* texts = game.Find("Canvas/Factory/MilkFactory/MoneyTexts");
  ASSERT_EQ(texts->ChildCount(), 2);  // the marker and one sale text
  EXPECT_EQ(platform::DisplayedText(*texts->GetChild(1)).value_or(""), "+" + BaseUtils::GetLargeNumbersWithUnits(c.expectedGold));
}

INSTANTIATE_TEST_SUITE_P(Cases, BottleSaleTest,
                         testing::Values(SaleCase{"NoBoosters", 0, 400}, SaleCase{"MultipleOne", 1, 400},
                                         SaleCase{"TwoTimesThree", 6, 2400}),
                         [](const testing::TestParamInfo<SaleCase>& info) { return std::string(info.param.name); });

// The inner block ends the owner's life while the source is still registered. The factory has to
// notice and fall back to 1, without calling a function whose owner is gone.
TEST_F(MilkFactoryTest, ABoosterOwnerThatIsGoneNoLongerMultiplies) {
  Start(1, "0");
  {
    platform::Trackable boosters;
    factory->SetIncomeMultipleSource(&boosters, [] { return 6; });
    EXPECT_EQ(factory->IncomeMultiple(), 6);
  }
  EXPECT_EQ(factory->IncomeMultiple(), 1);
}

TEST_F(MilkFactoryTest, BottlesRideAtTheBeltsSurfaceSpeedAndThePooledBottleIsReused) {
  // Two level 20 bottles of 400 each, which bring 800 gold in the end.
  Start(20, "800");
  EXPECT_FLOAT_EQ(factory->GetTopWidth(), 600.0f);
  // A new bottle does not move at first, so the measurement begins once it may. The test for an
  // empty list has to come first, because the second half indexes it.
  ASSERT_TRUE(StepUntil([&] { return !ActiveBottles().empty() && ActiveBottles()[0]->IsCanMove(); }, 3));
  Milk* bottle = ActiveBottles()[0];
  const float x0 = bottle->GetNode()->LocalPosition().x;
  for (int i = 0; i < 30; ++i) game.Step();  // half a second: 25 physics steps
  const float travelled = bottle->GetNode()->LocalPosition().x - x0;
  // One physics step of 0.02 s moves a bottle 0.004 * 600 = 2.4 units, so 25 steps make 60. The
  // tolerance of 4.8 is two steps, since frames and physics steps do not line up.
  EXPECT_NEAR(travelled, 0.004f * 600 / 0.02f * 0.5f, 0.004f * 600 * 2) << "120 units per second";

  ASSERT_TRUE(StepUntil([&] { return GameManager::instance->GoldNum() == 800; }, 12));
  EXPECT_EQ(game.Find(Content)->ChildCount(), 2) << "two bottles were ever made";
  GameManager::instance->AddMilkValue(400);
  // Both earlier bottles are sold and inactive by now, so the new one can be taken from them.
  ASSERT_TRUE(StepUntil([&] { return !ActiveBottles().empty(); }, 2));
  EXPECT_EQ(game.Find(Content)->ChildCount(), 2) << "the third bottle is a reused one";
}

// Level 300: a bottle every 0.3 s would ride 36 units behind the one before, half a bottle.
TEST_F(MilkFactoryTest, AFastFactoryDropsFewerFullerBottlesThatKeepTheirDistance) {
  // A thousand capacities last far beyond the six seconds, so a lack of milk cannot thin out the
  // bottles.
  const BigInt capacity = ValueUtils::GetFactoryCapacityForLevel(300);
  Start(300, (capacity * BigInt(1000)).ToString());
  // At about 36 units an interval, two intervals leave some 72 units between bottles and three
  // some 108. The milk of three intervals therefore goes into one drop.
  const int perDrop = factory->BottlesPerDrop();
  EXPECT_EQ(perDrop, 3);
  const BigInt before = GameManager::instance->MilkNum();
  for (int frame = 0; frame < 6 * 60; ++frame) {
    game.Step();
    std::vector<float> xs;
    // Bottles that may not move yet are left out, since the distance is a rule for those riding
    // the belt.
    for (Milk* bottle : ActiveBottles())
      if (bottle->IsCanMove()) xs.push_back(bottle->GetNode()->LocalPosition().x);
    // Sorted by position, so that neighbours in the list are neighbours on the belt whatever their
    // order among the children.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i)
      ASSERT_GE(xs[i] - xs[i - 1], MilkFactoryManager::MinBottleSpacing - 1) << "frame " << frame;
  }
  // The extra sixtieth is the frame StartWith stepped before the stock was read, during which the
  // timer was already running.
  const double seconds = 6.0 + 1.0 / 60;
  const double intervals = seconds / factory->GetCreateBottleTime();
  const BigInt taken = before - GameManager::instance->MilkNum();
  // Without several bottles in use, the distance check above would have had little or nothing to
  // compare.
  ASSERT_GT(ActiveBottles().size(), 2u);
  // Milk is taken a whole drop at a time, so the count may differ from the elapsed intervals by
  // about one drop.
  EXPECT_NEAR((taken / capacity).ToDouble(), intervals, perDrop + 1) << "the milk of every interval is bottled";
}

// The movement is called directly, with no frames in between, so nothing else shifts the strips.
// 250 steps of 0.004 make 1, and the top and bottom strips run in opposite directions.
TEST_F(MilkFactoryTest, TheBeltStripsScrollOneTextureWidthIn250PhysicsSteps) {
  Start(1, "0");
  const float top0 = factory->TopXValue();
  const float bottom0 = factory->BottomXValue();
  for (int i = 0; i < 250; ++i) factory->ConveyorBeltMovement();
  EXPECT_NEAR(factory->TopXValue() - top0, -1.0f, 1e-4f);
  EXPECT_NEAR(factory->BottomXValue() - bottom0, 1.0f, 1e-4f);
  auto* top = game.Find("Canvas/Factory/MilkFactory/ConveyorBelt/Top")->GetComponent<platform::RawImage>();
  auto* bottom = game.Find("Canvas/Factory/MilkFactory/ConveyorBelt/Bottom")->GetComponent<platform::RawImage>();
  // The scroll value is the x offset of the texture window, whose size stays one whole texture.
  EXPECT_EQ(top->UvRect(), (platform::Rect{factory->TopXValue(), 0, 1, 1}));
  EXPECT_EQ(bottom->UvRect(), (platform::Rect{factory->BottomXValue(), 0, 1, 1}));
}

// The drops fall even with no milk in stock. Three seconds at 2.5 a second would be about seven
// splashes, so fewer than six objects means some were used again.
TEST_F(MilkFactoryTest, MilkDropsSplashOnTheColumnAndTheSplashesReturnToThePool) {
  Start(1, "0");
  game.Wait(3);
  std::vector<platform::Node*> splashes = ObjectPool::Instance().Objects("factory_splash");
  ASSERT_FALSE(splashes.empty()) << "drops fall into the column about 2.5 times a second";
  platform::Node* column = game.Find("Canvas/Factory/MilkFactory/MilkColumn");
  platform::Vec2 corners[4];
  column->WorldCorners(corners);
  const platform::Vec3 at = splashes[0]->Position();
  // corners[1] lies on the top edge, while corners[0] and corners[2] give the left and right
  // limits used below.
  EXPECT_NEAR(at.y, corners[1].y, 5.0f) << "on the column's top edge";
  EXPECT_GE(at.x, corners[0].x);
  EXPECT_LE(at.x, corners[2].x);
  EXPECT_LT(int(splashes.size()), 6) << "played-out splashes are reused";
}

struct IntervalCase {
  const char* name;
  int level;
  bool buff;
  float seconds;
};
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class BottleIntervalTest : public MilkFactoryTest, public testing::WithParamInterface<IntervalCase> {};

// The cases fit 1.2 s divided by 1 + 0.01 for each level above the first: level 101 gives 1.2 / 2
// = 0.6, and the buff halves that to 0.3.
TEST_P(BottleIntervalTest, TheIntervalShortensWithTheLevelAndHalvesDuringTheBuff) {
  const IntervalCase& c = GetParam();
  Start(c.level, "0");
  // buffTime is the moment the buff ends, so a time ahead of now switches it on. It is set after
  // the start, and the frame that follows lets the factory take it up.
  if (c.buff) GameManager::instance->GameData().buffTime = BaseUtils::GetTimeStamp(true) + 100;
  game.Step();
  EXPECT_NEAR(factory->GetCreateBottleTime(), c.seconds, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BottleIntervalTest,
                         testing::Values(IntervalCase{"Level1", 1, false, 1.2f}, IntervalCase{"Level101", 101, false, 0.6f},
                                         IntervalCase{"Level1Buff", 1, true, 0.6f},
                                         IntervalCase{"Level101Buff", 101, true, 0.3f}),
                         [](const testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

struct GarbledLevelCase {
  const char* name;
  int stored;
  int level;
};
void PrintTo(const GarbledLevelCase& c, std::ostream* os) { *os << c.name; }

class GarbledLevelTest : public MilkFactoryTest, public testing::WithParamInterface<GarbledLevelCase> {};

// Zero and negative levels become 1 and a huge one becomes MaxFactoryLevel, while 37 passes
// unchanged. The clamp acts as the stored value is read, with no upgrade needed to trigger it.
TEST_P(GarbledLevelTest, AStoredLevelOutsideTheSaneRangeIsClamped) {
  Start(GetParam().stored, "0");
  EXPECT_EQ(factory->FactoryLevel(), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Cases, GarbledLevelTest,
                         testing::Values(GarbledLevelCase{"Zero", 0, 1}, GarbledLevelCase{"Negative", -7, 1},
                                         GarbledLevelCase{"Huge", 2147483647, MilkFactoryManager::MaxFactoryLevel},
                                         GarbledLevelCase{"Sane", 37, 37}),
                         [](const testing::TestParamInfo<GarbledLevelCase>& info) { return std::string(info.param.name); });

}  // namespace
