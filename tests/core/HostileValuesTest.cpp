// Hostile stored values through the real game scene: each one is logged with its key and brought
// back to something the game can run with, while every other part of the progress stays.

#include "core/BigInt.h"
#include "core/CowData.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/TaskData.h"
#include "core/ValueBounds.h"
#include "farm/CowManager.h"
#include "tests/harness/EngineHarness.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

using platform::LogLevel;

// Progress that no hostile value may cost.
constexpr const char* KeptGold = "82";

// One row of the suite. The test body fixes the order: store writes the prefs before the scene
// loads, act (when set) runs once the game has stepped, and expect reads the outcome after three
// more steps.
struct HostileCase {
  const char* name;
  // Runs before LoadScene, so the game meets the value while it loads and not as a later change.
  std::function<void(platform::MemoryPrefsStore&)> store;
  // What the game does after its first frame (a grant), if anything.
  std::function<void(GameManager&)> act;
  // Gets the live manager and the store, because a value can be corrected in memory and still be
  // wrong in the prefs, or the other way round.
  std::function<void(GameManager&, platform::MemoryPrefsStore&)> expect;
  // A fragment of the recovery's log line (the key or member it names); null for a value that is
  // merely extreme and needs no recovery.
  const char* logged;
};

// A failing case prints its name, not its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Starts from the design roster so that the edited field is the only unusual value in the stored
// JSON. The edit goes to entry 0, which is why the roster cases look for "cowDatas[0]" in the log
// and read the result through FirstSpecies. The roster must hold at least one species.
void StoreRoster(platform::MemoryPrefsStore& prefs, const std::function<void(CowData&)>& edit) {
  CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
  edit(roster.cowDatas[0]);
  prefs.SetString("CowData", JsonUtils::ToJson(roster));
}

// Reads the roster the game is running with, not the stored text. Index 0 is the entry that
// StoreRoster edits.
CowData& FirstSpecies(GameManager& game) { return game.GetComponent<CowManager>()->CowDatas().cowDatas[0]; }

class HostileValuesTest : public testing::TestWithParam<HostileCase> {};

// Runs one case from stored value to outcome. The gold checks at the end are the same for each
// case: recovering one value must leave the 82 gold in place, both in the manager and as text in
// the store.
TEST_P(HostileValuesTest, IsLoggedAndRecoveredWithNothingElseLost) {
  const HostileCase& c = GetParam();
  // Must exist before the scene loads, since recoveries are logged during the load and would
  // otherwise be missed.
  platform::testing::CapturedLog log;
  harness::EngineHarness game(harness::GameOptions());
  // Written before the case's own store step, so a case that stores goldNum itself replaces it.
  // GoldStoredAsAnInt does so with the integer 82, which still equals KeptGold, and the shared
  // gold checks hold for it too.
  game.Prefs().SetString("goldNum", KeptGold);
  c.store(game.Prefs());
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Step(3);
  GameManager& manager = *GameManager::instance;
  if (c.act) c.act(manager);
  // Gives the game frames to handle what act changed before memory and store are compared.
  game.Step(3);

  c.expect(manager, game.Prefs());
  EXPECT_EQ(manager.GoldNum(), BigInt::Parse(KeptGold));
  EXPECT_EQ(game.Prefs().GetString("goldNum"), KeptGold);
  // Either severity is accepted; what matters is that the line names the value. A null fragment
  // skips the check, as for the huge milk text, which is a valid number.
  if (c.logged) {
    EXPECT_TRUE(log.Has(LogLevel::Warning, {c.logged}) || log.Has(LogLevel::Error, {c.logged}))
        << "no log line names " << c.logged;
  }
}

