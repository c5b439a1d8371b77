// Hostile stored values through the real game scene: each one is logged with its key and brought
// back to something the game can run with, while every other part of the progress stays.

#include "boosters/ChipManager.h"
#include "core/BaseUtils.h"
#include "core/BigInt.h"
#include "core/CowData.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/Saturating.h"
#include "core/TaskData.h"
#include "core/ValueBounds.h"
#include "engagement/GeneticEngineeringManager.h"
#include "engagement/OfflineRevenueManager.h"
#include "engagement/TaskManager.h"
#include "farm/CowManager.h"
#include "tests/harness/EngineHarness.h"
#include "tests/platform/files/FileTestSupport.h"
#include "treasure/TreasureHuntManager.h"
#include "ui/SettingManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace {

using platform::LogLevel;

// Progress that no hostile value may cost.
constexpr const char* KeptGold = "82";
// Checked in every case, including those that store their own gold, so a recovery that wiped the
// whole store would show here.
constexpr int KeptFactoryLevel = 7;

// One row of the table below. The test body runs the members in a fixed order: store and save
// prepare what the game will find, the scene loads, act changes the running game, and expect looks
// at the outcome after a further wait.
struct HostileCase {
  const char* name;
  // Runs after the kept gold and factory level are written, so a case that sets goldNum itself
  // replaces the kept value and normally needs storesGold.
  std::function<void(platform::MemoryPrefsStore&)> store;
  // What the game does after its first frame (a grant), if anything.
  std::function<void(GameManager&)> act;
  // Gets the live game and the store, because a recovery can be right in memory and still leave
  // the bad value on disk; cases check either or both.
  std::function<void(GameManager&, platform::MemoryPrefsStore&)> expect;
  // A fragment of the recovery's log line (the key or member it names); null for a value that is
  // merely extreme and needs no recovery.
  const char* logged;
  // The save file's record before the start, edited from the design data; none: no save file.
  std::function<void(GameData&)> save = nullptr;
  // The case stores its own gold, so the kept gold is not expected back.
  bool storesGold = false;
};

// A failing case prints its name, not its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

// Starts from the design roster so that the edited field is the one hostile value in it. The edit
// always lands on index 0, which is why the cases look for "cowDatas[0]" in the log.
void StoreRoster(platform::MemoryPrefsStore& prefs, const std::function<void(CowData&)>& edit) {
  CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
  edit(roster.cowDatas[0]);
  prefs.SetString("CowData", JsonUtils::ToJson(roster));
}

// Reads back the entry that StoreRoster edits, as the running game holds it.
CowData& FirstSpecies(GameManager& game) {
  return game.GetComponent<CowManager>()->CowDatas().cowDatas[0];
}

// Replaces the whole bag with a single chip that is valid until edited: multiple 2, duration 3600
// and count 3. The cases rely on these numbers; using one chip must leave 2, and bounding another
// field must leave 3.
void SaveBag(GameData& data, const std::function<void(BagItemData&)>& edit) {
  BagItemData chip{"x2 income chip, 1 hour", BagItemType::Chip, 2, 3600, 3, 0};
  edit(chip);
  data.bagData = {chip};
}

// Stores a list of one task, so a case that later finds four knows the game filled up the rest
// around the repaired one.
void StoreTask(platform::MemoryPrefsStore& prefs, const std::function<void(TaskDataDetails&)>& edit) {
  TaskDataDetails task = GameDataUtils::LoadDesignTaskData().taskDatas[0];
  edit(task);
  prefs.SetString("taskingData", JsonUtils::ToJson(std::vector<TaskDataDetails>{task}));
}

