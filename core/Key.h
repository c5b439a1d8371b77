#pragma once
// The names of every preference the game stores. Only bools differ between the name and the store
// key (PlayerPrefsUtils appends "Bool"); every other value is stored under the name itself.

#include <cstdint>
#include <string_view>

struct Key {
  static constexpr std::string_view SettingMusic = "SettingMusic";
  static constexpr std::string_view SettingShake = "SettingShake";
  static constexpr std::string_view SettingSound = "SettingSound";
  static constexpr std::string_view GameLevel = "gameLevel";
  static constexpr std::string_view FactoryLevel = "factoryLevel";
  static constexpr std::string_view GoldNum = "goldNum";
  static constexpr std::string_view MoneyNum = "moneyNum";
  static constexpr std::string_view MilkNum = "milkNum";
  static constexpr std::string_view GeneFragmentNum = "geneFragmentNum";
  static constexpr std::string_view ExperienceValue = "experienceValue";
  static constexpr std::string_view MeetTheUnlockConditionsPosition = "meetTheUnlockConditionsPosition";
  // Reserved: nothing reads or writes it, the language lives under languageIndex.
  static constexpr std::string_view LanguageConfig = "languageConfig";
  static constexpr std::string_view CowUnlockStage = "cowUnlockStage";
  static constexpr std::string_view TaskingData = "taskingData";
  static constexpr std::string_view TaskIndex = "taskIndex";
  static constexpr std::string_view TreasureHunt = "treasureHunt";
  static constexpr std::string_view LastGameTime = "lastGameTime";
  // The latest time the game clock has shown (GameClock), Unix seconds as decimal text.
  static constexpr std::string_view LatestTimeSeen = "latestTimeSeen";
  // The offline earnings on offer until the player chooses: gold as decimal text, and the seconds
  // away they count (at most OfflineRevenueMaxHour hours).
  static constexpr std::string_view OfflineOfferGold = "offlineOfferGold";
  static constexpr std::string_view OfflineOfferSeconds = "offlineOfferSeconds";
  static constexpr std::string_view OnlineFragment = "OnlineFragment";
  static constexpr std::string_view CowData = "CowData";
  // The save record (GameData as the save file's JSON), committed with the currencies.
  static constexpr std::string_view GameDataRecord = "gameData";
  static constexpr std::string_view IsFirstTapCow = "IsFirstTapCow";
  static constexpr std::string_view IsFirstTapFactory = "IsFirstTapFactory";
  static constexpr std::string_view IsFirstTapCowUpgrade = "IsFirstTapCowUpgrade";
  static constexpr std::string_view IsFirstTapFactoryUpgrade = "IsFirstTapFactoryUpgrade";
  static constexpr std::string_view IsFirstTapTask = "IsFirstTapTask";
  static constexpr std::string_view IsFirstTapLevelUpgrade = "IsFirstTapLevelUpgrade";
  static constexpr std::string_view UpgradeNum = "UpgradeNum";
  static constexpr std::string_view LookAdsTime = "LookAdsTime";
  static constexpr std::string_view languageIndex = "languageIndex";
  // How amounts are written (NumberNotation's position: 0 letters, 1 scientific, 2 engineering).
  static constexpr std::string_view NumberNotation = "numberNotation";

  // Animator parameter id of "walk" (not a preference). Constant-initialised, so it is valid even
  // inside other static initialisers.
  static const int Walk;
};
