// The kept cow figures never go stale: a species' yield, prices and milking time follow an
// upgrade, a star, a skill or the speed buff at once, on their own and through the running game;
// the factory's price and bottle value follow its level.

#include "core/BaseUtils.h"
#include "core/CowData.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/ValueUtils.h"
#include "factory/MilkFactoryManager.h"
#include "farm/Cow.h"
#include "farm/CowManager.h"
#include "farm/CowFigures.h"
#include "platform/scene/Node.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The base species for the cases below. Only skills[1], which the yield cases change, gets a level
// and an increase, both nonzero so that a change to either one shows in the result; skills[0]
// keeps its defaults until Milker fills it in.
CowData Species() {
  CowData data;
  data.stage = 3;
  data.level = 7;
  data.stars = 1;
  data.cowGeneticResearch.skills.resize(2);
  data.cowGeneticResearch.skills[1].level = 2;
  data.cowGeneticResearch.skills[1].increase = 0.01f;
  return data;
}

// The change edits the CowData in place and tells CowFigures nothing, so a kept yield has to
// notice by itself that its inputs differ.
struct ChangeCase {
  const char* name;
  std::function<void(CowData&)> change;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Each case moves one input of the yield. SkillsGone empties the vector, so the yield must also be
// computable when there is no skills[1] to read.
const auto Changes = testing::Values(
    ChangeCase{"LevelUp", [](CowData& d) { d.level += 1; }},
    ChangeCase{"StarAdded", [](CowData& d) { d.stars += 1; }},
    ChangeCase{"StageChanged", [](CowData& d) { d.stage += 1; }},
    ChangeCase{"MilkSkillLevelUp", [](CowData& d) { d.cowGeneticResearch.skills[1].level += 3; }},
    ChangeCase{"MilkSkillIncreaseChanged", [](CowData& d) { d.cowGeneticResearch.skills[1].increase = 0.5f; }},
    ChangeCase{"SkillsGone", [](CowData& d) { d.cowGeneticResearch.skills.clear(); }});

class SpeciesYieldTest : public testing::TestWithParam<ChangeCase> {};

// A warm figure after the change equals one computed afresh, and the change does move it.
TEST_P(SpeciesYieldTest, AChangedSpeciesYieldsItsNewAmount) {
  CowFigures kept;
  CowData data = Species();
  // This first call is what makes `kept` warm; without it the comparison below would be between
  // two fresh results and prove nothing.
  const BigInt before = kept.Yield(4, data);
  GetParam().change(data);
  // An object that has answered nothing yet has to compute its figure, which makes it the
  // reference for the kept one.
  CowFigures fresh;
  EXPECT_EQ(kept.Yield(4, data), fresh.Yield(4, data));
  EXPECT_NE(kept.Yield(4, data), before) << "the case must change the yield";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeciesYieldTest, Changes,
                         [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

struct PriceCase {
  const char* name;
  std::function<void(CowData&)> change;
  // Whether the change must alter each price. The test checks both directions, so a price that
  // moves when it should not fails as well.
  bool movesUpgrade;
  bool movesUnlock;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class SpeciesPriceTest : public testing::TestWithParam<PriceCase> {};

TEST_P(SpeciesPriceTest, PricesFollowTheLevelAndStage) {
  const PriceCase& c = GetParam();
  CowFigures kept;
  CowData data = Species();
  const BigInt upgrade = kept.UpgradePrice(2, data);
  const BigInt unlock = kept.UnlockPrice(2, data);
  c.change(data);
  // The expected prices come straight from the formulas in ValueUtils, without any cache in
  // between.
  EXPECT_EQ(kept.UpgradePrice(2, data), ValueUtils::GetCowUpgradeMoneyForStageAndLevel(data.stage, data.level));
  EXPECT_EQ(kept.UnlockPrice(2, data), ValueUtils::GetUnlockCowMoney(data.stage));
  EXPECT_EQ(kept.UpgradePrice(2, data) != upgrade, c.movesUpgrade);
  EXPECT_EQ(kept.UnlockPrice(2, data) != unlock, c.movesUnlock);
}

// A level-up moves the upgrade price alone, a new stage moves both prices, and a star moves
// neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeciesPriceTest,
    testing::Values(PriceCase{"LevelUp", [](CowData& d) { d.level += 1; }, true, false},
                    PriceCase{"StageChanged", [](CowData& d) { d.stage += 1; }, true, true},
                    PriceCase{"StarAdded", [](CowData& d) { d.stars += 1; }, false, false}),
    [](const testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

TEST(CowFiguresTest, SpeciesKeepTheirOwnFigures) {
  CowFigures kept;
  CowData first = Species();
  CowData second = Species();
  second.level = 30;
  // The species are asked in the order 0, 1, 0, 1 with levels 7 and 30, so a figure kept for one
  // index and handed out for the other would show.
  const BigInt firstYield = kept.Yield(0, first);
  const BigInt secondYield = kept.Yield(1, second);
  EXPECT_EQ(kept.Yield(0, first), firstYield);
  EXPECT_EQ(kept.Yield(1, second), secondYield);
  EXPECT_NE(firstYield, secondYield);
}

// A milking time answered in a frame follows a change of the roster at once when its owner reports
// it, and at the next frame in any case.
struct MilkingChange {
  const char* name;
  std::function<void(CowData&)> change;
};
void PrintTo(const MilkingChange& c, std::ostream* os) { *os << c.name; }

class MilkingTimeTest : public testing::TestWithParam<MilkingChange> {
 protected:
  // Adds a working skills[0] to the base species, because the speed cases change its level and its
  // increase.
  static CowData Milker() {
    CowData data = Species();
    data.cowGeneticResearch.skills[0].level = 1;
    data.cowGeneticResearch.skills[0].increase = 0.1f;
    return data;
  }
  harness::EngineHarness game;  // the frame clock
};

TEST_P(MilkingTimeTest, AChangeShowsWhenReportedOrInTheNextFrame) {
  CowFigures kept;
  CowData data = Milker();
  // A buff end of 0 lies in the past, so this is the time without the speed buff.
  const float before = kept.MilkingTime(2, data, 0);
  GetParam().change(data);
  // The temporary object has nothing kept and so gives the true time for the changed data.
  const float after = CowFigures().MilkingTime(2, data, 0);
  ASSERT_NE(after, before) << "the change moves the milking time";

  // Within a frame a kept milking time is not compared with the cow's data again; whoever changes
  // the roster has to call this for the change to show at once.
  kept.RosterChanged();
  EXPECT_EQ(kept.MilkingTime(2, data, 0), after) << "reported";

  // The data goes back to its first state without a report. The kept time must still be `after` in
  // this frame, and only the step lets it return to `before`.
  CowData again = Milker();
  EXPECT_EQ(kept.MilkingTime(2, again, 0), after);
  game.Step();
  EXPECT_EQ(kept.MilkingTime(2, again, 0), before) << "the next frame";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MilkingTimeTest,
    testing::Values(MilkingChange{"LevelUp", [](CowData& d) { d.level += 30; }},
                    MilkingChange{"SpeedSkillLevelUp", [](CowData& d) { d.cowGeneticResearch.skills[0].level += 3; }},
                    MilkingChange{"SpeedSkillIncreaseChanged",
                                  [](CowData& d) { d.cowGeneticResearch.skills[0].increase = 0.5f; }}),
    [](const testing::TestParamInfo<MilkingChange>& info) { return std::string(info.param.name); });

TEST(CowFiguresTest, AMilkingTimeFollowsTheBuffsEndInTheSameFrame) {
  harness::EngineHarness game;
  game.Wall().Set(1'800'000'000);
  CowFigures kept;
  const CowData data = Species();
  // The buff's end is an argument, so it must count without a report or a new frame: 0 means no
  // buff, while 1'800'000'600 is 600 seconds ahead of the clock set above and shortens the time.
  const float off = kept.MilkingTime(0, data, 0);
  const float on = kept.MilkingTime(0, data, 1'800'000'600);
  EXPECT_LT(on, off);
  EXPECT_EQ(on, CowFigures().MilkingTime(0, data, 1'800'000'600));
}

// --- through the running game ------------------------------------------------------------------

struct GameChange {
  // The change also receives the GameManager, because the speed buff is kept in the game data and
  // not in the cow's.
  const char* name;
  std::function<void(CowData&, GameManager&)> change;
};
void PrintTo(const GameChange& c, std::ostream* os) { *os << c.name; }

class RunningYieldTest : public testing::TestWithParam<GameChange> {
 protected:
  RunningYieldTest() : game(harness::GameOptions()) {}

  CowManager& Cows() { return *GameManager::instance->GetComponent<CowManager>(); }
  // Returns null while the first slot of the first row has no cow in it, so callers must check.
  Cow* FirstCow() {
    platform::Node* slot = Cows().Row(0)->Find("CowContent/Content")->GetChild(0);
    return slot->ChildCount() > 0 ? slot->GetChild(0)->GetComponent<Cow>() : nullptr;
  }
  // Milk of one whole milking cycle of the first cow, from a reset timer.
  BigInt OneCycle() {
    Cow* cow = FirstCow();
    // A cycle cannot yield a negative amount, so -1 makes a missing cow fail the checks instead of
    // crashing the test.
    if (!cow) return BigInt(-1);
    cow->SetWorkTime(60);
    cow->SetTimer(0);
    const CowData& data = Cows().CowDatas().cowDatas[0];
    // The buff is looked up on each call, so the wait matches the cycle length in force after a
    // change.
    const auto buff = ValueUtils::SpeedBuffAt(GameManager::instance->GameData().buffTime);
    const BigInt before = GameManager::instance->MilkNum();
    // The extra hundredth of a second lets the cycle finish but is far too short for a second one
    // to add its milk.
    game.Wait(ValueUtils::GetCowMilkingTime(data.level, buff) + 0.01);
    return GameManager::instance->MilkNum() - before;
  }

  harness::EngineHarness game;
};

TEST_P(RunningYieldTest, TheNextCycleAfterAChangeYieldsTheNewAmount) {
  CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
  // Two skill slots are needed because one of the cases writes to skills[1].
  roster.cowDatas[0].cowGeneticResearch.skills.resize(2);
  game.Prefs().SetString("CowData", JsonUtils::ToJson(roster));
  ASSERT_TRUE(game.LoadScene("Game"));
  // The factory is switched off so that it cannot use up milk while OneCycle measures the
  // difference in the stock.
  GameManager::instance->GetComponent<MilkFactoryManager>()->SetEnabled(false);
  game.Wait(0.5);
  ASSERT_NE(FirstCow(), nullptr);
  const BigInt before = OneCycle();
  ASSERT_GT(before, 0) << "the cache is warm";

  // This refers to the running game's own roster entry, so the change reaches the cow without any
  // call to RosterChanged.
  CowData& data = Cows().CowDatas().cowDatas[0];
  GetParam().change(data, *GameManager::instance);
  CowFigures fresh;
  const BigInt expected = fresh.Yield(0, data);
  EXPECT_EQ(OneCycle(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunningYieldTest,
    testing::Values(GameChange{"LevelUp", [](CowData& d, GameManager&) { d.level += 5; }},
                    GameChange{"StarAdded", [](CowData& d, GameManager&) { d.stars += 1; }},
                    GameChange{"MilkSkillLevelUp",
                               [](CowData& d, GameManager&) { d.cowGeneticResearch.skills[1].level += 4; }},
                    // The halved cycle yields within its time only if the buff is seen at once.
                    GameChange{"SpeedBuffStarts",
                               [](CowData&, GameManager& g) {
                                 // Ten minutes ahead keeps the buff running through the whole
                                 // measured cycle.
                                 g.GameData().buffTime = BaseUtils::GetTimeStamp(true) + 600;
                               }}),
    [](const testing::TestParamInfo<GameChange>& info) { return std::string(info.param.name); });

TEST(FactoryFiguresTest, PriceAndBottleValueFollowTheLevel) {
  harness::EngineHarness game(harness::GameOptions());
  game.Prefs().SetInt("factoryLevel", 9);
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Step();
  auto* factory = GameManager::instance->GetComponent<MilkFactoryManager>();
  // Each pass checks the current level and then upgrades, which sets up the next pass: the figures
  // kept for level 9 must give way to those for 10 without a reload.
  for (int level : {9, 10, 11}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(factory->FactoryLevel(), level);
    EXPECT_EQ(factory->UpgradePrice(), ValueUtils::GetUpgradeFactoryNeedMoney(level));
    EXPECT_EQ(factory->GetFactoryNowValue(), ValueUtils::GetFactoryCapacityForLevel(level));
    factory->UpgradeFactoryLevel();
  }
}

}  // namespace
