// The float formulas round after every operation. This program's copy of the formulas is built
// for a processor with fused multiply-add (see tests/CMakeLists.txt), where a compiler allowed to
// contract `a * b + c` into one instruction gives other speeds and intervals than a processor
// without it: cow speed differs at dozens of levels in 1 to 1000, the bottle interval at hundreds
// of factory levels. The build forbids contraction, so every value matches the one computed here
// with each intermediate result stored, and so rounded, on its own.

#include "core/Config.h"
#include "core/ValueUtils.h"

#include <gtest/gtest.h>

namespace {

// A store through volatile forces the rounding to float that a fused instruction would skip.
float Rounded(float value) {
  volatile float stored = value;
  return stored;
}

bool ProcessorFuses() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

TEST(FusedArithmeticTest, CowSpeedAndMilkingTimeRoundEveryOperation) {
  if (!ProcessorFuses()) GTEST_SKIP() << "this processor has no fused multiply-add to tempt the compiler";
  int differing = 0;
  for (int level = 1; level <= 1000; ++level) {
    const float speed = Rounded(Rounded(static_cast<float>(level) * 0.03f) + 1.0f);
    const float time = Rounded(Config::NormalTimeCreateMilk / speed);
    if (ValueUtils::GetCowSpeedForLevel(level) != speed || ValueUtils::GetCowMilkingTime(level, ValueUtils::SpeedBuff::Off) != time)
      ++differing;
  }
  EXPECT_EQ(differing, 0) << "levels whose speed or milking time was computed with a fused operation";
}

TEST(FusedArithmeticTest, BottleIntervalRoundsEveryOperation) {
  if (!ProcessorFuses()) GTEST_SKIP() << "this processor has no fused multiply-add to tempt the compiler";
  int differing = 0;
  for (int level = 1; level <= 100000; ++level) {
    const float speed = Rounded(Rounded(static_cast<float>(level - 1) * 0.01f) + 1.0f);
    if (Rounded(Config::CreateBottleNormalTime / ValueUtils::GetFactorySpeed(level)) !=
        Rounded(Config::CreateBottleNormalTime / speed))
      ++differing;
  }
  EXPECT_EQ(differing, 0) << "factory levels whose bottle interval was computed with a fused operation";
}

}  // namespace
