/*
 * Checks the game's price, reward, production and ad-timing rules. The long ladders are compared
 * with slow step-by-step definitions written out here, first by recursion over low levels and then
 * as a running sum far beyond them. The other formulas are pinned by tables of worked values, with
 * separate tests for caps, very high levels and arguments below the least value. The rules that
 * depend on time, stored counters or the task sink run on a fixture that installs an in-memory
 * store and a settable clock and removes both afterwards.
 */
#include "core/ValueUtils.h"

#include "core/Config.h"
#include "core/Key.h"
#include "platform/core/Services.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/time/WallClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The price ladders as first defined, one recursive step per level; the closed forms must
// agree with them everywhere.
BigInt LiteralFactoryPrice(int factoryLevel) {
  if (factoryLevel == 1) return 120;
  // The step into a level is found from the level before it. For level 12, m = 11 gives q = 1 and
  // r = 1, so the step is a[0] * 10^2 = 300.
  int m = factoryLevel - 1;
  int q = m / 10;
  int r = m % 10;
  // Every tenth step belongs to the decade it closes. For level 11, m = 10 gives q = 1 and r = 0,
  // which becomes q = 0 and r = 10, so the step is a[9] * 10 = 200. Without this the index r - 1
  // would be -1.
  if (r == 0) {
    r = 10;
    q = q - 1;
  }
  return BigInt(ValueUtils::a[static_cast<std::size_t>(r - 1)]) * BigInt::Pow10(q + 1) +
         LiteralFactoryPrice(m);
}

// The increment as first defined: built as decimal text.
BigInt LiteralAdd(int chuShu, int yuShu) {
  if (yuShu <= 3) {
    // The digits of chuShu are followed by a 6, and yuShu then adds 4 for each step. For chuShu 1
    // and yuShu 1 that is 16 + 4 = 20, and three zeros make it 20000.
    BigInt head = BigInt::Parse(std::to_string(chuShu) + "6") + yuShu * 4;
    return BigInt::Parse(head.ToString() + std::string(static_cast<std::size_t>(chuShu + 2), '0'));
  }
  // The fifth step has its own form. Its leading figure runs 7, 12, 17, 22 for chuShu 0 to 3,
  // which is 5 * chuShu + 7, so the last digit alternates between 7 and 2. The leading 0 in "07"
  // is harmless to the parse.
  std::string text = std::to_string((chuShu + 1) / 2) + (chuShu % 2 != 0 ? "2" : "7");
  return BigInt::Parse(text + std::string(static_cast<std::size_t>(chuShu + 3), '0'));
}

// The step into a level uses level - 2 split by five, so level 2 starts the first group at (0, 0).
// Level 6 takes (0, 4) and adds 7000 to 5000, giving 12000.
BigInt LiteralReward(int level) {
  if (level == 1) return 200;
  return LiteralReward(level - 1) + LiteralAdd((level - 2) / 5, (level - 2) % 5);
}

TEST(ValueUtilsTest, FactoryPriceMatchesTheStepByStepLadder) {
  for (int level = 1; level <= 700; ++level) {
    ASSERT_EQ(ValueUtils::GetUpgradeFactoryNeedMoney(level), LiteralFactoryPrice(level)) << "level " << level;
  }
  // Deep levels: the running sum of the steps, one step at a time.
  BigInt price = 120;
  for (int level = 2; level <= 20000; ++level) {
    int m = level - 1;
    // The same step as in the recursive form: taking m - 1 before dividing makes the special case
    // for r = 0 unnecessary. m = 10 gives index 9 and exponent 1 directly.
    price += BigInt(ValueUtils::a[static_cast<std::size_t>((m - 1) % 10)]) * BigInt::Pow10((m - 1) / 10 + 1);
    // The sum grows at every level but is compared only at every 997th and at the last, since the
    // numbers reach about two thousand digits.
    if (level % 997 == 0 || level == 20000) {
      ASSERT_EQ(ValueUtils::GetUpgradeFactoryNeedMoney(level), price) << "level " << level;
    }
  }
}

