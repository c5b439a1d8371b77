// The shipped content under assets/data and assets/i18n: it must load into the records unchanged,
// hold the lists the features index into, and give every language the same terms and parameters.

#include "core/BigInt.h"
#include "core/GameData.h"
#include "core/GameDataUtils.h"
#include "core/JsonUtils.h"
#include "core/RecordEnums.h"
#include "core/TaskData.h"
#include "platform/core/Assets.h"
#include "platform/i18n/Localization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int TaskTypeCount = 13;  // SellMilk 0 .. ResetStage 12
constexpr int ChestLevelCount = 5;  // Common .. Legend
constexpr int SignInDays = 7;

std::filesystem::path AssetFile(const std::string& relative) { return platform::AssetPath(relative); }

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << file;
  // Parse errors become a discarded value, which the callers' object checks report.
  return nlohmann::json::parse(in, nullptr, false);
}

// ---- design data -------------------------------------------------------------------------------

// A member the records do not declare, a misspelt name or a value of the wrong kind is dropped
// or defaulted on load, so the record written back would differ from the file.
// The JSON patch that turns the file into what the record writes back; empty when nothing is lost.
template <typename Record>
nlohmann::json LossOnLoad(const std::string& relative, const Record& loaded) {
  const nlohmann::json raw = ReadJson(AssetFile(relative));
  EXPECT_TRUE(raw.is_object()) << relative;
  return nlohmann::json::diff(raw, nlohmann::json::parse(JsonUtils::ToJson(loaded)));
}

TEST(DesignDataTest, FilesLoadIntoTheRecordsWithoutLoss) {
  const nlohmann::json gameLoss = LossOnLoad("data/GameData.json", GameDataUtils::LoadDesignGameData());
  EXPECT_TRUE(gameLoss.empty()) << gameLoss.dump();
  const nlohmann::json taskLoss = LossOnLoad("data/TaskData.json", GameDataUtils::LoadDesignTaskData());
  EXPECT_TRUE(taskLoss.empty()) << taskLoss.dump();
}

// Loaded once; the files do not change while the suite runs.
const TaskData& DesignTasks() {
  static const TaskData data = GameDataUtils::LoadDesignTaskData();
  return data;
}

TEST(DesignTaskDataTest, RosterHasFiftyFreshSpeciesWithOnlyTheFirstUnlocked) {
  const std::vector<CowData>& cows = DesignTasks().cowDatas.cowDatas;
  ASSERT_EQ(cows.size(), 50u);  // one per name term CowName/CowName_1..50
  for (std::size_t p = 0; p < cows.size(); ++p) {
    SCOPED_TRACE("species " + std::to_string(p));
    const CowData& cow = cows[p];
    EXPECT_EQ(cow.unlock, p == 0);
    EXPECT_GE(cow.stage, 1);  // the formulas are defined from stage 1
    if (p > 0) {
      EXPECT_GE(cow.stage, cows[p - 1].stage);
    }
    EXPECT_EQ(cow.level, 1);
    EXPECT_EQ(cow.maxLevel, 100);
    EXPECT_EQ(cow.stars, 0);
    EXPECT_EQ(cow.maxStars, 3);
    EXPECT_EQ(cow.lookAds, 0);
    // Unlocking early by video costs more videos further up the roster, never fewer.
    EXPECT_GE(cow.needLookAds, 2);
    if (p > 0) {
      EXPECT_GE(cow.needLookAds, cows[p - 1].needLookAds);
    }
    ASSERT_EQ(cow.cowGeneticResearch.skills.size(), 2u);  // 0 speed, 1 production
    for (const CowGeneticResearchSkillItem& skill : cow.cowGeneticResearch.skills) {
      EXPECT_EQ(skill.level, 0);
      EXPECT_GT(skill.maxLevel, 0);
      EXPECT_GT(skill.increase, 0.0f);
    }
  }
}

