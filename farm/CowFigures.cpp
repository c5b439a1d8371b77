/*
 * Answers what a species yields, costs and how long it takes to milk from two layers of kept
 * results. Each query collects its inputs from the species data and goes to ValueUtils only when
 * they differ from the inputs kept for that species. MilkingTime puts a second layer in front, an
 * answer that holds for one frame and is tested before the species data is read. A change to the
 * data therefore shows in that same frame only if RosterChanged has been called.
 */
#include "farm/CowFigures.h"

#include "platform/core/Services.h"
#include "platform/time/GameTime.h"

#include <algorithm>

// A negative species uses entry 0, and the list grows to fit the highest species asked for.
CowFigures::Kept& CowFigures::Of(int species) {
  const auto index = static_cast<std::size_t>(std::max(species, 0));
  if (index >= species_.size()) species_.resize(index + 1);
  return species_[index];
}

const BigInt& CowFigures::Yield(int species, const CowData& data) {
  YieldInputs inputs{data.stage, data.level, data.stars};
  const auto& skills = data.cowGeneticResearch.skills;
  // With fewer than two skills the inputs stay unskilled and the factor stays 1000, which leaves
  // the yield unchanged.
  if (skills.size() >= 2) inputs = {data.stage, data.level, data.stars, true, skills[1].level, skills[1].increase};
  return Of(species).yield.For(inputs, [&](BigInt& yield) {
    // The milk-value skill multiplies the yield; its factor is taken in thousandths, in float as
    // the designers' tables were computed.
    float factor = 1000.0f;
    // An increase of 0.25 at level 2 gives a bonus of 0.5 and a factor of 1500: a base of 200
    // becomes 300000, then 300. Multiplying before dividing keeps the factor's fraction.
    if (inputs.skilled) {
      const float bonus = inputs.skillIncrease * float(inputs.skillLevel);
      const float multiple = bonus + 1.0f;
      factor = multiple * 1000.0f;
    }
    yield = ValueUtils::GetProductionCapacity(data.stage, data.level, data.stars);
    yield *= BigInt::FromFloat(factor);
    yield /= 1000;
  });
}

const BigInt& CowFigures::UpgradePrice(int species, const CowData& data) {
  return Of(species).upgradePrice.For({data.stage, data.level}, [&](BigInt& price) {
    price = ValueUtils::GetCowUpgradeMoneyForStageAndLevel(data.stage, data.level);
  });
}

const BigInt& CowFigures::UnlockPrice(int species, const CowData& data) {
  return Of(species).unlockPrice.For(data.stage,
                                     [&](BigInt& price) { price = ValueUtils::GetUnlockCowMoney(data.stage); });
}

float CowFigures::MilkingTime(int species, const CowData& data, std::int64_t buffTime) {
  const auto index = static_cast<std::size_t>(std::max(species, 0));
  if (index >= milkingThisFrame_.size()) milkingThisFrame_.resize(index + 1);
  FrameMilkingTime& answered = milkingThisFrame_[index];
  const long long frame = platform::Time().FrameCount();
  if (answered.frame == frame && answered.rosterChanges == rosterChanges_ && answered.buffTime == buffTime)
    return answered.seconds;
  MilkingInputs inputs{data.level, SpeedBuff(buffTime)};
  const auto& skills = data.cowGeneticResearch.skills;
  if (!skills.empty()) {
    // Negative levels and increases count as zero, so the divisor below is at least 1. An increase
    // of 0.25 at level 4 gives a speed of 2 and halves the time.
    inputs.skillLevel = std::max(skills[0].level, 0);
    inputs.skillIncrease = std::max(skills[0].increase, 0.0f);
  }
  const float seconds = Of(species).milkingTime.For(inputs, [&](float& time) {
    // The milking-speed skill raises the speed as the species' level does: a bonus of +10 %
    // milks 1.1 times as often.
    const float speed = inputs.skillIncrease * float(inputs.skillLevel) + 1.0f;
    time = ValueUtils::GetCowMilkingTime(inputs.level, inputs.buff) / speed;
  });
  answered = {frame, rosterChanges_, buffTime, seconds};
  return seconds;
}

ValueUtils::SpeedBuff CowFigures::SpeedBuff(std::int64_t buffTime) {
  const long long frame = platform::Time().FrameCount();
  // The kept frame starts at -1, so the first ask reads the clock.
  if (frame != buffFrame_ || buffTime != buffTime_) {
    buff_ = ValueUtils::SpeedBuffAt(buffTime);
    buffFrame_ = frame;
    buffTime_ = buffTime;
  }
  return buff_;
}
