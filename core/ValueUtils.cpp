/*
 * Turns levels, stages and stars into speeds, capacities and prices. The formulas build on one
 * another: yield and cycle time combine into milk per second, bottle value derives from the
 * factory price, and experience from the gold reward. The ad counters live in the preferences
 * store, while task reports pass through a single replaceable sink held here.
 */
#include "core/ValueUtils.h"

#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/Saturating.h"
#include "core/Tally.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ValueUtils {
namespace {

int AtLeastOne(int level) {
  return std::max(level, 1);
}

// Running sums of `a`, offset by the level-1 price 120 = 12 × 10: the factory price at level
// 10q + r + 1 is FactoryPriceDigits[r] × 10^(q + 1).
constexpr std::array<int, 10> FactoryPriceDigits = [] {
  // The sums run 12, 15, 18, 24, 35, 46, 58, 71, 85, 100 and would reach 120 next, ten times the
  // first. That is why each block of ten levels can reuse the table one power of ten higher; the
  // steps in `a` must keep summing to 108.
  std::array<int, 10> digits{};
  int sum = 12;
  for (std::size_t r = 0; r < digits.size(); ++r) {
    digits[r] = sum;
    sum += a[r];
  }
  return digits;
}();

TaskCountSink& Sink() {
  static TaskCountSink sink;
  return sink;
}

}  // namespace

SpeedBuff SpeedBuffAt(std::int64_t buffTime) {
  return buffTime > BaseUtils::GetTimeStamp(true) ? SpeedBuff::On : SpeedBuff::Off;
}

// --- Cow species -----------------------------------------------------------------------------

float GetCowSpeedForLevel(int level) {
  float bonus = static_cast<float>(AtLeastOne(level)) * 0.03f;
  return bonus + 1.0f;
}

float GetCowMilkingTime(int level, SpeedBuff buff) {
  float time = Config::NormalTimeCreateMilk / GetCowSpeedForLevel(level);
  return buff == SpeedBuff::On ? time / 2.0f : time;
}

float GetCowMilkingTime(int level, std::int64_t buffTime) {
  return GetCowMilkingTime(level, SpeedBuffAt(buffTime));
}

BigInt GetNormalProductionCapacityForStage(int stage) {
  return BigInt(2) * BigInt::Pow10(stage);
}

BigInt GetProductionCapacityIncreaseForStage(int stage) {
  return BigInt(3) * BigInt::Pow10(stage - 1);
}

BigInt GetProductionCapacity(int stage, int level, int stars) {
  BigInt perCycle = GetNormalProductionCapacityForStage(stage);
  perCycle += GetProductionCapacityIncreaseForStage(stage) * AtLeastOne(level);
  return perCycle * BigInt::Pow2(std::max(stars, 0));
}

BigInt GetCowProductionCapacityPerSecond(int stage, int level, int stars, SpeedBuff buff) {
  level = AtLeastOne(level);
  // One cow at first and one more per CreateCowLevelNum levels, capped at CowNum. With a step of
  // 10 and a cap of 5, for example, level 39 gives 3 + 1 = 4 cows and level 40 onward gives 5.
  int cows = level / Config::CreateCowLevelNum < Config::CowNum - 1 ? level / Config::CreateCowLevelNum + 1
                                                                    : Config::CowNum;
  // Scaling by 1000 before the integer division cancels the milliseconds and keeps precision. One
  // unbuffed cow at stage 1, level 1, without stars yields 23 per cycle, so 23000 / 4854 = 4 per
  // second.
  BigInt thousandths = GetProductionCapacity(stage, level, stars) * (cows * 1000);
  float milliseconds = GetCowMilkingTime(level, buff) * 1000.0f;
  BigInt cycle = BigInt::FromFloat(milliseconds);
  if (cycle < 1) cycle = 1;
  return thousandths / cycle;
}

BigInt GetCowProductionCapacityPerSecond(int stage, int level, int stars, std::int64_t buffTime) {
  return GetCowProductionCapacityPerSecond(stage, level, stars, SpeedBuffAt(buffTime));
}

BigInt GetCowUpgradeMoneyForStageAndLevel(int stage, int level) {
  return BigInt(static_cast<std::int64_t>(stage) * 4) * BigInt::Pow10(stage) * AtLeastOne(level);
}

