#pragma once
// The record kept in the save file: the bag, the boosters in effect, the sign-in state and the
// speed buff end. Its design-data form (assets/data/GameData.json) is what a new player starts
// with; the save file overwrites it. Times are Unix seconds.

#include "core/RecordEnums.h"

#include <cstdint>
#include <string>
#include <vector>

// A booster owned but not yet used.
struct BagItemData {
  std::string description;
  BagItemType type = BagItemType::Chip;
  int multiple = 0;           // income multiple
  std::int64_t duration = 0;  // seconds the booster lasts once used
  int num = 0;                // how many are owned
  int picIndex = 0;           // icon index in the shop icon list

  bool operator==(const BagItemData&) const = default;
};

// A booster in effect.
struct DoubledData {
  int multiple = 0;
  std::int64_t expireDate = 0;
  bool isAds = false;  // granted by a rewarded video

  bool operator==(const DoubledData&) const = default;
};

struct SignInDetailsData {
  std::string dayMessage;  // authoring note only
  SignInRewardType type = SignInRewardType::Gold;
  int num = 0;
  bool isReceived = false;

  bool operator==(const SignInDetailsData&) const = default;
};

struct SignInData {
  int index = 0;                        // current day of the seven-day cycle, 0 to 6
  std::int64_t signInTime = 0;          // last claim
  std::vector<SignInDetailsData> data;  // one per day; design data carried in the save

  bool operator==(const SignInData&) const = default;
};

struct GameData {
  std::vector<BagItemData> bagData;
  std::vector<DoubledData> doubledData;
  SignInData signInData;
  std::int64_t buffTime = 0;  // speed buff end; 0 or a past time means no buff

  bool operator==(const GameData&) const = default;
};
