// Genetic research through the real game scene: the book and its entries, the research panel's
// skill rows and upgrades, the online gift, and the recovery from damaged stored records.

#include "core/CowData.h"
#include "core/GameDataUtils.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "engagement/GeneticEngineeringManager.h"
#include "farm/CowManager.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/harness/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives genetic research through the loaded "Game" scene and checks it from three sides: the
// nodes on screen, the live managers and the stored preferences. A test that needs a particular
// state writes the preferences first, because the roster, the fragments and the gift are read from
// them when the scene starts. The fixture owns one engine harness, and its helpers turn node paths
// and stored JSON into values to compare. Parameterised suites build on the same fixture, and the
// online gift tests only change its frame length.
constexpr const char* Book = "Canvas/Panels/IllustratedBookPanel";
constexpr const char* Entries = "Canvas/Panels/IllustratedBookPanel/Content/List/Viewport/Content";
constexpr const char* ResearchContent = "Canvas/Panels/GeneticResearchPanel/Content";
constexpr const char* Gift = "Canvas/Engagement/OnlineGift";
constexpr const char* SuccessDialog = "Canvas/Dialogs/BuyProduceSuccessDialog";

// Positions count from 0 and match the roster index, so Entry(2, "Icon/Lock") ends in
// "Item2/Icon/Lock". Without a child the path names the entry itself, which is what a tap needs.
std::string Entry(int position, const char* child = nullptr) {
  std::string path = std::string(Entries) + "/Item" + std::to_string(position);
  return child ? path + "/" + child : path;
}
// The skill number is also the index into a species' skills list: 0 is the speed row, and 1 the
// production row.
std::string SkillRow(int skill, const char* child) {
  return std::string(ResearchContent) + "/SkillsContent/" + (skill == 0 ? "SpeedSkill/" : "ProductionSkill/") + child;
}

class ResearchTest : public testing::Test {
 protected:
  // The frame length has to arrive through the constructor because the harness is built in the
  // initializer list; a derived fixture cannot change it afterwards.
  explicit ResearchTest(float frameSeconds = 1.0f / 60.0f) : game(Options(frameSeconds)) {}
  // Static because it runs while `game` is still being constructed, and so must not touch the
  // fixture's members.
  static harness::HarnessOptions Options(float frameSeconds) {
    harness::HarnessOptions options = harness::GameOptions();
    options.frameSeconds = frameSeconds;
    return options;
  }

  // The design roster changed by `edit` as the player's, `fragments` in the bag, then the game
  // with its book built.
  void StartWith(const std::function<void(std::vector<CowData>&)>& edit, int fragments = 0) {
    // Starting from the design data keeps each field that `edit` leaves alone valid, so a test
    // sees the effect of its own change and nothing else.
    CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
    edit(roster.cowDatas);
    // Both preferences must be in place before LoadScene, since the managers take their starting
    // state from them.
    game.Prefs().SetString("CowData", JsonUtils::ToJson(roster));
    game.Prefs().SetInt("geneFragmentNum", fragments);
    // ASSERT_TRUE returns from the enclosing function, which is why this helper returns void.
    ASSERT_TRUE(game.LoadScene("Game"));
    // These two seconds count as play time; the gift test subtracts them from its own wait.
    game.Wait(2.0);
  }
  // Loads the scene with whatever the test has put into the preferences, without writing a roster
  // of its own.
  void Start() {
    ASSERT_TRUE(game.LoadScene("Game"));
    game.Wait(2.0);
  }
  // Looks the manager up on each call and dereferences it unchecked, so the scene must already be
  // loaded.
  GeneticEngineeringManager& Research() { return *GameManager::instance->GetComponent<GeneticEngineeringManager>(); }
  CowManager& Cows() { return *GameManager::instance->GetComponent<CowManager>(); }
  std::string SpriteAt(const std::string& path) { return game.Find(path)->GetComponent<platform::Image>()->Sprite(); }
  platform::Color TintAt(const std::string& path) { return game.Find(path)->GetComponent<platform::Image>()->GetColor(); }
  // Parses the saved text rather than asking CowManager, so a comparison against it shows that a
  // change was really stored and not just held in memory.
  CowDatas StoredRoster() { return *JsonUtils::FromJson<CowDatas>(game.Prefs().GetString("CowData"), "test"); }

  harness::EngineHarness game;
};

// Species 2 of the design roster is stage 3.
constexpr int StageThree = 2;