TEST(ValueUtilsTest, LevelRewardMatchesTheStepByStepLadder) {
  // GetAdd is compared with its literal form first, because the long running sum below is built
  // from GetAdd itself.
  for (int chuShu = 0; chuShu <= 60; ++chuShu) {
    for (int yuShu = 0; yuShu <= 4; ++yuShu) {
      ASSERT_EQ(ValueUtils::GetAdd(chuShu, yuShu), LiteralAdd(chuShu, yuShu)) << chuShu << ", " << yuShu;
    }
  }
  for (int level = 1; level <= 300; ++level) {
    ASSERT_EQ(ValueUtils::GetLevelUpgradeRewardGoldNum(level), LiteralReward(level)) << "level " << level;
  }
  BigInt reward = 200;
  for (int level = 2; level <= 12000; ++level) {
    reward += ValueUtils::GetAdd((level - 2) / 5, (level - 2) % 5);
    if (level % 499 == 0 || level == 12000) {
      ASSERT_EQ(ValueUtils::GetLevelUpgradeRewardGoldNum(level), reward) << "level " << level;
    }
  }
}

// Takes the formula as a callable, so one loop serves every table. Mismatches are reported without
// stopping, each with the name and argument, so one run shows all wrong rows.
template <typename Formula>
void ExpectValues(const char* name, Formula formula, const std::vector<std::pair<int, std::int64_t>>& table) {
  for (auto [argument, expected] : table) {
    EXPECT_EQ(formula(argument), expected) << name << "(" << argument << ")";
  }
}

TEST(ValueUtilsTest, WorkedValuesOfTheOneArgumentFormulas) {
  // Levels ten apart differ by a factor of ten: 150, 1500 and 15000 for levels 2, 12 and 22.
  ExpectValues("GetUpgradeFactoryNeedMoney", ValueUtils::GetUpgradeFactoryNeedMoney,
               {{1, 120},
                {2, 150},
                {3, 180},
                {4, 240},
                {5, 350},
                {10, 1000},
                {11, 1200},
                {12, 1500},
                {20, 10000},
                {21, 12000},
                {22, 15000}});
  // These figures are a 25th of the factory price at the same level, cut to a whole number: 120 /
  // 25 = 4.8 gives 4, and 1000 / 25 gives 40.
  ExpectValues("GetFactoryCapacityForLevel", ValueUtils::GetFactoryCapacityForLevel,
               {{1, 4}, {2, 6}, {10, 40}, {20, 400}});
  ExpectValues("GetLevelUpgradeRewardGoldNum", ValueUtils::GetLevelUpgradeRewardGoldNum,
               {{1, 200},
                {2, 800},
                {3, 1800},
                {4, 3200},
                {5, 5000},
                {6, 12000},
                {7, 28000},
                {10, 100000},
                {11, 220000},
                {12, 480000}});
  // From level 2 on these rows are 14 times the reward of the level before: 14 * 200 = 2800 for
  // level 2 and 14 * 5000 = 70000 for level 6. Level 1 has its own value.
  ExpectValues("GetLevelUpgradeNeedExperience", ValueUtils::GetLevelUpgradeNeedExperience,
               {{1, 200}, {2, 2800}, {3, 11200}, {5, 44800}, {6, 70000}, {11, 1400000}});
  ExpectValues("GetUnlockCowMoney", ValueUtils::GetUnlockCowMoney,
               {{1, 200}, {2, 4000}, {3, 60000}, {4, 800000}});
  ExpectValues("GetNormalProductionCapacityForStage", ValueUtils::GetNormalProductionCapacityForStage,
               {{1, 20}, {3, 2000}});
  ExpectValues("GetProductionCapacityIncreaseForStage", ValueUtils::GetProductionCapacityIncreaseForStage,
               {{1, 3}, {3, 300}});
}

TEST(ValueUtilsTest, FactoryPriceStepsGrowTenfoldAfterLevelEleven) {
  using ValueUtils::GetUpgradeFactoryNeedMoney;
  // The step into level 11 still belongs to the first decade, and the step into level 12 is the
  // first one of the next: 300 against the 30 between levels 1 and 2.
  EXPECT_EQ(GetUpgradeFactoryNeedMoney(11) - GetUpgradeFactoryNeedMoney(10), 200);
  EXPECT_EQ(GetUpgradeFactoryNeedMoney(12) - GetUpgradeFactoryNeedMoney(11), 300);
}