// Uses at(0), which throws on an empty bag, so an entry dropped during recovery fails the case
// instead of being read out of bounds.
const BagItemData& FirstBagEntry(GameManager& game) {
  return game.GameData().bagData.at(0);
}
// The stored task has to stay at index 0 after the list is filled up, since the cases read the
// repaired member here.
const TaskDataDetails& FirstTask(GameManager& game) {
  return game.GetComponent<TaskManager>()->TaskingData().at(0);
}
const GeneticEngineeringData& Gift(GameManager& game) {
  return game.GetComponent<GeneticEngineeringManager>()->GiftData();
}
// A missing dialog counts as not shown, so the cases need not care whether it was ever built.
bool OfflineOfferShown(GameManager& game) {
  platform::Node* dialog = game.GetComponent<OfflineRevenueManager>()->OfflineRevenueDialog();
  return dialog && dialog->ActiveInHierarchy();
}
// Gives the lead digit followed by zeros: Digits('7', 3) is "700". The count must be at least 1,
// because count - 1 is unsigned and would wrap at 0.
std::string Digits(char lead, std::size_t count) {
  return lead + std::string(count - 1, '0');
}
// A power of ten less one is all nines: with a limit of 3 digits it would be 1000 - 1 = 999. Gold
// and milk texts that are too long are expected to come back as this value.
BigInt LargestAmount() {
  return BigInt::Pow10(int(ValueBounds::MaxAmountDigits)) - 1;
}
// Within the milk a second and a half of cows and factory move, without printing 10^5 digits.
bool Near(const BigInt& amount, const BigInt& expected) {
  // The bounds are exclusive, so being off by exactly 1000000 fails. Working on the difference
  // also keeps the check two-sided, as the milk may have risen or fallen.
  const BigInt difference = amount - expected;
  return difference > -1000000 && difference < 1000000;
}

// Needs no set-up of its own; it only carries the case, and each test builds its own game.
class HostileValuesTest : public testing::TestWithParam<HostileCase> {};

// Fills the store, starts the real scene, lets the case act, waits, then checks the case's own
// expectation, the kept progress and the log. The order matters: values must be in place before
// the scene loads, because the load is where they are read.
TEST_P(HostileValuesTest, IsLoggedAndRecoveredWithNothingElseLost) {
  const HostileCase& c = GetParam();
  // Created before the game, so that lines written during start-up are captured, and destroyed
  // after it.
  platform::testing::CapturedLog log;
  harness::EngineHarness game(harness::GameOptions());
  // The kept values go in first and the case's values second; the other way round, the gold cases
  // would have their hostile text overwritten.
  game.Prefs().SetString("goldNum", KeptGold);
  game.Prefs().SetInt("factoryLevel", KeptFactoryLevel);
  c.store(game.Prefs());
  // Empty unless the row supplies an edit. The record is the design data with that edit, so the
  // rest of the save file is ordinary, and it has to be written before the scene loads.
  if (c.save) {
    GameData data = GameDataUtils::LoadDesignGameData();
    c.save(data);
    ASSERT_TRUE(GameDataUtils::SaveGameData(data));
  }
  // An assertion that ends the test, since GameManager::instance is dereferenced below and needs
  // the scene.
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Step(3);
  GameManager& manager = *GameManager::instance;
  // Acts on the running game, after the stored values were read, so a grant is added to the
  // recovered value and not to the raw one.
  if (c.act) c.act(manager);
  // Past the start-up checks that wait half a second (offline revenue, sign-in) and a booster tick.
  game.Wait(1.5);

  c.expect(manager, game.Prefs());
  // Cases that put their own value in goldNum check it in expect instead.
  if (!c.storesGold) {
    // The amount is compared in memory and as stored text, so gold that was lost and then saved,
    // or kept but saved differently, fails either way.
    EXPECT_EQ(manager.GoldNum(), BigInt::Parse(KeptGold));
    EXPECT_EQ(game.Prefs().GetString("goldNum"), KeptGold);
  }
  // Holds for all rows, as none of them touches factoryLevel.
  EXPECT_EQ(game.Prefs().GetInt("factoryLevel"), KeptFactoryLevel);
  // Rows with null here hold values that are accepted as they are, and the log is not examined for
  // them.
  if (c.logged) {
    // Either level will do: the case fixes which key or member the line names, not how severe the
    // message is.
    EXPECT_TRUE(log.Has(LogLevel::Warning, {c.logged}) || log.Has(LogLevel::Error, {c.logged}))
        << "no log line names " << c.logged;
  }
}

