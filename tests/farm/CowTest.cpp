// The cows of the field through the real game scene: the milking cycle and its yield, the
// leaving cow and its replacement, the tap threshold, the row's reset button and the skills
// block of the species dialogs.

#include "core/BaseUtils.h"
#include "core/CowData.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/ValueUtils.h"
#include "factory/MilkFactoryManager.h"
#include "farm/Cow.h"
#include "farm/CowManager.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SortingGroup.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* UpgradeDialog = "Canvas/Dialogs/CowUpgradeDialog";
constexpr const char* ResetDialog = "Canvas/Dialogs/CowResetDialog";

// Like the farm manager's fixture, this stores the roster before loading the scene, but it records
// no tasks and takes the starting gold as text.
class CowTest : public testing::Test {
 protected:
  CowTest() : game(harness::GameOptions()) {}


  // The design roster changed by `edit` as the player's, then the game with its rows built. The
  // factory is stopped so that the milk stock shows the cows' yield alone.
  void StartWith(const std::function<void(std::vector<CowData>&)>& edit, const std::string& gold = "0") {
    CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
    edit(roster.cowDatas);
    game.Prefs().SetString("CowData", JsonUtils::ToJson(roster));
    game.Prefs().SetString("goldNum", gold);
    ASSERT_TRUE(game.LoadScene("Game"));
    // Switched off before the rows are given time to appear, so the factory takes nothing from the
    // stock while the cows start to work.
    GameManager::instance->GetComponent<MilkFactoryManager>()->SetEnabled(false);
    game.Wait(0.5);
  }

  CowManager& Cows() { return *GameManager::instance->GetComponent<CowManager>(); }
  platform::Node* Row(int position) { return Cows().Row(position); }
  platform::Node* Slot(int position, int slot) { return Row(position)->Find("CowContent/Content")->GetChild(slot); }
  // Gives null for an empty slot. A cow is found by where it stands, so the same call returns a
  // different cow once a replacement has moved in.
  Cow* CowIn(int position, int slot) {
    platform::Node* holder = Slot(position, slot);
    return holder->ChildCount() > 0 ? holder->GetChild(0)->GetComponent<Cow>() : nullptr;
  }
  // Returned as a plain int, to be compared with a CowLayer value cast to int.
  int Order(const Cow& cow) { return cow.GetNode()->GetComponent<platform::SortingGroup>()->SortingOrder(); }
  std::string RowText(int position, const char* path) { return game.TextAt(Row(position)->Path() + "/" + path); }

  harness::EngineHarness game;
};

// --- the milking cycle -------------------------------------------------------------------------

struct YieldCase {
  const char* name;
  int skillLevel;  // of the milk-value skill, increase 0.01
  bool buff;
  int expectedPerMille;     // yield relative to the species' capacity
  int speedSkillLevel = 0;  // of the milking-speed skill, increase 0.01
};
void PrintTo(const YieldCase& c, std::ostream* os) { *os << c.name; }

class CowYieldTest : public CowTest, public testing::WithParamInterface<YieldCase> {};

TEST_P(CowYieldTest, AWorkingCowYieldsItsCapacityOncePerMilkingTime) {
  const YieldCase c = GetParam();
  StartWith([&c](std::vector<CowData>& cows) {
    // Makes sure both entries exist before they are set. Index 0 is the milking-speed skill and
    // index 1 the milk-value skill.
    cows[0].cowGeneticResearch.skills.resize(2);
    cows[0].cowGeneticResearch.skills[1].increase = 0.01f;
    cows[0].cowGeneticResearch.skills[1].level = c.skillLevel;
    cows[0].cowGeneticResearch.skills[0].increase = 0.01f;
    cows[0].cowGeneticResearch.skills[0].level = c.speedSkillLevel;
  });
  // The buff is stored as the time at which it ends; 600 ahead of now outlasts the whole test.
  if (c.buff) GameManager::instance->GameData().buffTime = BaseUtils::GetTimeStamp(true) + 600;
  const CowData& data = Cows().CowDatas().cowDatas[0];
  // A cycle takes 5 s, shortened by 3% speed per level and 1% per skill level, and halved by the
  // buff. At level 1 that is 5 / 1.03, about 4.85 s; with ten skill levels and the buff it is 2.5
  // / 1.03 / 1.1, about 2.21 s.
  const float interval = (c.buff ? 0.5f : 1.0f) * 5.0f / (1.0f + 0.03f * float(data.level)) /
                         (1.0f + 0.01f * float(c.speedSkillLevel));
  Cow* cow = CowIn(0, 0);
  ASSERT_NE(cow, nullptr);
  // A long work time keeps the cow from leaving in mid-measurement, and the zeroed timer makes the
  // cycle begin here.
  cow->SetWorkTime(60);
  cow->SetTimer(0);
  const BigInt before = GameManager::instance->MilkNum();

  // The stock is read 0.05 s before the cycle should end and 0.05 s after it, so a cow that is too
  // fast or too slow fails.
  game.Wait(interval - 0.05);
  EXPECT_EQ(GameManager::instance->MilkNum(), before) << "not a whole cycle yet";
  game.Wait(0.1);
  // Multiplying before dividing keeps the fraction that whole-number division would otherwise
  // drop.
  const BigInt yield = ValueUtils::GetProductionCapacity(data.stage, data.level, data.stars) *
                       BigInt(c.expectedPerMille) / BigInt(1000);
  EXPECT_EQ(GameManager::instance->MilkNum(), before + yield);
  platform::Node* canvas = cow->GetNode()->Find("Canvas");
  ASSERT_EQ(canvas->ChildCount(), 1) << "one floating text per yield";
  EXPECT_EQ(game.TextAt(canvas->GetChild(0)->Path() + "/Text"), "+" + BaseUtils::GetLargeNumbersWithUnits(yield));
}

