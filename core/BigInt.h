#pragma once
// Arbitrary-precision signed integer: every amount that grows without bound (milk, gold,
// experience, prices, capacities, rewards). A value type over GMP. The GMP object lives inside
// this one (no heap indirection of its own, so copies and temporaries stay cheap) and GMP's
// headers stay out of this header.
//
// Division and remainder truncate toward zero. Division by zero is a fault of the caller; it is
// logged once and gives 0 rather than ending the game. Amounts are persisted as decimal text:
// Parse never throws, so a garbled stored value costs that value only.

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

class BigInt {
 public:
  BigInt() noexcept;
  // Implicit, so amounts mix with plain integers (`gold >= 0`, `price * 3`).
  template <std::integral T>
  BigInt(T value) : BigInt() {
    if constexpr (std::is_signed_v<T>) {
      SetSigned(static_cast<std::int64_t>(value));
    } else {
      SetUnsigned(static_cast<std::uint64_t>(value));
    }
  }
  BigInt(const BigInt& other);
  BigInt(BigInt&& other) noexcept;
  BigInt& operator=(const BigInt& other);
  BigInt& operator=(BigInt&& other) noexcept;
  // Sets the value in place, keeping the storage (a kept amount reset to 0 does not reallocate
  // when it grows again).
  template <std::integral T>
  BigInt& operator=(T value) {
    if constexpr (std::is_signed_v<T>) {
      SetSigned(static_cast<std::int64_t>(value));
    } else {
      SetUnsigned(static_cast<std::uint64_t>(value));
    }
    return *this;
  }
  ~BigInt();

  // Decimal text: optional surrounding white space, an optional sign, one or more ASCII digits.
  static std::optional<BigInt> TryParse(std::string_view text);
  // As TryParse; anything else is logged and reads as 0.
  static BigInt Parse(std::string_view text);
  // Drops the fraction. NaN and infinities are logged and give 0.
  static BigInt FromDouble(double value);
  static BigInt FromFloat(float value);
  // Exponents above this are logged and computed as this (10^MaxExponent has a million digits).
  static constexpr int MaxExponent = 1 << 20;
  // 10^exponent and 2^exponent; a negative exponent gives 0 (the truncated fraction).
  static BigInt Pow10(int exponent);
  static BigInt Pow2(int exponent);

  std::string ToString() const;
  // The same text written over `out`, reusing its capacity: no allocation once `out` has held a
  // text as long.
  void WriteDecimal(std::string& out) const;
  // Nearest representable value (ties to even); beyond the range, an infinity of the same sign.
  double ToDouble() const;
  float ToFloat() const;
  // -1, 0 or 1.
  int Sign() const;
  // Digits of the magnitude in base 2 (0 for zero).
  std::size_t BitLength() const;

  BigInt operator-() const;
  BigInt& operator+=(const BigInt& other);
  BigInt& operator-=(const BigInt& other);
  BigInt& operator*=(const BigInt& other);
  // By a plain integer in place, with no temporary amount.
  template <std::integral T>
  BigInt& operator*=(T factor) {
    return MultiplyBy(static_cast<std::int64_t>(factor));
  }
  BigInt& operator/=(const BigInt& other);
  BigInt& operator%=(const BigInt& other);

  friend BigInt operator+(const BigInt& a, const BigInt& b);
  friend BigInt operator-(const BigInt& a, const BigInt& b);
  friend BigInt operator*(const BigInt& a, const BigInt& b);
  friend BigInt operator/(const BigInt& a, const BigInt& b);
  // Takes the sign of the dividend, so a == (a / b) * b + a % b.
  friend BigInt operator%(const BigInt& a, const BigInt& b);

  friend bool operator==(const BigInt& a, const BigInt& b);
  friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b);

 private:
  void SetSigned(std::int64_t value);
  void SetUnsigned(std::uint64_t value);
  BigInt& MultiplyBy(std::int64_t factor);

  // Raw storage of one GMP integer; BigInt.cpp checks that size and alignment match.
  alignas(void*) unsigned char storage_[2 * sizeof(int) + sizeof(void*)];

  friend struct BigIntAccess;
};

// Writes the decimal text (for logs and test failure messages).
std::ostream& operator<<(std::ostream& out, const BigInt& value);