// Each row gives name, store, act, expect and logged, then optionally save and storesGold; omitted
// ones take the defaults in HostileCase. A null act or save leaves an empty std::function, which
// the test body skips. The lambda at the end turns the row's name into the test's name, so names
// must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileValuesTest,
    testing::Values(
        HostileCase{"LevelAtTheIntMaximum", [](auto& p) { p.SetInt("gameLevel", INT_MAX); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // INT_MAX comes down to the upper bound, whereas the negative levels in the
                      // next rows go up to 1, the lowest level.
                      EXPECT_EQ(g.GameLevel(), ValueBounds::MaxGameLevel);
                      // The bounded level is also written back, so the next start does not meet
                      // the hostile one again.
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
                      // INT_MAX + 200 does not fit an int; the balance stays at INT_MAX instead of
                      // wrapping to a negative one.
                      EXPECT_EQ(g.GetMoneyValue(), INT_MAX);
                      EXPECT_EQ(p.GetInt("moneyNum"), INT_MAX);
                    },
                    "moneyNum"},
        HostileCase{"MoneyAtTheIntMinimum", [](auto& p) { p.SetInt("moneyNum", INT_MIN); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // A negative balance becomes 0, not its absolute value, which for INT_MIN
                      // would not fit an int.
                      EXPECT_EQ(g.GetMoneyValue(), 0);
                      EXPECT_EQ(p.GetInt("moneyNum"), 0);
                    },
                    "\"moneyNum\""},
        HostileCase{"FragmentsNegative", [](auto& p) { p.SetInt("geneFragmentNum", -9); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // -9 fragments become 0, in memory here and in the store on the next line.
                      EXPECT_EQ(g.GeneFragmentValue(), 0);
                      EXPECT_EQ(p.GetInt("geneFragmentNum"), 0);
                    },
                    "\"geneFragmentNum\""},
        HostileCase{"GoldNegative", [](auto& p) { p.SetString("goldNum", "-500"); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // A debt of 500 becomes 0. This row sets storesGold, because the kept 82 was
                      // overwritten by its own text.
                      EXPECT_EQ(g.GoldNum(), 0);
                      EXPECT_EQ(p.GetString("goldNum"), "0");
                    },
                    "\"goldNum\"", nullptr, true},
        HostileCase{"MilkNegative", [](auto& p) { p.SetString("milkNum", "-3"); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(g.MilkNum(), 0); }, "\"milkNum\""},
        HostileCase{"ExperienceNegative", [](auto& p) { p.SetString("experienceValue", "-70"); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // Experience follows the same rule as gold: -70 is read as 0 and saved as
                      // "0".
                      EXPECT_EQ(g.ExperienceValue(), 0);
                      EXPECT_EQ(p.GetString("experienceValue"), "0");
                    },
                    "\"experienceValue\""},
        HostileCase{"GoldOfMillionsOfDigits", [](auto& p) { p.SetString("goldNum", Digits('7', 5000000)); },
                    nullptr,
                    [](GameManager& g, auto& p) {
                      // The text is a valid number, merely too long, so it is cut down to the
                      // largest amount and not treated as unreadable, which would give 0.
                      EXPECT_EQ(g.GoldNum(), LargestAmount());
                      // The largest amount is all nines, so its text is exactly as long as the
                      // limit; the five million characters are gone from the store.
                      EXPECT_EQ(p.GetString("goldNum").size(), ValueBounds::MaxAmountDigits);
                    },
                    "\"goldNum\"", nullptr, true},
        HostileCase{"FragmentsAtTheMaximumPlusAGrant", [](auto& p) { p.SetInt("geneFragmentNum", INT_MAX); },
                    [](GameManager& g) { g.AddGeneFragmentValue(500); },
                    [](GameManager& g, auto&) { EXPECT_EQ(g.GeneFragmentValue(), INT_MAX); },
                    "geneFragmentNum"},
        HostileCase{"UnlockPositionAtTheMaximum",
                    [](auto& p) { p.SetInt("meetTheUnlockConditionsPosition", INT_MAX); }, nullptr,
                    [](GameManager&, auto& p) {
                      // Checked in the store alone, which shows that the bounded position was
                      // written back.
                      EXPECT_EQ(p.GetInt("meetTheUnlockConditionsPosition"), ValueBounds::MaxCount);
                    },
                    "\"meetTheUnlockConditionsPosition\""},
        HostileCase{"SpeciesStageHuge",
                    [](auto& p) { StoreRoster(p, [](CowData& d) { d.stage = 2000000000; }); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(FirstSpecies(g).stage, ValueBounds::MaxStage); },
                    "cowDatas[0].stage"},
        HostileCase{"SpeciesStageAtTheMinimum",
                    [](auto& p) { StoreRoster(p, [](CowData& d) { d.stage = INT_MIN; }); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(FirstSpecies(g).stage, 0); }, "cowDatas[0].stage"},
        HostileCase{"SpeciesStarsAtTheMaximum",
                    [](auto& p) { StoreRoster(p, [](CowData& d) { d.stars = INT_MAX; }); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(FirstSpecies(g).stars, ValueBounds::MaxStars); },
                    "cowDatas[0].stars"},
        HostileCase{"SpeciesLevelAtTheMaximum",
                    [](auto& p) { StoreRoster(p, [](CowData& d) { d.level = INT_MAX; }); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(FirstSpecies(g).level, ValueBounds::MaxCount); },
                    "cowDatas[0].level"},
        HostileCase{"GoldStoredAsAnInt", [](auto& p) { p.SetInt("goldNum", 82); }, nullptr,
                    [](GameManager&, auto& p) {
                      // The row leaves storesGold false on purpose: the shared check then also
                      // demands that the integer 82 was read as gold and is now stored as the text
                      // "82".
                      EXPECT_FALSE(p.HasKey("goldNum.corrupt")) << "82 was read, not lost";
                    },
                    "\"goldNum\""},
        HostileCase{"MoneyStoredAsText", [](auto& p) { p.SetString("moneyNum", "50"); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(g.GetMoneyValue(), 50); }, "\"moneyNum\""},
        HostileCase{"MoneyStoredAsGarbledText", [](auto& p) { p.SetString("moneyNum", "lots"); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // "lots" holds no number, so the balance falls back to 0, while "50" in the
                      // row above is read as 50.
                      EXPECT_EQ(g.GetMoneyValue(), 0);
                      // The default "none" tells a copy that was never made from one with the
                      // wrong content.
                      EXPECT_EQ(p.GetString("moneyNum.corrupt", "none"), "lots")
                          << "kept aside before the overwrite";
                    },
                    "\"moneyNum\""},
        HostileCase{"MilkLongerThanAnyAmount", [](auto& p) { p.SetString("milkNum", Digits('1', 200001)); },
                    [](GameManager& g) { g.AddMilkValue(BigInt(5)); },
                    [](GameManager& g, auto&) { EXPECT_TRUE(Near(g.MilkNum(), LargestAmount() + 5)); },
                    "\"milkNum\""},
        HostileCase{"MilkAtTheLargestAmount",
                    [](auto& p) { p.SetString("milkNum", std::string(ValueBounds::MaxAmountDigits, '9')); },
                    [](GameManager& g) { g.AddMilkValue(BigInt(5)); },
                    [](GameManager& g, auto&) { EXPECT_TRUE(Near(g.MilkNum(), LargestAmount() + 5)); },
                    nullptr},
        HostileCase{"BagCountNegative", [](auto&) {}, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(FirstBagEntry(g).num, 1); }, "bagData[0].num",
                    [](GameData& d) { SaveBag(d, [](BagItemData& c) { c.num = -1; }); }},
        HostileCase{"BagDurationAtTheInt64Maximum", [](auto&) {},
                    [](GameManager& g) { g.GetComponent<ChipManager>()->UseBoost(0); },
                    [](GameManager& g, auto&) {
                      // Ends the case if no booster was started, since the next line indexes the
                      // list.
                      ASSERT_EQ(g.GameData().doubledData.size(), 1u) << "the booster runs";
                      // The duration counts as MaxSpan, not INT64_MAX, so adding it to the present
                      // time cannot overflow. The clock is read again here, after the wait, and
                      // the exact comparison needs it to give the same time as when the chip was
                      // used.
                      EXPECT_EQ(g.GameData().doubledData[0].expireDate,
                                BaseUtils::GetTimeStamp(true) + ValueBounds::MaxSpan);
                      // One of the three chips was used, 3 - 1 = 2, so the hostile duration
                      // neither blocked the use nor cost the other chips.
                      EXPECT_EQ(FirstBagEntry(g).num, 2);
                    },
                    "bagData[0].duration",
                    [](GameData& d) { SaveBag(d, [](BagItemData& c) { c.duration = INT64_MAX; }); }},
        HostileCase{"BagDurationAtTheInt64Minimum", [](auto&) {}, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(FirstBagEntry(g).duration, 0); },
                    "bagData[0].duration",
                    [](GameData& d) { SaveBag(d, [](BagItemData& c) { c.duration = INT64_MIN; }); }},
        HostileCase{"BagMultipleAtTheIntMaximum", [](auto&) {}, nullptr,
                    [](GameManager& g, auto&) {
                      // Only the multiple is bounded; the count on the next line is still 3, so
                      // the entry was repaired in place and not dropped.
                      EXPECT_EQ(FirstBagEntry(g).multiple, ValueBounds::MaxMultiple);
                      EXPECT_EQ(FirstBagEntry(g).num, 3);
                    },
                    "bagData[0].multiple",
                    [](GameData& d) { SaveBag(d, [](BagItemData& c) { c.multiple = INT_MAX; }); }},
        HostileCase{"BoosterExpiryAtTheInt64LimitPlusAVideo", [](auto&) {},
                    [](GameManager& g) {
                      // The log check covers the expiry from the save file. The live one is set
                      // again here so that the 300 added next surely passes the limit: INT64_MAX -
                      // 10 + 300 is 290 too much.
                      g.GameData().doubledData[0].expireDate = INT64_MAX - 10;
                      g.GetComponent<ChipManager>()->AddDataToDoubledData(2, 300, true);
                    },
                    [](GameManager& g, auto&) {
                      // A single entry means the added time extended the running booster; a
                      // wrapped expiry would lie in the past and end it.
                      ASSERT_EQ(g.GameData().doubledData.size(), 1u) << "the booster is still running";
                      EXPECT_EQ(g.GameData().doubledData[0].expireDate, INT64_MAX);
                    },
                    "doubledData[0].expireDate",
                    [](GameData& d) {
                      // The multiple 2 and the flag match those passed to AddDataToDoubledData, so
                      // both concern the same booster.
                      d.doubledData = {DoubledData{2, INT64_MAX - 10, true}};
                    }},
        HostileCase{"LastGameTimeAtTheInt64Minimum",
                    [](auto& p) { p.SetString("lastGameTime", std::to_string(INT64_MIN)); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // Taken at face value, INT64_MIN would mean an absence of billions of years,
                      // and the subtraction from the present would overflow.
                      EXPECT_FALSE(OfflineOfferShown(g)) << "no time away is paid";
                      // The hostile time is replaced by the current one, so the next absence is
                      // counted from now.
                      EXPECT_EQ(p.GetString("lastGameTime"), std::to_string(BaseUtils::GetTimeStamp(true)));
                    },
                    "\"lastGameTime\""},
        HostileCase{"LastGameTimeAtTheInt64Maximum",
                    [](auto& p) { p.SetString("lastGameTime", std::to_string(INT64_MAX)); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // A last visit in the far future would make the time away negative; it earns
                      // no offer either.
                      EXPECT_FALSE(OfflineOfferShown(g));
                      EXPECT_EQ(p.GetString("lastGameTime"), std::to_string(BaseUtils::GetTimeStamp(true)));
                    },
                    "\"lastGameTime\""},
        HostileCase{"TaskTargetNegative",
                    [](auto& p) { StoreTask(p, [](TaskDataDetails& t) { t.numberOfTimes = -1; }); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(FirstTask(g).numberOfTimes, 0); },
                    "[0].numberOfTimes"},
        HostileCase{"TaskMoneyNotANumber",
                    [](auto& p) { StoreTask(p, [](TaskDataDetails& t) { t.money = "abc"; }); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // Money in a task is text, so the repair must leave text that parses: "0",
                      // not an empty string.
                      EXPECT_EQ(FirstTask(g).money, "0");
                      EXPECT_EQ(g.GetComponent<TaskManager>()->TaskingData().size(), 4u)
                          << "the other tasks are drawn";
                      // The repaired list was saved over the stored one; otherwise "abc" would
                      // still be found in it.
                      EXPECT_EQ(p.GetString("taskingData").find("abc"), std::string::npos);
                    },
                    "[0].money"},
        HostileCase{"TaskingDataGarbage", [](auto& p) { p.SetString("taskingData", "[{\"type\":"); }, nullptr,
                    [](GameManager& g, auto& p) {
                      // The JSON breaks off after a member name, so nothing in it can be used. The
                      // raw text is copied to a second key before a new list takes its place.
                      EXPECT_EQ(p.GetString("taskingData.corrupt", "none"), "[{\"type\":") << "kept aside";
                      // With no stored task to keep, all four are drawn anew.
                      EXPECT_EQ(g.GetComponent<TaskManager>()->TaskingData().size(), 4u);
                    },
                    "\"taskingData.corrupt\""},
        HostileCase{"BoolNeitherTrueNorFalse", [](auto& p) { p.SetString("SettingSoundBool", "maybe"); },
                    nullptr,
                    [](GameManager& g, auto& p) {
                      // Unlike the numeric rows, the recovery here stays in memory: the default is
                      // used while the stored text is left alone.
                      EXPECT_TRUE(g.GetComponent<SettingManager>()->IsOpenSound()) << "the setting's default";
                      EXPECT_EQ(p.GetString("SettingSoundBool"), "maybe") << "nothing is written for it";
                    },
                    "\"SettingSoundBool\""},
        HostileCase{"GiftCountAtTheIntMaximum",
                    [](auto& p) { p.SetString("OnlineFragment", R"({"num":2147483647,"time":29})"); },
                    nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(Gift(g).num, INT_MAX) << "a full second passed"; },
                    nullptr},
        HostileCase{"GiftCountNegative",
                    [](auto& p) { p.SetString("OnlineFragment", R"({"num":-5,"time":3})"); }, nullptr,
                    [](GameManager& g, auto&) { EXPECT_EQ(Gift(g).num, 0); }, "OnlineFragment: member num"},
        HostileCase{"HuntTimeAtTheInt64MaximumPlusAVideo",
                    [](auto& p) {
                      // The hunt starts at the present moment with its hunting time already at the
                      // type's maximum, so any plain addition to it would overflow.
                      p.SetString("treasureHunt",
                                  fmt::format(R"({{"startTreasureHuntTime":{},"treasureHuntingTime":{}}})",
                                              BaseUtils::GetTimeStamp(true), INT64_MAX));
                    },
                    [](GameManager& g) {
                      // Calls the video's reward callback directly, adding time on top of the
                      // maximum.
                      g.GetComponent<TreasureHuntManager>()->LookAdsAddTreasureHuntTimeCallback();
                    },
                    [](GameManager& g, auto&) {
                      // Both ends are excluded below: a sum that wrapped would be negative, and
                      // one that merely stopped at the limit would still equal INT64_MAX.
                      const std::int64_t hunted =
                          g.GetComponent<TreasureHuntManager>()->Data().treasureHuntingTime;
                      EXPECT_GT(hunted, 0) << "the video's half hour does not wrap the time negative";
                      EXPECT_LT(hunted, INT64_MAX) << "it reaches the chest being travelled to";
                    },
                    nullptr},
        HostileCase{"RosterShorterThanTheDesignList",
                    [](auto& p) {
                      CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
                      // Keeps the first three species, as if the stored list had been made when
                      // the design list was shorter.
                      roster.cowDatas.resize(3);
                      // Level 17 marks the stored species, so replacing the roster with the design
                      // one would be noticed.
                      roster.cowDatas[0].level = 17;
                      p.SetString("CowData", JsonUtils::ToJson(roster));
                    },
                    nullptr,
                    [](GameManager& g, auto& p) {
                      // The expected size is read from the design data, so adding a species there
                      // does not break this case.
                      const std::size_t design = GameDataUtils::LoadDesignTaskData().cowDatas.cowDatas.size();
                      EXPECT_EQ(g.GetComponent<CowManager>()->CowDatas().cowDatas.size(), design);
                      EXPECT_EQ(FirstSpecies(g).level, 17) << "the stored species are kept";
                      // Parses what was written back, because a roster completed only in memory
                      // would be short again at the next start.
                      std::optional<CowDatas> stored =
                          JsonUtils::FromJson<CowDatas>(p.GetString("CowData"), "test");
                      ASSERT_TRUE(stored);
                      EXPECT_EQ(stored->cowDatas.size(), design) << "and saved whole";
                    },
                    "holds 3 species"},
        HostileCase{"ExperienceAsGarbledText", [](auto& p) { p.SetString("experienceValue", "12x"); },
                    nullptr, [](GameManager& g, auto&) { EXPECT_EQ(g.ExperienceValue(), 0); }, "'12x'"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// The bounds are applied by the JSON reading itself, so they hold for design data too and need no
// running game. The stage is cut to the maximum and the stars rise from -3 to 0.
TEST(DesignRosterTest, AHugeStageInTheDesignDataIsBounded) {
  platform::testing::CapturedLog log;
  std::optional<TaskData> data = JsonUtils::FromJson<TaskData>(
      R"({"cowDatas":{"cowDatas":[{"stage":2000000000,"stars":-3}]}})", "TaskData.json");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->cowDatas.cowDatas[0].stage, ValueBounds::MaxStage);
  EXPECT_EQ(data->cowDatas.cowDatas[0].stars, 0);
  // The path starts one level higher than in the stored roster's cases, as the roster is here a
  // member of TaskData; the line also gives the source name passed to FromJson and the rejected
  // number.
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"TaskData.json", "cowDatas.cowDatas[0].stage", "2000000000"}));
}

