#pragma once
// The figures of each cow species that change only on an upgrade, a star, a skill or the speed
// buff: its milk per cycle and milking time, its upgrade and unlock prices, and whether the buff
// runs this frame.
// A full field asks for them hundreds of times a frame (every yield, every gold change), so each
// is kept with the inputs it was computed from and recomputed only when an input differs at the
// next ask: no change can leave a stale figure, and no caller has to announce one.
//
// Returned references stay valid until the next ask for the same species. Main thread only.

#include "core/BigInt.h"
#include "core/CowData.h"
#include "core/ValueUtils.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class CowFigures {
 public:
  // Milk of one cow of species `species` (described by `data`) per milking cycle, the
  // milk-value skill included.
  const BigInt& Yield(int species, const CowData& data);
  // Gold price to raise `data` from its level.
  const BigInt& UpgradePrice(int species, const CowData& data);
  // Gold price to unlock `data`.
  const BigInt& UnlockPrice(int species, const CowData& data);
  // Seconds per milking cycle of species `species` (described by `data`) with the speed buff
  // ending at `buffTime`, the milking-speed skill included. Every working cow asks every frame,
  // so the answer is kept for the rest of the frame unless the roster changes (RosterChanged)
  // or the buff's end does: the cows of a species then read one figure in one place instead of
  // each going through the roster.
  float MilkingTime(int species, const CowData& data, std::int64_t buffTime);
  // Told by the roster's owner whenever it changed or replaced a species.
  void RosterChanged() { ++rosterChanges_; }
  // Whether the speed buff ending at `buffTime` runs: the wall clock is read once per frame (and
  // again when the end time changes), not once per cow.
  ValueUtils::SpeedBuff SpeedBuff(std::int64_t buffTime);

 private:
  // A value with the inputs it was computed from; computed again when asked with other inputs.
  template <typename Inputs, typename Value>
  struct KeptValue {
    std::optional<Inputs> of;
    Value value{};

    template <typename Compute>
    const Value& For(const Inputs& inputs, Compute compute) {
      if (of != inputs) {
        compute(value);
        of = inputs;
      }
      return value;
    }
  };
  struct YieldInputs {
    int stage = 0;
    int level = 0;
    int stars = 0;
    bool skilled = false;
    int skillLevel = 0;
    float skillIncrease = 0;

    bool operator==(const YieldInputs&) const = default;
  };
  struct MilkingInputs {
    int level = 0;
    ValueUtils::SpeedBuff buff = ValueUtils::SpeedBuff::Off;
    int skillLevel = 0;
    float skillIncrease = 0;

    bool operator==(const MilkingInputs&) const = default;
  };
  struct Kept {
    KeptValue<YieldInputs, BigInt> yield;
    KeptValue<std::pair<int, int>, BigInt> upgradePrice;  // of stage and level
    KeptValue<int, BigInt> unlockPrice;                   // of stage
    KeptValue<MilkingInputs, float> milkingTime;
  };
  // A species' milking time as answered in a frame, with what makes it hold there.
  struct FrameMilkingTime {
    long long frame = -1;
    long long rosterChanges = 0;
    std::int64_t buffTime = 0;
    float seconds = 0;
  };
  Kept& Of(int species);

  std::vector<Kept> species_;
  std::vector<FrameMilkingTime> milkingThisFrame_;
  long long rosterChanges_ = 0;
  long long buffFrame_ = -1;
  std::int64_t buffTime_ = 0;
  ValueUtils::SpeedBuff buff_ = ValueUtils::SpeedBuff::Off;
};