TEST(ValueUtilsTest, GetAddSwitchesFormAtTheFifthStep) {
  std::vector<std::tuple<int, int, std::int64_t>> table = {{0, 0, 600},     {0, 1, 1000},    {0, 3, 1800},
                                                           {0, 4, 7000},    {1, 0, 16000},   {1, 4, 120000},
                                                           {2, 4, 1700000}, {3, 4, 22000000}};
  for (auto [chuShu, yuShu, expected] : table) {
    EXPECT_EQ(ValueUtils::GetAdd(chuShu, yuShu), expected) << chuShu << ", " << yuShu;
  }
}

TEST(ValueUtilsTest, WorkedValuesOfTheCowFormulas) {
  using ValueUtils::SpeedBuff;
  // The yield is the stage's base plus its increase for each level, doubled for each star. Stage
  // 3, level 50 with three stars: (2000 + 300 * 50) * 8 = 136000.
  std::vector<std::tuple<int, int, int, std::int64_t>> capacity = {
      {1, 1, 0, 23}, {1, 5, 0, 35}, {2, 10, 1, 1000}, {3, 50, 3, 136000}};
  for (auto [stage, level, stars, expected] : capacity) {
    EXPECT_EQ(ValueUtils::GetProductionCapacity(stage, level, stars), expected) << stage << ", " << level;
  }
  // A row has one cow, plus one for every five levels, and the result is cut to a whole number.
  // Level 1: 23 / 4.854 s = 4.7 gives 4, and half the cycle time gives 9. Level 5 has two cows: 2
  // * 35 / 4.348 s = 16.1 gives 16.
  std::vector<std::tuple<int, int, int, SpeedBuff, std::int64_t>> perSecond = {
      {1, 1, 0, SpeedBuff::Off, 4},    {1, 1, 0, SpeedBuff::On, 9},     {1, 5, 0, SpeedBuff::Off, 16},
      {2, 10, 1, SpeedBuff::Off, 780}, {1, 44, 0, SpeedBuff::Off, 634}, {1, 45, 0, SpeedBuff::Off, 728}};
  for (auto [stage, level, stars, buff, expected] : perSecond) {
    EXPECT_EQ(ValueUtils::GetCowProductionCapacityPerSecond(stage, level, stars, buff), expected)
        << stage << ", " << level << ", buff " << (buff == SpeedBuff::On);
  }
  // These rows equal a fifth of the stage's unlock price times the level: 60000 / 5 * 10 = 120000
  // for stage 3, level 10.
  std::vector<std::tuple<int, int, std::int64_t>> upgrade = {
      {1, 1, 40}, {1, 2, 80}, {2, 1, 800}, {3, 10, 120000}};
  for (auto [stage, level, expected] : upgrade) {
    EXPECT_EQ(ValueUtils::GetCowUpgradeMoneyForStageAndLevel(stage, level), expected)
        << stage << ", " << level;
  }
}

// A cow's speed is 1 plus 0.03 per level, and a cycle is 5 seconds divided by it, halved under the
// buff: 5 / 1.03 = 4.8544. The float literals are compared exactly, so a result carried in double
// precision would not match.
TEST(ValueUtilsTest, SpeedsAreSinglePrecisionFigures) {
  EXPECT_EQ(ValueUtils::GetCowSpeedForLevel(1), 1.03f);
  EXPECT_NEAR(ValueUtils::GetCowMilkingTime(1, ValueUtils::SpeedBuff::Off), 4.8544f, 1e-4f);
  EXPECT_NEAR(ValueUtils::GetCowMilkingTime(1, ValueUtils::SpeedBuff::On), 2.4272f, 1e-4f);
  EXPECT_EQ(ValueUtils::GetCowMilkingTime(50, ValueUtils::SpeedBuff::Off), 2.0f);
  EXPECT_EQ(ValueUtils::GetFactorySpeed(1), 1.0f);
  EXPECT_EQ(ValueUtils::GetFactorySpeed(11), 1.1f);
  EXPECT_EQ(ValueUtils::GetFactorySpeed(101), 2.0f);
}

