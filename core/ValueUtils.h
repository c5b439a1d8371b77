#pragma once
// The economy formulas: speeds, capacities and prices of cow species, the factory and the
// player level, plus the interstitial-ad counters kept in the preferences store.
//
// Sections: cow species, factory, player level, interstitial counters.
//
// Speeds and times are single-precision floats computed exactly as written (no fused
// multiply-add), so every platform shows the same figures. Integer division truncates toward
// zero. Stages, levels and factory levels start at 1; a smaller level is read as 1 and a stage
// below 1 makes the negative powers of ten 0.

#include "core/BigInt.h"

#include <array>
#include <cstdint>

namespace ValueUtils {

// Step table of the factory upgrade price.
inline constexpr std::array<int, 10> a = {3, 3, 6, 11, 11, 12, 13, 14, 15, 20};

// Whether the speed buff that ends at `buffTime` (Unix seconds) runs now.
enum class SpeedBuff { Off, On };
// On while `buffTime` is later than the current Unix second (reads the wall clock).
SpeedBuff SpeedBuffAt(std::int64_t buffTime);

// --- Cow species -----------------------------------------------------------------------------

// level × 0.03 + 1.
float GetCowSpeedForLevel(int level);
// Seconds per milking cycle: 5 / speed, halved while the buff runs.
float GetCowMilkingTime(int level, SpeedBuff buff);
// As above with the buff read from its end time (GameData.buffTime) and the wall clock.
float GetCowMilkingTime(int level, std::int64_t buffTime);
// 2 × 10^stage.
BigInt GetNormalProductionCapacityForStage(int stage);
// 3 × 10^(stage − 1).
BigInt GetProductionCapacityIncreaseForStage(int stage);
// Milk of one cow per milking cycle: (2 × 10^stage + 3 × 10^(stage − 1) × level) × 2^stars.
BigInt GetProductionCapacity(int stage, int level, int stars);
// Milk per second of the whole row (up to 10 cows), from the millisecond-truncated cycle time.
BigInt GetCowProductionCapacityPerSecond(int stage, int level, int stars, SpeedBuff buff);
BigInt GetCowProductionCapacityPerSecond(int stage, int level, int stars, std::int64_t buffTime);
// Gold price to raise a species from `level`: 4 × stage × 10^stage × level.
BigInt GetCowUpgradeMoneyForStageAndLevel(int stage, int level);
// Gold price to unlock a species: 2 × stage × 10^(stage + 1).
BigInt GetUnlockCowMoney(int stage);

// --- Factory ---------------------------------------------------------------------------------

// 120 at level 1; each level adds the next step of `a`, the steps growing tenfold every ten
// levels. Constant time (one power of ten), whatever the level.
BigInt GetUpgradeFactoryNeedMoney(int factoryLevel);
// Gold value of one bottle: the upgrade price / 25.
BigInt GetFactoryCapacityForLevel(int factoryLevel);
// (factoryLevel − 1) × 0.01 + 1; seconds between bottles are CreateBottleNormalTime / speed.
float GetFactorySpeed(int factoryLevel);

// --- Player level ----------------------------------------------------------------------------

// The reward increment between two levels; chuShu counts blocks of five levels, yuShu the
// position in the block (0 to 4).
BigInt GetAdd(int chuShu, int yuShu);
// Gold given for leaving `level`: 200 at level 1, then the running sum of GetAdd. Constant time.
BigInt GetLevelUpgradeRewardGoldNum(int level);
// Experience needed to leave `level`: 200 at level 1, else 14 × the reward of the level below.
BigInt GetLevelUpgradeNeedExperience(int level);

// --- Interstitial counters (preferences "UpgradeNum" and "LookAdsTime") ----------------------

// True after Config::HowNumLookAds upgrades without an interstitial, or once Config::AdsTime
// has passed since "LookAdsTime".
bool IsNeedLookAds();
// Counts one upgrade done without an interstitial.
void AddUpgradeNum();
// An interstitial closed: the count restarts and "LookAdsTime" becomes now.
void ClearUpgradeNum();

}  // namespace ValueUtils
