#pragma once
// Treasure hunt progress (kept under the preference "treasureHunt") and one chest reward.

#include "core/RecordEnums.h"

#include <cstdint>

struct TreasureHuntData {
  std::int64_t startTreasureHuntTime = 0;  // Unix second the hunt started
  std::int64_t treasureHuntingTime = 0;    // seconds of hunt progress
  int stage = 0;                           // index of the chest being travelled to
  bool isReceivedBox = false;              // the last chest was taken

  bool operator==(const TreasureHuntData&) const = default;
};

// In memory only, never stored.
struct TreasureHuntRewardData {
  SignInRewardType type = SignInRewardType::Gold;
  int num = 0;

  bool operator==(const TreasureHuntRewardData&) const = default;
};