TEST(DesignTaskDataTest, TaskListCoversEveryTypeWithFreshProgressAndRisingTargets) {
  const std::vector<TaskDataDetails>& tasks = DesignTasks().taskDatas;
  EXPECT_GE(tasks.size(), 120u);
  std::set<int> types;
  std::map<int, BigInt> lastTarget;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    SCOPED_TRACE("task " + std::to_string(i));
    const TaskDataDetails& task = tasks[i];
    const int type = static_cast<int>(task.type);
    ASSERT_GE(type, 0);
    ASSERT_LT(type, TaskTypeCount);
    types.insert(type);
    // Drawing a task copies every field, so the design entry must hold no progress.
    EXPECT_EQ(task.progressNumberOfTimes, 0);
    EXPECT_EQ(task.progressMoney, "0");
    EXPECT_FALSE(task.isDone);
    EXPECT_GT(task.rewardNum, 0);
    BigInt target;
    if (task.type == TaskType::MakeMoney) {
      const std::optional<BigInt> money = BigInt::TryParse(task.money);
      ASSERT_TRUE(money.has_value()) << task.money;
      target = *money;
    } else {
      EXPECT_EQ(task.money, "0");
      target = task.numberOfTimes;
    }
    EXPECT_GT(target, BigInt(0));
    auto last = lastTarget.find(type);
    if (last != lastTarget.end()) {
      EXPECT_GE(target, last->second) << "targets of type " << type << " fall";
    }
    lastTarget[type] = target;
  }
  EXPECT_EQ(types.size(), static_cast<std::size_t>(TaskTypeCount));
}

// The booster view picks its icon by multiple (x4, x10, x50, any other) and the shop by picIndex;
// both must show the same picture for one chip.
int BoosterIconFor(int multiple) {
  switch (multiple) {
    case 4: return 2;
    case 10: return 3;
    case 50: return 5;
    default: return 0;
  }
}
constexpr int GeneFragmentIcon = 6;

TEST(DesignTaskDataTest, ShopSellsChipsThenGenePacks) {
  const std::vector<ShopClassificationData>& shop = DesignTasks().shopDatas;
  ASSERT_EQ(shop.size(), 2u);
  std::set<int> multiples;
  for (const ShopItemData& item : shop[0].shopList) {
    SCOPED_TRACE(item.description);
    EXPECT_EQ(item.type, ProductTypes::Chip);
    EXPECT_GT(item.costMoney, 0);
    EXPECT_GE(item.multiple, 2);
    EXPECT_EQ(item.picIndex, BoosterIconFor(item.multiple));
    // The label shows whole days from one day up, else whole hours; other lengths would read wrong.
    ASSERT_GE(item.duration, 3600);
    EXPECT_EQ(item.duration % (item.duration >= 86400 ? 86400 : 3600), 0);
    multiples.insert(item.multiple);
  }
  EXPECT_EQ(multiples, (std::set<int>{2, 4, 10, 50}));
  ASSERT_FALSE(shop[1].shopList.empty());
  // Each pack has its own picture, the smallest the gift's; none looks like a chip.
  std::set<int> packIcons;
  for (const ShopItemData& item : shop[1].shopList) {
    SCOPED_TRACE(item.description);
    EXPECT_EQ(item.type, ProductTypes::Gene);
    EXPECT_GT(item.costMoney, 0);
    EXPECT_GT(item.num, 0);
    EXPECT_TRUE(packIcons.insert(item.picIndex).second) << "icon " << item.picIndex << " is shared";
    for (int multiple : multiples) EXPECT_NE(item.picIndex, BoosterIconFor(multiple));
  }
  EXPECT_EQ(shop[1].shopList.front().picIndex, GeneFragmentIcon);
}

