#pragma once
// The purposes an ad is shown for. The values are stable: 0-11 are rewarded videos that pay out
// through their feature's callback, 12 and 13 are interstitials that interrupt an upgrade.

#include <cstdint>
#include <string_view>

enum class RewardAdType : std::int32_t {
  DoubleIncomeFiveMinute = 0,
  DoubleAirdropIncome = 1,
  DoubleOfflineRevenueIncome = 2,
  GetMoney = 3,
  StartTreasureHunt = 4,
  AddTreasureHuntTime = 5,
  OpenChestAddMoreReward = 6,
  CowReset = 7,
  UnlockCow = 8,
  SkipTask = 9,
  UpgradeLevel = 10,
  ReceiveBuff = 11,
  UpgradeCow = 12,
  UpgradeFactory = 13,
};

inline constexpr int RewardAdTypeCount = 14;

constexpr int RewardAdTypeIndex(RewardAdType type) { return static_cast<int>(type); }

// Interstitial purposes complete an upgrade on close; every other purpose is a rewarded video.
constexpr bool IsInterstitialPurpose(RewardAdType type) {
  return type == RewardAdType::UpgradeCow || type == RewardAdType::UpgradeFactory;
}

constexpr std::string_view RewardAdTypeName(RewardAdType type) {
  constexpr std::string_view names[RewardAdTypeCount] = {
      "DoubleIncomeFiveMinute", "DoubleAirdropIncome", "DoubleOfflineRevenueIncome", "GetMoney", "StartTreasureHunt",
      "AddTreasureHuntTime",    "OpenChestAddMoreReward", "CowReset",                "UnlockCow", "SkipTask",
      "UpgradeLevel",           "ReceiveBuff",          "UpgradeCow",                 "UpgradeFactory"};
  int index = RewardAdTypeIndex(type);
  return index >= 0 && index < RewardAdTypeCount ? names[index] : std::string_view("Unknown");
}