// The cap keeps a huge exponent from asking for a number with billions of digits.
TEST(BigIntExponentCapTest, PowersPastTheCapAreCapped) {
  EXPECT_EQ(BigInt::Pow10(INT_MAX), BigInt::Pow10(BigInt::MaxExponent));
  // A power of two with exponent n has n + 1 bits, as 2^3 = 8 is 1000 in binary; hence the added
  // 1.
  EXPECT_EQ(BigInt::Pow2(INT_MAX).BitLength(), std::size_t(BigInt::MaxExponent) + 1);
  EXPECT_EQ(BigInt::Pow10(3), 1000) << "ordinary exponents are untouched";
}

// Covers both ends of each range and ordinary values between them, which must come out exact, as
// 1700000000 + 3600 = 1700003600 does.
TEST(SaturatingTest, SumsDifferencesAndProductsStopAtTheEnds) {
  EXPECT_EQ(Saturating::Add<std::int64_t>(INT64_MAX - 10, 300), INT64_MAX);
  EXPECT_EQ(Saturating::Add<std::int64_t>(INT64_MIN, -1), INT64_MIN);
  EXPECT_EQ(Saturating::Add<std::int64_t>(1700000000, 3600), 1700003600);
  // Subtracting INT64_MIN adds 2^63, which alone is one more than the maximum, so the result stops
  // at INT64_MAX.
  EXPECT_EQ(Saturating::Sub<std::int64_t>(1700000000, INT64_MIN), INT64_MAX);
  EXPECT_EQ(Saturating::Sub<std::int64_t>(INT64_MIN, 1), INT64_MIN);
  EXPECT_EQ(Saturating::Sub<std::int64_t>(5, 7), -2);
  EXPECT_EQ(Saturating::Mul(INT_MAX, 2), INT_MAX);
  // The sign of the true product picks the end: INT_MAX * -2 is about -4.3 billion, so it stops at
  // INT_MIN, whereas the line above stops at INT_MAX.
  EXPECT_EQ(Saturating::Mul(INT_MAX, -2), INT_MIN);
  EXPECT_EQ(Saturating::Mul(-3, -4), 12);
  EXPECT_EQ(Saturating::Add(INT_MAX, 1), INT_MAX);
}