// Values outside a range go to its nearest end: a level of -7 or INT_MIN becomes 1, and a stage of
// INT_MIN becomes 0. Money and fragments may use the full int range, so there the load keeps the
// value and the addition is what has to stop at the end. The last argument turns each row's name
// into the test name, so names must be unique and use only characters that are valid there.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileValuesTest,
    testing::Values(
        HostileCase{"LevelAtTheIntMaximum", [](auto& p) { p.SetInt("gameLevel", INT_MAX); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // The limit has to appear in the manager and in the store. If only the
                      // manager were corrected, the next start would load INT_MAX again.
                      EXPECT_EQ(g.GameLevel(), ValueBounds::MaxGameLevel);
                      EXPECT_EQ(p.GetInt("gameLevel"), ValueBounds::MaxGameLevel);
                    },
                    "\"gameLevel\""},
        HostileCase{"LevelNegative", [](auto& p) { p.SetInt("gameLevel", -7); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(g.GameLevel(), 1); }, "\"gameLevel\""},
        HostileCase{"LevelAtTheIntMinimum", [](auto& p) { p.SetInt("gameLevel", INT_MIN); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(g.GameLevel(), 1); }, "\"gameLevel\""},
        HostileCase{"MoneyAtTheMaximumPlusAGrant", [](auto& p) { p.SetInt("moneyNum", INT_MAX); },
                    [](GameManager& g) { g.AddMoneyValue(200); },
                    [](GameManager& g, auto& p) {
                      // INT_MAX + 200 does not fit in an int. The total stays at INT_MAX instead
                      // of wrapping to a negative balance, and the store agrees.
                      EXPECT_EQ(g.GetMoneyValue(), INT_MAX);
                      EXPECT_EQ(p.GetInt("moneyNum"), INT_MAX);
                    },
                    "moneyNum"},
        HostileCase{"MoneyAtTheMinimumMinusASpend", [](auto& p) { p.SetInt("moneyNum", INT_MIN); },
                    [](GameManager& g) { g.AddMoneyValue(-10); },
                    [](GameManager& g, auto&) { EXPECT_EQ(g.GetMoneyValue(), INT_MIN); }, "moneyNum"},
        HostileCase{"FragmentsAtTheMaximumPlusAGrant", [](auto& p) { p.SetInt("geneFragmentNum", INT_MAX); },
                    [](GameManager& g) { g.AddGeneFragmentValue(500); },
                    [](GameManager& g, auto&) { EXPECT_EQ(g.GeneFragmentValue(), INT_MAX); }, "geneFragmentNum"},
        HostileCase{"UnlockPositionAtTheMaximum",
                    [](auto& p) { p.SetInt("meetTheUnlockConditionsPosition", INT_MAX); }, nullptr,
                    [](GameManager&, auto& p) {
                      // This case is judged by the store alone: the oversized position must have
                      // been replaced there by the limit.
                      EXPECT_EQ(p.GetInt("meetTheUnlockConditionsPosition"), ValueBounds::MaxCount);
                    },
                    "\"meetTheUnlockConditionsPosition\""},
        HostileCase{"SpeciesStageHuge", [](auto& p) { StoreRoster(p, [](CowData& d) { d.stage = 2000000000; }); },
                    nullptr, [](GameManager& g, auto&) { EXPECT_EQ(FirstSpecies(g).stage, ValueBounds::MaxStage); },
                    "cowDatas[0].stage"},
        HostileCase{"SpeciesStageAtTheMinimum", [](auto& p) { StoreRoster(p, [](CowData& d) { d.stage = INT_MIN; }); },
                    nullptr, [](GameManager& g, auto&) { EXPECT_EQ(FirstSpecies(g).stage, 0); }, "cowDatas[0].stage"},
        HostileCase{"SpeciesStarsAtTheMaximum", [](auto& p) { StoreRoster(p, [](CowData& d) { d.stars = INT_MAX; }); },
                    nullptr, [](GameManager& g, auto&) { EXPECT_EQ(FirstSpecies(g).stars, ValueBounds::MaxStars); },
                    "cowDatas[0].stars"},
        HostileCase{"SpeciesLevelAtTheMaximum", [](auto& p) { StoreRoster(p, [](CowData& d) { d.level = INT_MAX; }); },
                    nullptr, [](GameManager& g, auto&) { EXPECT_EQ(FirstSpecies(g).level, ValueBounds::MaxCount); },
                    "cowDatas[0].level"},
        HostileCase{"GoldStoredAsAnInt", [](auto& p) { p.SetInt("goldNum", 82); }, nullptr,
                    [](GameManager&, auto& p) { EXPECT_FALSE(p.HasKey("goldNum.corrupt")) << "82 was read, not lost"; },
                    "\"goldNum\""},
        HostileCase{"MoneyStoredAsText", [](auto& p) { p.SetString("moneyNum", "50"); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(g.GetMoneyValue(), 50); }, "\"moneyNum\""},
        HostileCase{"MoneyStoredAsGarbledText", [](auto& p) { p.SetString("moneyNum", "lots"); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // "lots" has no numeric reading, so the balance falls back to 0, unlike the
                      // text "50" in the case before, which is read as 50.
                      EXPECT_EQ(g.GetMoneyValue(), 0);
                      // The unreadable text is kept under the key with ".corrupt" added. The
                      // default "none" makes a missing copy show up in the failure message.
                      EXPECT_EQ(p.GetString("moneyNum.corrupt", "none"), "lots") << "kept aside before the overwrite";
                    },
                    "\"moneyNum\""},
        HostileCase{"MilkAsHugeText", [](auto& p) { p.SetString("milkNum", "1" + std::string(200000, '0')); },
                    [](GameManager& g) { g.AddMilkValue(BigInt(5)); },
                    [](GameManager& g, auto&) { EXPECT_EQ(g.MilkNum(), BigInt::Pow10(200000) + 5); }, nullptr},
        HostileCase{"ExperienceAsGarbledText", [](auto& p) { p.SetString("experienceValue", "12x"); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(g.ExperienceValue(), 0); }, "'12x'"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Bounds apply while the JSON is parsed, so no scene is needed here. Both ends are covered in one
// entry: stage 2000000000 comes down to MaxStage and stars -3 comes up to 0.
TEST(DesignRosterTest, AHugeStageInTheDesignDataIsBounded) {
  platform::testing::CapturedLog log;
  std::optional<TaskData> data =
      JsonUtils::FromJson<TaskData>(R"({"cowDatas":{"cowDatas":[{"stage":2000000000,"stars":-3}]}})", "TaskData.json");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->cowDatas.cowDatas[0].stage, ValueBounds::MaxStage);
  EXPECT_EQ(data->cowDatas.cowDatas[0].stars, 0);
  // The warning names the source, the full member path and the rejected number, which is enough to
  // find the bad entry in the data.
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"TaskData.json", "cowDatas.cowDatas[0].stage", "2000000000"}));
}

