/*
 * Pins the text behind each listed preference key and checks that Key::Walk is the animator's hash
 * of "walk" even when read during static initialisation. The first test goes through a table of
 * constants and literal texts, so a key missing from the table is not covered. For the second, a
 * global copies Key::Walk before main runs, and the test compares that copy with the final value.
 */
#include "core/Key.h"

#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The texts are what earlier installs wrote to players' stores: a changed one loses that value.
const std::vector<std::pair<std::string_view, std::string_view>> KeyTexts = {
    {Key::SettingMusic, "SettingMusic"},
    {Key::SettingShake, "SettingShake"},
    {Key::SettingSound, "SettingSound"},
    {Key::GameLevel, "gameLevel"},
    {Key::FactoryLevel, "factoryLevel"},
    {Key::GoldNum, "goldNum"},
    {Key::MoneyNum, "moneyNum"},
    {Key::MilkNum, "milkNum"},
    {Key::GeneFragmentNum, "geneFragmentNum"},
    {Key::ExperienceValue, "experienceValue"},
    {Key::MeetTheUnlockConditionsPosition, "meetTheUnlockConditionsPosition"},
    {Key::LanguageConfig, "languageConfig"},
    {Key::CowUnlockStage, "cowUnlockStage"},
    {Key::TaskingData, "taskingData"},
    {Key::TaskIndex, "taskIndex"},
    {Key::TreasureHunt, "treasureHunt"},
    {Key::LastGameTime, "lastGameTime"},
    {Key::OnlineFragment, "OnlineFragment"},
    {Key::CowData, "CowData"},
    {Key::IsFirstTapCow, "IsFirstTapCow"},
    {Key::IsFirstTapFactory, "IsFirstTapFactory"},
    {Key::IsFirstTapCowUpgrade, "IsFirstTapCowUpgrade"},
    {Key::IsFirstTapFactoryUpgrade, "IsFirstTapFactoryUpgrade"},
    {Key::IsFirstTapTask, "IsFirstTapTask"},
    {Key::IsFirstTapLevelUpgrade, "IsFirstTapLevelUpgrade"},
    {Key::UpgradeNum, "UpgradeNum"},
    {Key::LookAdsTime, "LookAdsTime"},
    {Key::languageIndex, "languageIndex"},
    {Key::NumberNotation, "numberNotation"},
};

TEST(KeyTest, EveryKeyKeepsItsStoredTextAndNoTwoShareOne) {
  std::set<std::string_view> seen;
  for (const auto& [constant, text] : KeyTexts) {
    EXPECT_EQ(constant, text);
    // insert reports false for a text already seen; two constants sharing one would overwrite each
    // other's stored value.
    EXPECT_TRUE(seen.insert(constant).second) << "duplicate key " << constant;
  }
}

// Components built by static initialisers of other files may read Walk before Key.cpp's own
// initialisers would have run.
const int walkAtStaticInitialisation = Key::Walk;

TEST(KeyTest, WalkIsTheAnimatorIdOfWalkAndSetBeforeAnyStaticInitialiserReadsIt) {
  EXPECT_EQ(Key::Walk, platform::Animator::StringToHash("walk"));
  // Were Walk set by a later initialiser, the copy would hold 0, the value of static storage
  // before it is initialised.
  EXPECT_EQ(walkAtStaticInitialisation, Key::Walk);
}

}  // namespace