// Ten levels of 0.01 in the value skill give 1100. Speed shortens the cycle but leaves each yield
// at 1000, and the last case shows that skill and buff multiply. Cases without a fifth value have
// no speed skill.
INSTANTIATE_TEST_SUITE_P(Cases, CowYieldTest,
                         testing::Values(YieldCase{"Plain", 0, false, 1000},
                                         YieldCase{"SkillTen", 10, false, 1100},
                                         YieldCase{"SpeedBuff", 0, true, 1000},
                                         YieldCase{"SpeedSkillTen", 0, false, 1000, 10},
                                         YieldCase{"SpeedSkillAndBuff", 0, true, 1000, 10}),
                         [](const testing::TestParamInfo<YieldCase>& info) { return info.param.name; });

// The milking-speed skill the player paid for shows in the milk: the same field over the same
// time milks more the higher the skill.
TEST(CowSpeedSkillTest, MilkMadeOverAFixedTimeRisesWithTheSkill) {
  std::vector<BigInt> made;
  for (int skill : {0, 5, 10}) {
    harness::EngineHarness game(harness::GameOptions());
    CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
    roster.cowDatas[0].level = 20;
    roster.cowDatas[0].cowGeneticResearch.skills.resize(2);
    roster.cowDatas[0].cowGeneticResearch.skills[0].increase = 0.01f;
    roster.cowDatas[0].cowGeneticResearch.skills[0].level = skill;
    game.Prefs().SetString("CowData", JsonUtils::ToJson(roster));
    ASSERT_TRUE(game.LoadScene("Game"));
    GameManager::instance->GetComponent<MilkFactoryManager>()->SetEnabled(false);
    game.Wait(0.5);
    const BigInt before = GameManager::instance->MilkNum();
    // The gain per cycle is small: at level 20 a cycle takes 3.125 s without the skill and about
    // 2.84 s with ten levels. Over 120 s that adds up to several yields per cow, enough to tell
    // the three fields apart.
    game.Wait(120);
    made.push_back(GameManager::instance->MilkNum() - before);
  }
  EXPECT_LT(made[0], made[1]);
  EXPECT_LT(made[1], made[2]);
}

// Ten cows of a full row yield every second or so; their numbers would rise over each other.
TEST_F(CowTest, AFullRowShowsOneYieldNumberAtATime) {
  StartWith([](std::vector<CowData>& cows) { cows[0].level = 50; });
  // Walks the whole row and counts the numbers now showing; inactive ones are left out. It is a
  // std::function because a lambda cannot call itself by name.
  std::function<int(const platform::Node&)> texts = [&](const platform::Node& node) {
    int count = node.Name() == "farm_yield_text" && node.ActiveSelf() ? 1 : 0;
    for (int i = 0; i < node.ChildCount(); ++i) count += texts(*node.GetChild(i));
    return count;
  };
  const BigInt before = GameManager::instance->MilkNum();
  int most = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    game.Step();
    const int alive = texts(*Row(0));
    most = std::max(most, alive);
    ASSERT_LE(alive, 1) << "frame " << frame;
  }
  // Together with the limit checked on each frame, this proves that a number did appear. Without
  // it, a row that never showed one would pass.
  EXPECT_EQ(most, 1);
  const CowData& data = Cows().CowDatas().cowDatas[0];
  // Ten capacities equal one yield from each of the ten cows, so the milk must keep coming in even
  // when its number is held back.
  EXPECT_GT(GameManager::instance->MilkNum() - before,
            ValueUtils::GetProductionCapacity(data.stage, data.level, data.stars) * BigInt(10))
      << "the cows yielded far more often than numbers were shown";
}