// Only the unlock flag and the one level change; the other skill, the maximum and the increase
// keep their design values.
void UnlockWithSkillLevel(std::vector<CowData>& roster, int skill, int level) {
  roster[StageThree].unlock = true;
  roster[StageThree].cowGeneticResearch.skills[skill].level = level;
}

TEST_F(ResearchTest, TheBookListsEverySpeciesLockedOnesTintedWithALock) {
  Start();
  const int species = int(Cows().CowDatas().cowDatas.size());
  // Comparing the child count with the roster catches both a missing entry and a leftover one.
  EXPECT_EQ(game.Find(Entries)->ChildCount(), species);
  EXPECT_EQ(game.TextAt(Entry(0, "TextBg/Text")), "Stage 1");
  EXPECT_FALSE(game.Find(Entry(0, "Icon/Lock"))->ActiveSelf());
  EXPECT_EQ(TintAt(Entry(0, "Icon")), platform::Color::White());
  EXPECT_EQ(game.TextAt(Entry(StageThree, "TextBg/Text")), "Stage 3");
  EXPECT_TRUE(game.Find(Entry(StageThree, "Icon/Lock"))->ActiveSelf());
  // Alpha stays at 1, so a locked species is darkened and not made transparent.
  EXPECT_EQ(TintAt(Entry(StageThree, "Icon")), (platform::Color{0.35f, 0.35f, 0.35f, 1}));
}

TEST_F(ResearchTest, TheBookAndTheResearchPanelFollowTheLanguage) {
  Start();
  Research().ShowGeneticResearchPanel(0);
  // The language changes while the book is built and the panel filled; nothing is reopened
  // afterwards, so the texts must redraw themselves.
  platform::I18n().SetCurrentLanguage("Chinese");
  EXPECT_EQ(game.TextAt(Entry(0, "TextBg/Text")), "阶段1");
  EXPECT_EQ(game.TextAt(std::string(ResearchContent) + "/NameBg/Text"),
            "阶段1 · " + platform::I18n().Translate("CowName/CowName_1"));
  // rfind with position 0 returns 0 only if the text starts with the prefix. The coloured
  // remainder of the row is left out of the check.
  EXPECT_EQ(game.TextAt(SkillRow(1, "Text")).rfind("产奶量: +0% ", 0), 0u);
}

TEST_F(ResearchTest, UnlockingASpeciesRedrawsItsEntry) {
  Start();
  // Taken before the unlock, so the last check can show that the redraw changes the lock and the
  // tint but keeps the label.
  const std::string label = game.TextAt(Entry(1, "TextBg/Text"));
  Cows().UnlockCow(1);
  EXPECT_FALSE(game.Find(Entry(1, "Icon/Lock"))->ActiveSelf());
  EXPECT_EQ(TintAt(Entry(1, "Icon")), platform::Color::White());
  EXPECT_EQ(game.TextAt(Entry(1, "TextBg/Text")), label);
}

// An anchored y of 0 means a panel is in view and a negative y means it has slid down. Each
// half-second wait lets the slide finish before the position is read.
TEST_F(ResearchTest, TappingALockedSpeciesDoesNothingAndAnUnlockedOneOpensItsResearch) {
  Start();
  game.Tap("Canvas/BottomBg/BottomBar/BookBtn");
  game.Wait(0.5);
  game.Tap(Entry(1));
  game.Wait(0.5);
  // The locked entry is number 1 because the choice already stands at 0; a tap on entry 0 could
  // not show whether the choice had moved.
  EXPECT_EQ(Research().ChoosePosition(), 0);
  EXPECT_FLOAT_EQ(game.Find(Book)->AnchoredPosition().y, 0) << "the book stays up";
  game.Tap(Entry(0));
  game.Wait(0.5);
  EXPECT_EQ(game.TextAt(std::string(ResearchContent) + "/NameBg/Text"), "Stage 1 · Meadow Cow");
  EXPECT_FLOAT_EQ(game.Find("Canvas/Panels/GeneticResearchPanel")->AnchoredPosition().y, 0);
  EXPECT_LT(game.Find(Book)->AnchoredPosition().y, 0) << "the book slides away";
  game.Tap(std::string(ResearchContent) + "/Close");
  game.Wait(0.5);
  EXPECT_FLOAT_EQ(game.Find(Book)->AnchoredPosition().y, 0) << "and comes back with the research closed";
}

