#pragma once
// Integer arithmetic that stops at the ends of its type instead of overflowing. Stored times,
// spans and counts are added and multiplied with these, so a damaged value far out in its range
// (an expiry near the 64-bit limit, a count at the int maximum) stays at the end it ran into
// rather than wrapping to the other one, and the sum is defined behaviour.

#include <limits>
#include <type_traits>

namespace Saturating {

template <typename T>
constexpr T Add(T a, T b) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <typename T>
constexpr T Sub(T a, T b) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <typename T>
constexpr T Mul(T a, T b) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace Saturating