BigInt GetUnlockCowMoney(int stage) {
  return BigInt(static_cast<std::int64_t>(stage) * 2) * BigInt::Pow10(stage + 1);
}

// --- Factory ---------------------------------------------------------------------------------

BigInt GetUpgradeFactoryNeedMoney(int factoryLevel) {
  int steps = AtLeastOne(factoryLevel) - 1;
  // Level 10 has steps = 9 and costs 100 × 10 = 1000; level 11 has steps = 10 and costs 12 × 100 =
  // 1200.
  return BigInt(FactoryPriceDigits[static_cast<std::size_t>(steps % 10)]) * BigInt::Pow10(steps / 10 + 1);
}

BigInt GetFactoryCapacityForLevel(int factoryLevel) {
  return GetUpgradeFactoryNeedMoney(factoryLevel) / 25;
}

float GetFactorySpeed(int factoryLevel) {
  float bonus = static_cast<float>(AtLeastOne(factoryLevel) - 1) * 0.01f;
  return bonus + 1.0f;
}

// --- Player level ----------------------------------------------------------------------------

BigInt GetAdd(int chuShu, int yuShu) {
  std::int64_t block = chuShu;
  if (yuShu <= 3)
    return BigInt(10 * block + 6 + 4 * static_cast<std::int64_t>(yuShu)) * BigInt::Pow10(chuShu + 2);
  // The fifth increment crosses into the next block and equals (5 × block + 7) × 10^(block + 3),
  // split here by parity. Block 0 gives 7000, the rise from 5000 at level 5 to 12000 at level 6.
  std::int64_t lastDigit = chuShu % 2 != 0 ? 2 : 7;
  return BigInt(10 * ((block + 1) / 2) + lastDigit) * BigInt::Pow10(chuShu + 3);
}

BigInt GetLevelUpgradeRewardGoldNum(int level) {
  std::int64_t increments = AtLeastOne(level) - 1;
  std::int64_t block = increments / 5;
  std::int64_t inBlock = increments % 5;
  // The last term sums the growth of 4 per increment. Level 3 has inBlock = 2, so 2 + 12 + 4 = 18
  // and the reward is 1800 = 200 + 600 + 1000.
  std::int64_t digits = (10 * block + 2) + inBlock * (10 * block + 6) + 2 * inBlock * (inBlock - 1);
  return BigInt(digits) * BigInt::Pow10(static_cast<int>(block) + 2);
}

BigInt GetLevelUpgradeNeedExperience(int level) {
  // Level 1 needs its own case: the reward function reads level 0 as 1, which would give 14 × 200
  // = 2800, the figure for level 2.
  if (level <= 1) return BigInt(200);
  return GetLevelUpgradeRewardGoldNum(level - 1) * 14;
}

// --- Interstitial counters -------------------------------------------------------------------

bool IsNeedLookAds() {
  if (PlayerPrefsUtils::GetInt(Key::UpgradeNum, 0) >= Config::HowNumLookAds) return true;
  std::int64_t sinceLastAd = BaseUtils::GetTimeStamp(true) - PlayerPrefsUtils::GetInt(Key::LookAdsTime, 0);
  return static_cast<float>(sinceLastAd) >= Config::AdsTime;
}

void AddUpgradeNum() {
  // A garbled count at the int limit stays there rather than wrapping to "no ad due".
  PlayerPrefsUtils::SetInt(Key::UpgradeNum, Saturating::Add(PlayerPrefsUtils::GetInt(Key::UpgradeNum, 0), 1));
}

void ClearUpgradeNum() {
  PlayerPrefsUtils::SetInt(Key::UpgradeNum, 0);
  PlayerPrefsUtils::SetInt(Key::LookAdsTime, static_cast<std::int32_t>(BaseUtils::GetTimeStamp(true)));
}

// --- Task progress ---------------------------------------------------------------------------

void AddTaskCount(TaskType type, int num, std::string_view money) {
  Tally::Report(type, num, money);
  // Calling an empty std::function throws, so the sink is tested first.
  if (Sink()) Sink()(type, num, money);
}

void SetTaskCountSink(TaskCountSink sink) {
  Sink() = std::move(sink);
}

}  // namespace ValueUtils