struct CostCase {
  const char* name;
  int level;
  std::string cost;  // Icon/ProgressText with plenty of fragments
};
// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class SkillCostTest : public ResearchTest, public testing::WithParamInterface<CostCase> {};

// The cost of the next level is 5 x stage x (level + 1): for stage 3 that is 15 at level 0, 75 at
// level 4 and 150 at level 9. With 1000 fragments the left number is capped at the cost, hence
// "75/75" and not "1000/75".
TEST_P(SkillCostTest, AStageThreeSkillCostsFiveStagesPerLevelAndShowsMaxAtTheTop) {
  const CostCase& c = GetParam();
  StartWith([&](std::vector<CowData>& roster) { UnlockWithSkillLevel(roster, 1, c.level); }, 1000);
  Research().ShowGeneticResearchPanel(StageThree);
  EXPECT_EQ(game.TextAt(SkillRow(1, "Icon/ProgressText")), c.cost);
  EXPECT_EQ(game.TextAt(SkillRow(1, "ProgressBg/ProgressText")), std::to_string(c.level) + "/10");
}

// Covers the first upgrade, one in the middle, the last possible one, and the maximum, where no
// next cost exists. The lambda puts the case names into the test names.
INSTANTIATE_TEST_SUITE_P(Levels, SkillCostTest,
                         testing::Values(CostCase{"Level0", 0, "15/15"}, CostCase{"Level4", 4, "75/75"},
                                         CostCase{"Level9", 9, "150/150"}, CostCase{"Level10", 10, "MAX"}),
                         [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// The 1000 fragments matter: they rule out a shortage, so only the maximum level can be what stops
// the tap. The yield of 20% is ten levels of 2% each.
TEST_F(ResearchTest, AtTheMaximumTheRowShowsMaxAndTheIconDoesNothing) {
  StartWith([](std::vector<CowData>& roster) { UnlockWithSkillLevel(roster, 1, 10); }, 1000);
  Research().ShowGeneticResearchPanel(StageThree);
  EXPECT_EQ(game.TextAt(SkillRow(1, "Text")), "Milk yield: +20% <color=#e65a1e>(MAX)</color>");
  EXPECT_EQ(SpriteAt(SkillRow(1, "Icon")), "skill_production_off");
  EXPECT_FALSE(game.Find(SkillRow(1, "Icon/Remind"))->ActiveSelf());
  game.Tap(SkillRow(1, "Icon"));
  EXPECT_EQ(GameManager::instance->GeneFragmentValue(), 1000);
  EXPECT_EQ(Cows().CowDatas().cowDatas[StageThree].cowGeneticResearch.skills[1].level, 10);
}

struct AffordCase {
  const char* name;
  // Fragments in the bag when the scene starts, compared with a cost of 15.
  int fragments;
  std::string shown;
  std::string sprite;
  // Whether the reminder mark on the icon shows; it goes together with the "on" sprite.
  bool remind;
};
void PrintTo(const AffordCase& c, std::ostream* os) { *os << c.name; }

class SkillAffordTest : public ResearchTest, public testing::WithParamInterface<AffordCase> {};

// Uses skill 0, so the speed row is covered here while the cost cases cover the production row.
TEST_P(SkillAffordTest, TheRowShowsWhetherTheFragmentsSuffice) {
  const AffordCase& c = GetParam();
  StartWith([](std::vector<CowData>& roster) { UnlockWithSkillLevel(roster, 0, 0); }, c.fragments);
  Research().ShowGeneticResearchPanel(StageThree);
  EXPECT_EQ(game.TextAt(SkillRow(0, "Icon/ProgressText")), c.shown);
  EXPECT_EQ(SpriteAt(SkillRow(0, "Icon")), c.sprite);
  EXPECT_EQ(game.Find(SkillRow(0, "Icon/Remind"))->ActiveSelf(), c.remind);
}

// With 10 the row shows what the player has; with 20 it shows the cost on both sides, because the
// left number never passes it.
INSTANTIATE_TEST_SUITE_P(Fragments, SkillAffordTest,
                         testing::Values(AffordCase{"Short", 10, "10/15", "skill_speed_off", false},
                                         AffordCase{"Enough", 20, "15/15", "skill_speed_on", true}),
                         [](const testing::TestParamInfo<AffordCase>& info) { return std::string(info.param.name); });

// Follows one purchase through: 20 fragments less the cost of 15 leaves 5, and the next level
// costs 5 x 3 x 2 = 30, so the row reads "5/30" and a second tap is refused.
TEST_F(ResearchTest, RaisingASkillSpendsItsCostAndSavesTheRoster) {
  StartWith([](std::vector<CowData>& roster) { UnlockWithSkillLevel(roster, 1, 0); }, 20);
  Research().ShowGeneticResearchPanel(StageThree);
  game.Tap(SkillRow(1, "Icon"));
  EXPECT_EQ(GameManager::instance->GeneFragmentValue(), 5);
  // The live count and the stored one are checked separately, as each could be right without the
  // other.
  EXPECT_EQ(game.Prefs().GetInt("geneFragmentNum"), 5);
  EXPECT_EQ(StoredRoster().cowDatas[StageThree].cowGeneticResearch.skills[1].level, 1);
  EXPECT_EQ(game.TextAt(SkillRow(1, "ProgressBg/ProgressText")), "1/10");
  EXPECT_EQ(game.TextAt(SkillRow(1, "Text")), "Milk yield: +2% <color=#e65a1e>(+2%)</color>");
  EXPECT_EQ(game.TextAt(SkillRow(1, "Icon/ProgressText")), "5/30");
  game.Tap(SkillRow(1, "Icon"));
  EXPECT_EQ(GameManager::instance->GeneFragmentValue(), 5) << "short of the next cost, nothing happens";
  EXPECT_EQ(Cows().CowDatas().cowDatas[StageThree].cowGeneticResearch.skills[1].level, 1);
}

TEST_F(ResearchTest, TheResearchPanelFollowsTheFragmentCount) {
  StartWith([](std::vector<CowData>& roster) { UnlockWithSkillLevel(roster, 0, 0); }, 0);
  Research().ShowGeneticResearchPanel(StageThree);
  EXPECT_EQ(game.TextAt(SkillRow(0, "Icon/ProgressText")), "0/15");
  // The panel stays open and is not shown again, so the new text can only come from the row
  // reacting to the count.
  GameManager::instance->AddGeneFragmentValue(12);
  EXPECT_EQ(game.TextAt(SkillRow(0, "Icon/ProgressText")), "12/15");
}

// Each edited species carries its own kind of damage: a missing skill list, a level above the
// maximum, a negative level and increase, and a maximum of zero. Species 4 is left alone as the
// control.
TEST_F(ResearchTest, DamagedSkillRecordsAreRepairedAndTheRestOfTheRosterKept) {
  StartWith([](std::vector<CowData>& roster) {
    roster[0].level = 7;
    roster[0].cowGeneticResearch.skills.clear();
    roster[1].unlock = true;
    roster[1].cowGeneticResearch.skills[1].level = 50;
    roster[2].cowGeneticResearch.skills[0].level = -4;
    roster[2].cowGeneticResearch.skills[1].increase = -5;
    roster[3].cowGeneticResearch.skills[0].maxLevel = 0;
  });
  const CowDatas design = GameDataUtils::LoadDesignTaskData().cowDatas;
  // The same checks run on the live roster and on the saved one, so a repair that was not written
  // back would fail in the second round.
  for (const CowDatas& roster : {Cows().CowDatas(), StoredRoster()}) {
    const auto& list = roster.cowDatas;
    // The size is asserted first because the next line indexes the list, which the test had
    // emptied.
    ASSERT_EQ(list[0].cowGeneticResearch.skills.size(), 2u);
    EXPECT_EQ(list[0].cowGeneticResearch.skills[0], design.cowDatas[0].cowGeneticResearch.skills[0]);
    EXPECT_EQ(list[0].level, 7) << "the species' own records stay";
    EXPECT_EQ(list[1].cowGeneticResearch.skills[1].level, 10) << "cut to its maximum";
    EXPECT_TRUE(list[1].unlock);
    EXPECT_EQ(list[2].cowGeneticResearch.skills[0].level, 0);
    EXPECT_FLOAT_EQ(list[2].cowGeneticResearch.skills[1].increase, design.cowDatas[2].cowGeneticResearch.skills[1].increase);
    EXPECT_EQ(list[3].cowGeneticResearch.skills[0].maxLevel, design.cowDatas[3].cowGeneticResearch.skills[0].maxLevel);
    EXPECT_EQ(list[4], design.cowDatas[4]) << "sound records are untouched";
  }
}

// --- the online gift: frames of a quarter second, so counted seconds are whole game seconds ---

class OnlineGiftTest : public ResearchTest {
 protected:
  // 0.25 has an exact binary form, so four frames add up to exactly one second and no rounding
  // drifts into the count.
  OnlineGiftTest() : ResearchTest(0.25f) {}
};

// A fragment takes 30 counted seconds: 65 = 2 x 30 + 5, which gives two fragments and five seconds
// towards the third.
TEST_F(OnlineGiftTest, SixtyFiveCountedSecondsGiveTwoFragmentsAndFiveOfThirty) {
  Start();
  // Start has already run two seconds, so they come off the total.
  game.Wait(65.0 - 2.0);
  EXPECT_EQ(Research().GiftData().num, 2);
  EXPECT_EQ(Research().GiftData().time, 5);
  game.Wait(0.25);  // the bar's 0.3 s tween
  game.Wait(0.25);
  // The two extra frames make half a second, enough for the tween but short of the next count, so
  // the bar can be compared with exactly 5/30.
  EXPECT_EQ(Research().GiftData().time, 5);
  EXPECT_FLOAT_EQ(game.FillAt(std::string(Gift) + "/Progress"), 5.0f / 30.0f);
  EXPECT_EQ(game.Prefs().GetString("OnlineFragment"), "{\"num\":2,\"time\":5}");
  EXPECT_TRUE(game.Find(std::string(Gift) + "/Box")->ActiveSelf());
  EXPECT_EQ(game.TextAt(std::string(Gift) + "/NumBg/Text"), "2");
}

// The gift floats over the field's rows; where it covers a row's control, the control wins.
TEST_F(OnlineGiftTest, TheWaitingGiftLeavesStageFoursUnlockToTheTap) {
  game.Prefs().SetString("OnlineFragment", "{\"num\":1,\"time\":12}");
  // At this level the fourth row shows its unlock button, which the assertions below require
  // before the tap.
  game.Prefs().SetInt("gameLevel", 15);
  Start();
  game.Engine().GetInput().QueueKeyDown("Escape");  // the day's sign-in opened at the start
  game.Wait(0.5);
  // An open dialog would receive the tap in place of the field.
  ASSERT_FALSE(game.ActiveAt("Canvas/Dialogs/SignInDialog"));
  platform::Node* unlock = Cows().Row(3)->Find("TitleBg/Unlock");
  ASSERT_TRUE(unlock && unlock->ActiveInHierarchy());
  ASSERT_TRUE(game.Find(std::string(Gift) + "/Box")->ActiveInHierarchy());
  platform::Vec2 gift[4];
  game.Find(std::string(Gift) + "/Box")->WorldCorners(gift);
  const platform::Vec2 at = platform::NodeCentre(*unlock);
  // Makes sure the two controls really overlap in height; without the overlap the tap would prove
  // nothing about which one wins.
  ASSERT_TRUE(at.y > gift[0].y && at.y < gift[1].y) << "the gift floats over the row's unlock button";
  game.Drive().Tap(*unlock);
  game.Wait(0.5);
  EXPECT_TRUE(game.ActiveAt("Canvas/Dialogs/UnlockCowDialog"));
  EXPECT_EQ(Research().GiftData().num, 1) << "the gift is still waiting";
  EXPECT_FALSE(game.Find(SuccessDialog)->ActiveSelf());
}

// The count sits inside the badge's red disk (radius 15 of the art's 44, at its centre), which
// keeps its round shape.
TEST_F(OnlineGiftTest, TheGiftsCountStaysInsideItsBadge) {
  // Two digits make a wider text than one, which puts the fit to a harder test.
  game.Prefs().SetString("OnlineFragment", "{\"num\":12,\"time\":12}");
  Start();
  platform::Node* badge = game.Find(std::string(Gift) + "/NumBg");
  ASSERT_TRUE(badge->ActiveInHierarchy());
  EXPECT_EQ(game.TextAt(std::string(Gift) + "/NumBg/Text"), "12");
  ASSERT_FLOAT_EQ(badge->Size().x, badge->Size().y) << "a circle, not an ellipse";
  // The disk scales with the badge: at a width of 88 the radius is 88 x 15 / 44 = 30. Using the
  // width alone is valid only because width and height were just found equal.
  const float radius = badge->Size().x * 15.0f / 44.0f;
  const platform::Vec2 centre = platform::NodeCentre(*badge);
  platform::Vec2 corners[4];
  game.Find(std::string(Gift) + "/NumBg/Text")->WorldCorners(corners);
  // The corners are the points of the text's rectangle farthest from the centre, so if they fit,
  // the whole rectangle does. Half a unit allows for rounding.
  for (const platform::Vec2& corner : corners) EXPECT_LE((corner - centre).Length(), radius + 0.5f);
}

TEST_F(OnlineGiftTest, CollectingSevenAddsSevenAndHidesTheBox) {
  game.Prefs().SetString("OnlineFragment", "{\"num\":7,\"time\":12}");
  game.Prefs().SetInt("geneFragmentNum", 3);
  ASSERT_TRUE(game.LoadScene("Game"));
  // A single frame instead of the usual two seconds, so that the stored 12 seconds do not move on
  // before the checks.
  game.Step();
  ASSERT_TRUE(game.Find(std::string(Gift) + "/Box")->ActiveSelf());
  game.Tap(std::string(Gift) + "/Box");
  EXPECT_EQ(GameManager::instance->GeneFragmentValue(), 10);
  EXPECT_EQ(Research().GiftData().num, 0);
  EXPECT_FALSE(game.Find(std::string(Gift) + "/Box")->ActiveSelf());
  EXPECT_FALSE(game.Find(std::string(Gift) + "/NumBg")->ActiveSelf());
  EXPECT_TRUE(game.Find(SuccessDialog)->ActiveSelf());
  auto* message = game.Find(std::string(SuccessDialog) + "/Message")->GetComponent<platform::Text>();
  // The term is the language-independent key and the displayed text is its translation with the
  // amount filled in; both are checked.
  EXPECT_EQ(message->Term(), "Shop_GeneConfirmMessage");
  EXPECT_EQ(message->GetDisplayedText(), "7 gene fragments");
  // Collecting clears the count but keeps the seconds already earned towards the next fragment.
  EXPECT_EQ(game.Prefs().GetString("OnlineFragment"), "{\"num\":0,\"time\":12}");
}

struct StoredGiftCase {
  const char* name;
  const char* stored;
  int num;
  int time;
  // True when the stored text could not be read as a gift at all; the original is then expected
  // unchanged under CorruptGiftKey.
  bool keptAsCorrupt;
};
void PrintTo(const StoredGiftCase& c, std::ostream* os) { *os << c.name; }

class StoredGiftTest : public OnlineGiftTest, public testing::WithParamInterface<StoredGiftCase> {};

TEST_P(StoredGiftTest, ADamagedGiftIsLoggedAndRecoveredWithNothingElseLost) {
  const StoredGiftCase& c = GetParam();
  game.Prefs().SetString("OnlineFragment", c.stored);
  // An unrelated stored value, there to show that the recovery leaves the player's fragments
  // alone.
  game.Prefs().SetInt("geneFragmentNum", 42);
  ASSERT_TRUE(game.LoadScene("Game"));
  game.Step();
  EXPECT_EQ(Research().GiftData().num, c.num);
  EXPECT_EQ(Research().GiftData().time, c.time);
  EXPECT_EQ(game.Prefs().HasKey(GeneticEngineeringManager::CorruptGiftKey), c.keptAsCorrupt);
  if (c.keptAsCorrupt) {
    EXPECT_EQ(game.Prefs().GetString(GeneticEngineeringManager::CorruptGiftKey), c.stored);
  }
  EXPECT_EQ(GameManager::instance->GeneFragmentValue(), 42);
  // Four quarter-second frames make one counted second, which shows that the recovered gift is
  // running and not merely readable.
  game.Wait(1.0);
  EXPECT_EQ(Research().GiftData().time, c.time + 1) << "the gift counts on";
}

// The first two cases cannot be read as an object and restart from zero. In the last two only the
// bad field is reset: a count of -3 becomes 0 with the 10 seconds kept, and 99 seconds, beyond the
// 30 of a fragment, become 0 with the count of 5 kept.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredGiftTest,
    testing::Values(StoredGiftCase{"Garbled", "{\"num\":4,\"ti", 0, 0, true},
                    StoredGiftCase{"NotAnObject", "[1,2]", 0, 0, true},
                    StoredGiftCase{"NegativeCount", "{\"num\":-3,\"time\":10}", 0, 10, false},
                    StoredGiftCase{"TimeBeyondAFragment", "{\"num\":5,\"time\":99}", 5, 0, false}),
    [](const testing::TestParamInfo<StoredGiftCase>& info) { return std::string(info.param.name); });

}  // namespace