TEST(ValueUtilsTest, RowsCountAtMostTenCows) {
  // From level 45 on a row has ten cows; the per-cow yield keeps rising, so the row total does
  // too, but the cow count contributes no further jump at 50.
  using ValueUtils::SpeedBuff;
  auto perCow = [](int level) {
    return ValueUtils::GetProductionCapacity(1, level, 0) * 1000 /
           BigInt::FromFloat(ValueUtils::GetCowMilkingTime(level, SpeedBuff::Off) * 1000.0f);
  };
  // By one extra cow for every five levels, level 50 would have eleven, so 50 and 80 are the
  // levels that show the cap.
  for (int level : {45, 49, 50, 80}) {
    BigInt row = ValueUtils::GetCowProductionCapacityPerSecond(1, level, 0, SpeedBuff::Off);
    // 10000 is ten cows times 1000 for the milliseconds. Multiplying before the division keeps the
    // fraction that cutting each cow's yield would lose.
    BigInt tenCows = ValueUtils::GetProductionCapacity(1, level, 0) * 10000 /
                     BigInt::FromFloat(ValueUtils::GetCowMilkingTime(level, SpeedBuff::Off) * 1000.0f);
    EXPECT_EQ(row, tenCows) << "level " << level;
    // The per-cow figure is cut before it is multiplied, so the row may be larger: at level 45 it
    // is 728 against 72 * 10 = 720.
    EXPECT_GE(row, perCow(level) * 10) << "level " << level;
  }
}

TEST(ValueUtilsTest, LevelsFarBeyondTheDesignStayFiniteAndPositive) {
  using ValueUtils::SpeedBuff;
  // The cycle is below a millisecond there; it counts as one instead of dividing by zero.
  BigInt row = ValueUtils::GetCowProductionCapacityPerSecond(1, 1000000, 0, SpeedBuff::On);
  // At this level a cycle under the buff lasts about 0.08 ms. Counted as 1 ms, ten cows give
  // capacity * 10 * 1000.
  EXPECT_EQ(row, ValueUtils::GetProductionCapacity(1, 1000000, 0) * 10000);
  // At multiples of ten the price is a pure power of ten, 10^(level / 10 + 2): 1000 at level 10,
  // 10000 at level 20.
  EXPECT_EQ(ValueUtils::GetUpgradeFactoryNeedMoney(100000), BigInt::Pow10(10002));
  // At multiples of five the reward is level * 10^(level / 5 + 2): 5000 at level 5, and here 10^4
  // * 10^2002.
  EXPECT_EQ(ValueUtils::GetLevelUpgradeRewardGoldNum(10000), BigInt::Pow10(2006));
}

TEST(ValueUtilsTest, ArgumentsBelowTheirLeastValueReadAsIt) {
  EXPECT_EQ(ValueUtils::GetUpgradeFactoryNeedMoney(0), 120);
  EXPECT_EQ(ValueUtils::GetUpgradeFactoryNeedMoney(-5), 120);
  EXPECT_EQ(ValueUtils::GetFactorySpeed(0), 1.0f);
  EXPECT_EQ(ValueUtils::GetLevelUpgradeRewardGoldNum(0), 200);
  EXPECT_EQ(ValueUtils::GetLevelUpgradeNeedExperience(-1), 200);
  EXPECT_EQ(ValueUtils::GetCowSpeedForLevel(-3), 1.03f);
  // A negative star count reads as no stars and must not divide the yield.
  EXPECT_EQ(ValueUtils::GetProductionCapacity(1, 1, -2), 23);
}

class ValueUtilsServicesTest : public ::testing::Test {
 protected:
  // A whole number of seconds, so the casts to integer types in the tests lose nothing, and small
  // enough to fit the int entries of the store.
  static constexpr double Now = 1700000000.0;

  void SetUp() override {
    platform::Services services;
    services.prefs = &store;
    services.wallClock = &clock;
    previous = platform::InstallServices(services);
  }
  void TearDown() override {
    platform::InstallServices(previous);
    // The sink belongs to the whole process, not to the fixture. Clearing it here keeps a callback
    // that refers to a test's locals from outliving them.
    ValueUtils::SetTaskCountSink({});
  }

  platform::MemoryPrefsStore store;
  platform::ManualWallClock clock{Now};
  platform::Services previous;
};