// A text, the amount it must read as, and whether reading it counts as a repair. The text is a
// std::string because some rows build theirs at the length limit.
struct AmountCase {
  const char* name;
  std::string text;
  BigInt expected;
  bool repaired;
};

class StoredAmountTextTest : public testing::TestWithParam<AmountCase> {};

TEST_P(StoredAmountTextTest, ReadsWithinTheRangeOfAmounts) {
  const AmountCase& c = GetParam();
  platform::testing::CapturedLog log;
  // Starts as false, so a text within the range must leave it so or set it so.
  bool repaired = false;
  EXPECT_EQ(ValueBounds::Amount(c.text, "preference \"goldNum\"", &repaired), c.expected);
  EXPECT_EQ(repaired, c.repaired);
  // The same flag decides the log: a repair must be logged under the given label, and an ordinary
  // text must not be.
  EXPECT_EQ(log.Has(LogLevel::Warning, {"preference \"goldNum\""}), c.repaired);
}

// "-000" is simply 0 and needs no repair, whereas "-1" is brought up to 0 and does. Length counts
// from the first nonzero digit, so ten zeros more than the limit before "77" still read as 77. The
// last two rows stand on either side of the limit: all nines is accepted, and a 1 followed by as
// many zeros, just one larger, is cut back to all nines.
INSTANTIATE_TEST_SUITE_P(
    Amounts, StoredAmountTextTest,
    testing::Values(
        AmountCase{"Plain", "123", BigInt(123), false},
        AmountCase{"SignAndBlanks", " +42\n", BigInt(42), false},
        AmountCase{"NegativeZero", "-000", BigInt(0), false}, AmountCase{"Negative", "-1", BigInt(0), true},
        AmountCase{"NotANumber", "abc", BigInt(0), true}, AmountCase{"Empty", "", BigInt(0), true},
        AmountCase{"LeadingZerosDoNotCount", std::string(ValueBounds::MaxAmountDigits + 10, '0') + "77",
                   BigInt(77), false},
        AmountCase{"LongestAmount", std::string(ValueBounds::MaxAmountDigits, '9'), LargestAmount(), false},
        AmountCase{"OneDigitLonger", Digits('1', ValueBounds::MaxAmountDigits + 1), LargestAmount(), true}),
    [](const testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

// Starting at a limit does not pin the value there: INT_MAX + -1 gives INT_MAX - 1, and -5 + 3
// gives -2.
TEST(ValueBoundsTest, SaturatingAddStopsAtTheEnds) {
  EXPECT_EQ(ValueBounds::SaturatingAdd(INT_MAX, 1, "x"), INT_MAX);
  EXPECT_EQ(ValueBounds::SaturatingAdd(INT_MIN, -1, "x"), INT_MIN);
  EXPECT_EQ(ValueBounds::SaturatingAdd(INT_MAX, -1, "x"), INT_MAX - 1);
  EXPECT_EQ(ValueBounds::SaturatingAdd(-5, 3, "x"), -2);
}

}  // namespace