TEST(DesignGameDataTest, NewPlayerStartsWithSevenUnclaimedDaysAndATidyBag) {
  const GameData data = GameDataUtils::LoadDesignGameData();
  const SignInData& signIn = data.signInData;
  EXPECT_EQ(signIn.index, 0);
  EXPECT_EQ(signIn.signInTime, 0);
  ASSERT_EQ(signIn.data.size(), static_cast<std::size_t>(SignInDays));
  for (const SignInDetailsData& day : signIn.data) {
    SCOPED_TRACE(day.dayMessage);
    EXPECT_FALSE(day.isReceived);
    EXPECT_GT(day.num, 0);
  }
  EXPECT_TRUE(data.doubledData.empty());
  EXPECT_EQ(data.buffTime, 0);
  // The shop merges purchases into an entry of the same multiple and duration and keeps the bag
  // sorted by larger multiple, then longer duration; a starting bag must already be in that form.
  for (std::size_t i = 0; i < data.bagData.size(); ++i) {
    const BagItemData& item = data.bagData[i];
    EXPECT_EQ(item.type, BagItemType::Chip);
    EXPECT_GE(item.num, 1);
    EXPECT_EQ(item.picIndex, BoosterIconFor(item.multiple));
    if (i > 0) {
      const BagItemData& before = data.bagData[i - 1];
      EXPECT_TRUE(before.multiple > item.multiple ||
                  (before.multiple == item.multiple && before.duration > item.duration))
          << "bag entry " << i << " is out of order or a duplicate";
    }
  }
}

// ---- localization ------------------------------------------------------------------------------

// Parameter names of a text: each "{name}"; "{{" and "}}" are literal braces.
std::set<std::string> ParamsOf(std::string_view text) {
  std::set<std::string> params;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    const std::size_t end = text.find('}', i);
    if (end == std::string_view::npos) break;
    // A plural choice "{num:form|forms}" counts by its parameter "num".
    const std::string_view inside = text.substr(i + 1, end - i - 1);
    params.insert(std::string(inside.substr(0, inside.find(':'))));
    i = end;
  }
  return params;
}

using TermTable = std::map<std::string, std::string>;

// Language name -> its file's terms, read once. A value that is not text reads as NotText.
constexpr std::string_view NotText = "<not text>";
const std::map<std::string, TermTable>& LanguageTables() {
  static const std::map<std::string, TermTable> tables = [] {
    std::map<std::string, TermTable> result;
    for (std::string_view language : platform::Localization::Languages) {
      const nlohmann::json root = ReadJson(AssetFile("i18n/" + std::string(language) + ".json"));
      TermTable& table = result[std::string(language)];
      if (!root.is_object()) continue;  // the term-set test then reports the language as empty
      for (const auto& [term, text] : root.items()) {
        table[term] = text.is_string() ? text.get<std::string>() : std::string(NotText);
      }
    }
    return result;
  }();
  return tables;
}
const TermTable& English() { return LanguageTables().at("English"); }

TEST(LanguageFilesTest, EveryLanguageHasTheSameTermsWithTheSameParameters) {
  ASSERT_FALSE(English().empty());
  for (const auto& [language, table] : LanguageTables()) {
    SCOPED_TRACE(language);
    std::set<std::string> missing, extra;
    for (const auto& entry : English()) {
      if (!table.count(entry.first)) missing.insert(entry.first);
    }
    for (const auto& entry : table) {
      EXPECT_NE(entry.second, NotText) << entry.first;
      EXPECT_FALSE(entry.second.empty()) << entry.first;
      if (!English().count(entry.first)) {
        extra.insert(entry.first);
        continue;
      }
      EXPECT_EQ(ParamsOf(entry.second), ParamsOf(English().at(entry.first))) << entry.first;
    }
    EXPECT_TRUE(missing.empty()) << "missing e.g. " << (missing.empty() ? "" : *missing.begin());
    EXPECT_TRUE(extra.empty()) << "not in English e.g. " << (extra.empty() ? "" : *extra.begin());
  }
}

// Each text goes through the real loader and formatter with its parameters filled; a stray brace
// or a malformed placeholder would leave the text unfilled on screen.
TEST(LanguageFilesTest, EveryTextFormatsWithItsParameters) {
  platform::Localization localization(platform::AssetsDir());
  for (std::string_view language : platform::Localization::Languages) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    for (const auto& [term, text] : LanguageTables().at(std::string(language))) {
      platform::TextParams params;
      // Ordered by name, so the numbered parameters "0", "1" also sit at their positions.
      for (const std::string& name : ParamsOf(text)) params.emplace_back(name, "<" + name + ">");
      const std::string shown = localization.Format(term, params);
      EXPECT_EQ(shown.find_first_of("{}"), std::string::npos) << language << " " << term << ": " << shown;
      for (const auto& [name, value] : params) {
        EXPECT_NE(shown.find(value), std::string::npos) << language << " " << term << " lacks " << name;
      }
    }
  }
}