TEST_F(ValueUtilsServicesTest, SpeedBuffRunsWhileItsEndIsLaterThanNow) {
  auto now = static_cast<std::int64_t>(Now);
  EXPECT_EQ(ValueUtils::SpeedBuffAt(now + 1), ValueUtils::SpeedBuff::On);
  // An end equal to the current second already counts as over.
  EXPECT_EQ(ValueUtils::SpeedBuffAt(now), ValueUtils::SpeedBuff::Off);
  EXPECT_EQ(ValueUtils::GetCowMilkingTime(1, now + 180),
            ValueUtils::GetCowMilkingTime(1, ValueUtils::SpeedBuff::On));
  EXPECT_EQ(ValueUtils::GetCowProductionCapacityPerSecond(1, 1, 0, now + 180), 9);
  EXPECT_EQ(ValueUtils::GetCowProductionCapacityPerSecond(1, 1, 0, now - 1), 4);
}

TEST_F(ValueUtilsServicesTest, InterstitialIsDueAfterEnoughUpgradesOrTime) {
  struct Case {
    int upgrades;
    double secondsSinceLastAd;
    bool due;
  };
  // Either limit is enough on its own: 15 upgrades or 300 seconds. The first four cases stand just
  // below or exactly on one limit while the other is not met.
  for (Case c : {Case{14, 100, false}, {15, 100, true}, {0, 300, true}, {0, 299, false}, {16, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.upgrades << " upgrades, " << c.secondsSinceLastAd << " s");
    store.SetInt(std::string(Key::UpgradeNum), c.upgrades);
    store.SetInt(std::string(Key::LookAdsTime), static_cast<int>(Now - c.secondsSinceLastAd));
    EXPECT_EQ(ValueUtils::IsNeedLookAds(), c.due);
  }
}

TEST_F(ValueUtilsServicesTest, AnEmptyStoreHasAnAdDue) {
  // No stored time reads as 0, long ago; the game stores its first start to prevent that.
  EXPECT_TRUE(ValueUtils::IsNeedLookAds());
}

TEST_F(ValueUtilsServicesTest, UpgradesCountUntilAnInterstitialCloses) {
  // With the last ad set to the current time only the upgrade count can make one due.
  store.SetInt(std::string(Key::LookAdsTime), static_cast<int>(Now));
  for (int i = 0; i < Config::HowNumLookAds; ++i) {
    EXPECT_FALSE(ValueUtils::IsNeedLookAds()) << "after " << i << " upgrades";
    ValueUtils::AddUpgradeNum();
  }
  EXPECT_EQ(store.GetInt(std::string(Key::UpgradeNum)), Config::HowNumLookAds);
  EXPECT_TRUE(ValueUtils::IsNeedLookAds());

  clock.Advance(42.6);
  ValueUtils::ClearUpgradeNum();
  EXPECT_EQ(store.GetInt(std::string(Key::UpgradeNum)), 0);
  // The time is stored in whole seconds, and 42.6 goes to 43, where plain truncation would give
  // 42.
  EXPECT_EQ(store.GetInt(std::string(Key::LookAdsTime)), static_cast<int>(Now) + 43);
  // Clearing resets both the count and the time, so neither condition holds.
  EXPECT_FALSE(ValueUtils::IsNeedLookAds());
}

TEST_F(ValueUtilsServicesTest, TaskReportsReachTheInstalledSinkOnly) {
  ValueUtils::AddTaskCount(TaskType::SellMilk, 1, "0");  // no sink: nothing happens

  std::vector<std::tuple<TaskType, int, std::string>> reports;
  ValueUtils::SetTaskCountSink([&reports](TaskType type, int num, std::string_view money) {
    // The money arrives as a view, so it is copied into a string that stays valid after the
    // callback returns.
    reports.emplace_back(type, num, std::string(money));
  });
  ValueUtils::AddTaskCount(TaskType::MakeMoney, 1, "123456789012345678901");
  ValueUtils::AddTaskCount(TaskType::ReachLevel, 7, "0");
  ValueUtils::SetTaskCountSink({});
  ValueUtils::AddTaskCount(TaskType::ClickCow, 1, "0");

  // Of the four calls only the two made while the sink was installed are recorded. The size is
  // asserted first because the next lines index into the list.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], std::make_tuple(TaskType::MakeMoney, 1, std::string("123456789012345678901")));
  EXPECT_EQ(reports[1], std::make_tuple(TaskType::ReachLevel, 7, std::string("0")));
}

}  // namespace
