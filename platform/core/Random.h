#pragma once
// The engine's one seedable random generator.

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  // Integer in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
  }
  // Float in [min, max]; either order of bounds.
  float Range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (max == min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace platform