TEST(BigIntExponentCapTest, PowersPastTheCapAreCapped) {
  // Uncapped, 10 to the power INT_MAX would have more than two billion digits, so the exponent is
  // limited before the number is built.
  EXPECT_EQ(BigInt::Pow10(INT_MAX), BigInt::Pow10(BigInt::MaxExponent));
  // A power of two with exponent n has n + 1 bits (2^3 is 1000 in binary, four bits), so the
  // capped result has MaxExponent + 1.
  EXPECT_EQ(BigInt::Pow2(INT_MAX).BitLength(), std::size_t(BigInt::MaxExponent) + 1);
  EXPECT_EQ(BigInt::Pow10(3), 1000) << "ordinary exponents are untouched";
}

// Signed overflow is undefined behaviour in C++, so a sum outside the int range has to be replaced
// by the nearer end and never computed as a plain int.
TEST(ValueBoundsTest, SaturatingAddStopsAtTheEnds) {
  EXPECT_EQ(ValueBounds::SaturatingAdd(INT_MAX, 1, "x"), INT_MAX);
  EXPECT_EQ(ValueBounds::SaturatingAdd(INT_MIN, -1, "x"), INT_MIN);
  // Being at a limit is not sticky: a step back towards zero is an ordinary addition.
  EXPECT_EQ(ValueBounds::SaturatingAdd(INT_MAX, -1, "x"), INT_MAX - 1);
  EXPECT_EQ(ValueBounds::SaturatingAdd(-5, 3, "x"), -2);
}

}  // namespace