TEST(LanguageFilesTest, TermsTheGameFormsHaveTextsAndParameters) {
  const TaskData& designData = DesignTasks();
  const GameData gameData = GameDataUtils::LoadDesignGameData();
  // (term, parameters its users set)
  std::vector<std::pair<std::string, std::set<std::string>>> expected = {
      {"Game_Cow_Title", {"cowName", "level", "stage"}},
      {"Game_Cow_Unlock_Message", {"level", "stage"}},
      {"Shop_ChipConfirmMessage", {"0", "1"}},
      {"Chip_UseBoostMessage", {"0", "1"}},
      {"Shop_GeneConfirmMessage", {"num"}},
      {"Cow_StageName", {"cowName", "stage"}},
      {"Game_CowLevelProgress", {"level", "max"}},
      {"Hint_NeedGold", {"price"}},
      {"Hint_SignInLocked", {"level"}},
  };
  for (const char* plain :
       {"Game_Reset", "Game_cowNum", "Game_milkSpeed", "Game_milkValue", "Game_unlockTitle", "Game_unlock",
        "Game_getNewCow", "Game_maxCowLevelMessage", "Game_Gold", "Game_Money", "Game_DoubleIncome",
        "Game_DoubleIncome_Message", "Gene_Title", "Gene_GeneAtlas", "Gene_GeneticResearch", "Cow_Stage",
        "Cow_Speed", "Cow_CowProduction", "Chip_Boosters", "Chip_Inventory", "Chip_Get", "Chip_Shop", "Chip_Use",
        "Chip_UseBoost", "LookAds_getDoubleForAVideo", "LookAds_getThreeWith", "Shop_ConfirmPurchase",
        "Shop_GetItFor", "Shop_GetMoneyMessage", "Shop_GetMoneyTitle", "Shop_GetMoneyYes", "Shop_ShopBuyYes",
        "Task_Title", "Task_Claim", "Task_Skip", "SignIn_Title", "OfflineRevenue_Message",
        "OfflineRevenue_offlineBonus", "Airdrop_Title", "Airdrop_Message", "Buff_Title", "Buff_Message",
        "Buff_speedDouble", "Demo/Title", "Demo/Button", "Chip_NoneRunning", "Hint_MaxLevel", "Hint_BreedLocked"}) {
    expected.push_back({plain, {}});
  }
  for (std::size_t i = 1; i <= designData.cowDatas.cowDatas.size(); ++i) {
    expected.push_back({"CowName/CowName_" + std::to_string(i), {}});
  }
  for (int type = 0; type < TaskTypeCount; ++type) expected.push_back({"TaskDescriptions_" + std::to_string(type), {"num"}});
  for (std::size_t day = 0; day < gameData.signInData.data.size(); ++day) {
    expected.push_back({"Date_" + std::to_string(day), {}});
  }
  for (int level = 0; level < ChestLevelCount; ++level) {
    expected.push_back({"ChestName_" + std::to_string(level), {}});
    expected.push_back({"ChestQuality_" + std::to_string(level), {}});
  }
  for (std::size_t category = 0; category < designData.shopDatas.size(); ++category) {
    expected.push_back({"ShopClassificationTitles_" + std::to_string(category), {}});
  }
  // Languages agree with English (test above), so English stands for all of them here.
  for (const auto& [term, params] : expected) {
    auto it = English().find(term);
    ASSERT_NE(it, English().end()) << term;
    EXPECT_EQ(ParamsOf(it->second), params) << term;
  }
}

TEST(LanguageFilesTest, SpeciesNamesAreDistinctInEveryLanguage) {
  const std::size_t species = DesignTasks().cowDatas.cowDatas.size();
  for (const auto& [language, table] : LanguageTables()) {
    std::set<std::string> names;
    for (std::size_t i = 1; i <= species; ++i) {
      auto it = table.find("CowName/CowName_" + std::to_string(i));
      if (it != table.end()) names.insert(it->second);
    }
    EXPECT_EQ(names.size(), species) << language;
  }
}

}  // namespace