// --- leaving -----------------------------------------------------------------------------------

TEST_F(CowTest, ALeavingCowWalksOffOverTheOthersWhileItsReplacementWalksIn) {
  StartWith([](std::vector<CowData>&) {});
  Cow* leaving = CowIn(0, 0);
  ASSERT_NE(leaving, nullptr);
  // Shorter than the wait that follows, so the cow's work ends within it.
  leaving->SetWorkTime(0.1f);
  game.Wait(0.2);

  // The leaving cow is moved out of its slot to another parent, which frees the slot for the
  // replacement while both are on screen.
  EXPECT_EQ(leaving->GetNode()->Parent(), Row(0)->Find("LevelContent"));
  EXPECT_FALSE(leaving->IsWork());
  EXPECT_EQ(Order(*leaving), int(CowLayer::Leave));
  EXPECT_TRUE(leaving->GetNode()->Find("PhizBg")->ActiveSelf()) << "it shows how it felt";
  Cow* fresh = CowIn(0, 0);
  ASSERT_NE(fresh, nullptr) << "the replacement takes the slot at once";
  ASSERT_NE(fresh, leaving);
  // The new cow holds the slot from the start but does not work until it has walked there. Until
  // then it has the approach layer.
  EXPECT_FALSE(fresh->IsWork());
  EXPECT_EQ(Order(*fresh), int(CowLayer::Approach));

  // Long enough for both walks. The old cow's node is only switched off, so the pointer can still
  // be used below.
  game.Wait(8);
  EXPECT_FALSE(leaving->GetNode()->ActiveSelf()) << "back in the pool at the end of its walk";
  EXPECT_FALSE(leaving->GetNode()->Find("PhizBg")->ActiveSelf());
  EXPECT_TRUE(fresh->IsWork());
  EXPECT_EQ(Order(*fresh), int(CowLayer::Work));
  // The position is relative to the slot, so 0 means the cow has arrived exactly at its place.
  EXPECT_FLOAT_EQ(fresh->GetNode()->LocalPosition().x, 0.0f);
}

// --- the tap threshold -------------------------------------------------------------------------

