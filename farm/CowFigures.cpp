#include "farm/CowFigures.h"

#include "platform/core/Services.h"
#include "platform/time/GameTime.h"

#include <algorithm>

CowFigures::Kept& CowFigures::Of(int species) {
  const auto index = static_cast<std::size_t>(std::max(species, 0));
  if (index >= species_.size()) species_.resize(index + 1);
  return species_[index];
}

const BigInt& CowFigures::Yield(int species, const CowData& data) {
  Kept& figures = Of(species);
  YieldInputs inputs{data.stage, data.level, data.stars};
  const auto& skills = data.cowGeneticResearch.skills;
  if (skills.size() >= 2) inputs = {data.stage, data.level, data.stars, true, skills[1].level, skills[1].increase};
  if (figures.hasYield && figures.yieldOf == inputs) return figures.yield;
  // The milk-value skill multiplies the yield; its factor is taken in thousandths, in float as
  // the designers' tables were computed.
  float factor = 1000.0f;
  if (inputs.skilled) {
    const float bonus = inputs.skillIncrease * float(inputs.skillLevel);
    const float multiple = bonus + 1.0f;
    factor = multiple * 1000.0f;
  }
  figures.yield = ValueUtils::GetProductionCapacity(data.stage, data.level, data.stars);
  figures.yield *= BigInt::FromFloat(factor);
  figures.yield /= 1000;
  figures.yieldOf = inputs;
  figures.hasYield = true;
  return figures.yield;
}

const BigInt& CowFigures::UpgradePrice(int species, const CowData& data) {
  Kept& figures = Of(species);
  if (!figures.hasUpgradePrice || figures.upgradeStage != data.stage || figures.upgradeLevel != data.level) {
    figures.upgradePrice = ValueUtils::GetCowUpgradeMoneyForStageAndLevel(data.stage, data.level);
    figures.upgradeStage = data.stage;
    figures.upgradeLevel = data.level;
    figures.hasUpgradePrice = true;
  }
  return figures.upgradePrice;
}

const BigInt& CowFigures::UnlockPrice(int species, const CowData& data) {
  Kept& figures = Of(species);
  if (!figures.hasUnlockPrice || figures.unlockStage != data.stage) {
    figures.unlockPrice = ValueUtils::GetUnlockCowMoney(data.stage);
    figures.unlockStage = data.stage;
    figures.hasUnlockPrice = true;
  }
  return figures.unlockPrice;
}

float CowFigures::MilkingTime(int species, int level, std::int64_t buffTime) {
  const ValueUtils::SpeedBuff buff = SpeedBuff(buffTime);
  Kept& figures = Of(species);
  if (!figures.hasMilkingTime || figures.timeLevel != level || figures.timeBuff != buff) {
    figures.milkingTime = ValueUtils::GetCowMilkingTime(level, buff);
    figures.timeLevel = level;
    figures.timeBuff = buff;
    figures.hasMilkingTime = true;
  }
  return figures.milkingTime;
}

ValueUtils::SpeedBuff CowFigures::SpeedBuff(std::int64_t buffTime) {
  const long long frame = platform::Time().FrameCount();
  if (frame != buffFrame_ || buffTime != buffTime_) {
    buff_ = ValueUtils::SpeedBuffAt(buffTime);
    buffFrame_ = frame;
    buffTime_ = buffTime;
  }
  return buff_;
}
