#pragma once
// The economy formulas: speeds, capacities and prices of cow species, the factory and the
// player level; the interstitial-ad counters kept in the preferences store; the task-progress
// hook every countable event reports to.
//
// Sections: cow species, factory, player level, interstitial counters, task progress.
//
// Speeds and times are single-precision floats computed one operation per statement, so no
// compiler fuses a multiply-add and every platform shows the same figures. Integer division
// truncates toward zero. Levels, factory levels and player levels start at 1 and stars at 0; a
// smaller argument is read as that least value. A stage below 1 makes the negative powers of
// ten 0 (stage 0 has no increase per level).
//
// Both price ladders (factory upgrade, level-up reward) are closed forms of their step sums:
// one power of ten and a few small products, whatever the level. The tests check them against
// the step-by-step definition over many levels.

#include "core/BigInt.h"
#include "core/RecordEnums.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace ValueUtils {

// Step table of the factory upgrade price: level 2 to 11 add these × 10, the next ten levels
// these × 100, and so on.
inline constexpr std::array<int, 10> a = {3, 3, 6, 11, 11, 12, 13, 14, 15, 20};

// Whether the speed buff runs; it halves the milking time.
enum class SpeedBuff { Off, On };
// On while `buffTime` (Unix seconds, GameData::buffTime) is later than the current Unix second
// of the wall clock.
SpeedBuff SpeedBuffAt(std::int64_t buffTime);

// --- Cow species -----------------------------------------------------------------------------

// level × 0.03 + 1.
float GetCowSpeedForLevel(int level);
// Seconds per milking cycle: 5 / speed, halved while the buff runs.
float GetCowMilkingTime(int level, SpeedBuff buff);
// As above with the buff read from its end time (GameData::buffTime) and the wall clock.
float GetCowMilkingTime(int level, std::int64_t buffTime);
// 2 × 10^stage.
BigInt GetNormalProductionCapacityForStage(int stage);
// 3 × 10^(stage − 1).
BigInt GetProductionCapacityIncreaseForStage(int stage);
// Milk of one cow per milking cycle: (2 × 10^stage + 3 × 10^(stage − 1) × level) × 2^stars.
BigInt GetProductionCapacity(int stage, int level, int stars);
// Milk per second of the whole row (up to CowNum cows): the yield of all cows in thousandths
// over the cycle time in whole milliseconds. A cycle shorter than one millisecond (levels far
// beyond the design) counts as one, so the figure never divides by zero.
BigInt GetCowProductionCapacityPerSecond(int stage, int level, int stars, SpeedBuff buff);
BigInt GetCowProductionCapacityPerSecond(int stage, int level, int stars, std::int64_t buffTime);
// Gold price to raise a species from `level`: 4 × stage × 10^stage × level.
BigInt GetCowUpgradeMoneyForStageAndLevel(int stage, int level);
// Gold price to unlock a species: 2 × stage × 10^(stage + 1).
BigInt GetUnlockCowMoney(int stage);

// --- Factory ---------------------------------------------------------------------------------

// 120 at level 1, then each level adds the next step of `a`, the steps growing tenfold every ten
// levels. Equals (12 + a[0] + … + a[r − 1]) × 10^(q + 1) with q, r = (level − 1) / 10, % 10.
BigInt GetUpgradeFactoryNeedMoney(int factoryLevel);
// Gold value of one bottle: the upgrade price / 25.
BigInt GetFactoryCapacityForLevel(int factoryLevel);
// (factoryLevel − 1) × 0.01 + 1; seconds between bottles are CreateBottleNormalTime / speed.
float GetFactorySpeed(int factoryLevel);

// --- Player level ----------------------------------------------------------------------------

// The reward increment between two levels; chuShu counts blocks of five levels, yuShu the
// position in the block (0 to 4): (10 chuShu + 6 + 4 yuShu) × 10^(chuShu + 2) for yuShu ≤ 3,
// else (10 ((chuShu + 1) / 2) + (chuShu odd ? 2 : 7)) × 10^(chuShu + 3).
BigInt GetAdd(int chuShu, int yuShu);
// Gold given for leaving `level`: 200 at level 1, then the running sum of GetAdd. With
// c, y = (level − 1) / 5, % 5 it equals ((10c + 2) + y (10c + 6) + 2y (y − 1)) × 10^(c + 2),
// because each whole block of five increments sums to (90c + 118) × 10^(c + 2).
BigInt GetLevelUpgradeRewardGoldNum(int level);
// Experience needed to leave `level`: 200 at level 1, else 14 × the reward of the level below.
BigInt GetLevelUpgradeNeedExperience(int level);

// --- Interstitial counters (preferences "UpgradeNum" and "LookAdsTime") ----------------------

// True after Config::HowNumLookAds upgrades without an interstitial, or once Config::AdsTime
// seconds of wall-clock time have passed since "LookAdsTime".
bool IsNeedLookAds();
// Counts one upgrade done without an interstitial.
void AddUpgradeNum();
// An interstitial closed: the count restarts and "LookAdsTime" becomes now (low 32 bits of the
// Unix second, as the store keeps ints).
void ClearUpgradeNum();

// --- Task progress ---------------------------------------------------------------------------

// Receives every report of AddTaskCount: the event type, the reported value (levels and stages)
// and the gold amount as decimal text ("0" unless the event earned gold).
using TaskCountSink = std::function<void(TaskType type, int num, std::string_view money)>;

// The one hook for countable events; callers report once per event, after it took effect. The
// running tally (core/Tally) counts the report first; then it goes to the installed sink, and
// to none while none is installed (a scene without a task list, and tests of other features).
void AddTaskCount(TaskType type, int num, std::string_view money);
// Installs the receiver of AddTaskCount (the task list of the running scene installs itself
// when it starts and passes an empty function when it goes away). Main thread only.
void SetTaskCountSink(TaskCountSink sink);

}  // namespace ValueUtils