struct TapCase {
  const char* name;
  platform::Vec2 move;
  bool tap;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class CowTapTest : public CowTest, public testing::WithParamInterface<TapCase> {};

TEST_P(CowTapTest, AReleaseUpToTenUnitsFromThePressIsATap) {
  const TapCase c = GetParam();
  StartWith([](std::vector<CowData>&) {});
  Cow* cow = CowIn(0, 0);
  // Zeroed so that reaching 0.5 can come only from the boost a tap gives, not from time passing
  // during the gesture.
  cow->SetTimer(0);
  game.Drive().Swipe(*Row(0)->Find("TapArea"), c.move, 1);
  EXPECT_EQ(cow->Timer() >= 0.5f, c.tap);
}

// The limit is the straight-line distance and includes ten itself: (6, 8) is exactly 10 long,
// while (7, 8) is about 10.6, though neither axis alone reaches ten.
INSTANTIATE_TEST_SUITE_P(Moves, CowTapTest,
                         testing::Values(TapCase{"DistanceTen", {6, 8}, true},
                                         TapCase{"JustOverTen", {7, 8}, false}),
                         [](const testing::TestParamInfo<TapCase>& info) { return info.param.name; });

// --- the row and the dialogs at the maximum level ----------------------------------------------

TEST_F(CowTest, AtTheLastStarTheResetButtonReadsMaxAndIsDisabled) {
  // With both level and stars at their maximum there is no further badge to reset for, so the
  // button stays visible but cannot be pressed.
  StartWith([](std::vector<CowData>& cows) {
    cows[0].level = cows[0].maxLevel;
    cows[0].stars = cows[0].maxStars;
  });
  EXPECT_EQ(RowText(0, "TitleBg/Reset/Bg/Text"), "MAX");
  EXPECT_FALSE(Row(0)->Find("TitleBg/Reset/Bg")->GetComponent<platform::Button>()->Interactable());
  EXPECT_FALSE(game.ActiveAt(Row(0)->Path() + "/TitleBg/UpgradeContent"));
}

TEST_F(CowTest, AMaximumLevelSpeciesWithAStarOffersTheResetForTheNextBadge) {
  // At the maximum level but with stars to spare: the row wears the star it has, farm_stars_1,
  // while the dialog shows the one a reset would bring, farm_stars_2.
  StartWith([](std::vector<CowData>& cows) {
    cows[0].level = cows[0].maxLevel = 50;
    cows[0].stars = 1;
  });
  EXPECT_EQ(RowText(0, "TitleBg/Reset/Bg/Text"), "Reset");
  EXPECT_TRUE(Row(0)->Find("TitleBg/Reset/Bg")->GetComponent<platform::Button>()->Interactable());
  EXPECT_TRUE(game.ActiveAt(Row(0)->Path() + "/TitleBg/Level"));
  EXPECT_EQ(Row(0)->Find("TitleBg/Level")->GetComponent<platform::Image>()->Sprite(), "farm_stars_1");

  game.Drive().Tap(*Row(0)->Find("TitleBg/Reset/Bg"));
  game.Wait(0.5);
  ASSERT_TRUE(game.ActiveAt(ResetDialog));
  const std::string content = std::string(ResetDialog) + "/Content";
  EXPECT_EQ(game.Find(content + "/Level")->GetComponent<platform::Image>()->Sprite(), "farm_stars_2");
  EXPECT_TRUE(game.ActiveAt(content + "/Title/Icon"));
  // No line has anything left to gain at the maximum level, so each shows MAX in place of an
  // increase.
  for (const char* line : {"CowNum", "Speed", "Value"})
    EXPECT_EQ(game.TextAt(content + "/MessageContent/" + line + "/Add"), "MAX") << line;
  EXPECT_EQ(game.TextAt(content + "/MessageContent/CowNum/Value"), "10");
  // Level 50 gives 1 + 0.03 * 50 = 2.5 times the base speed.
  EXPECT_EQ(game.TextAt(content + "/MessageContent/Speed/Value"), "250%");
}

TEST_F(CowTest, TheUpgradeDialogsProgressBarSaysTheLevelItShows) {
  StartWith([](std::vector<CowData>& cows) {
    cows[0].level = 7;
    cows[0].maxLevel = 50;
  });
  game.Drive().Tap(*Row(0)->Find("TitleBg/UpgradeContent/Upgrade"));
  game.Wait(0.5);
  EXPECT_EQ(game.TextAt(std::string(UpgradeDialog) + "/Content/Progress/ProgressBg/Text"), "Level 7/50");
  // The dialog stays open while the language changes, so its text has to follow without being
  // opened again.
  ASSERT_TRUE(platform::I18n().SetCurrentLanguage("Chinese"));
  EXPECT_EQ(game.TextAt(std::string(UpgradeDialog) + "/Content/Progress/ProgressBg/Text"), "等级 7/50");
}

TEST_F(CowTest, ALevel45SpeciesHasTenCowsAndNoCowToGain) {
  // Level 45 is where the tenth cow arrives, so level 46 can add none, while the speed still gains
  // its 3% per level.
  StartWith([](std::vector<CowData>& cows) { cows[0].level = 45; });
  game.Drive().Tap(*Row(0)->Find("TitleBg/UpgradeContent/Upgrade"));
  game.Wait(0.5);
  const std::string lines = std::string(UpgradeDialog) + "/Content/MessageContent";
  EXPECT_EQ(game.TextAt(lines + "/CowNum/Value"), "10");
  EXPECT_EQ(game.TextAt(lines + "/CowNum/Add"), "+0");
  EXPECT_EQ(game.TextAt(lines + "/Speed/Add"), "+3%");
}

TEST_F(CowTest, AResearchBonusShowsItsWholePercentWithoutFloatNoise) {
  StartWith([](std::vector<CowData>& cows) {
    cows[0].cowGeneticResearch.skills.resize(2);
    // Five levels of 0.02 make 10%, but 0.02f has no exact binary form. The search includes both
    // brackets, so a figure such as 9% or one with a long fraction would not match.
    cows[0].cowGeneticResearch.skills[1].increase = 0.02f;
    cows[0].cowGeneticResearch.skills[1].level = 5;
  });
  // Set apart from the figure: "850/s (+10%)".
  EXPECT_NE(RowText(0, "TitleBg/ProductionCapacity")
                .find("/s <color=" + std::string(CowManager::BonusColor) + ">(+10%)"),
            std::string::npos)
      << RowText(0, "TitleBg/ProductionCapacity");
}

// --- the buttons before the first sale ---------------------------------------------------------

TEST_F(CowTest, TheRowsShowWhatTheStoredGoldBuysBeforeAnyGoldChanges) {
  // The gold comes from the stored preferences and none is added later, so no change of gold can
  // refresh the buttons. They must be right from the moment the rows are built.
  StartWith([](std::vector<CowData>&) {}, "1000000");
  platform::Node* upgrade = Row(0)->Find("TitleBg/UpgradeContent/Upgrade");
  // Full opacity and a visible arrow are how the row shows that the upgrade can be paid for.
  EXPECT_FLOAT_EQ(upgrade->GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_TRUE(game.ActiveAt(Row(0)->Path() + "/TitleBg/UpgradeContent/Arrow"));
}

}  // namespace
