/*
 * Carries out big-integer arithmetic by keeping a GMP mpz_class inside the raw bytes of each
 * BigInt. Constructors build that object in place, the destructor ends it, and the code in between
 * reaches it through Z. Compound operators let GMP write over the left operand, while binary ones
 * fill a new result. Text enters through TryParse and leaves through WriteDecimal, and floats are
 * made by RoundToFloat. Bad text, non-finite numbers and zero divisors are logged and give 0;
 * oversized exponents are logged and capped.
 */
#include "core/BigInt.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>

// The header befriends this struct, so the private bytes can be read as a GMP number here without
// the header naming a GMP type. launder is needed because the mpz_class was created by placement
// new inside an array of unsigned char.
struct BigIntAccess {
  static mpz_class& Get(BigInt& value) { return *std::launder(reinterpret_cast<mpz_class*>(value.storage_)); }
  static const mpz_class& Get(const BigInt& value) {
    return *std::launder(reinterpret_cast<const mpz_class*>(value.storage_));
  }
  static constexpr std::size_t StorageSize = sizeof(BigInt::storage_);
};

// The header cannot ask for the size of mpz_class and reserves two ints and a pointer instead, 16
// bytes where pointers take 8. If GMP's type needed more, the constructors would write past the
// array, so the build stops here.
static_assert(sizeof(mpz_class) <= BigIntAccess::StorageSize, "BigInt storage too small for mpz_class");
static_assert(alignof(mpz_class) <= alignof(void*), "BigInt storage under-aligned for mpz_class");

namespace {

mpz_class& Z(BigInt& value) {
  return BigIntAccess::Get(value);
}
const mpz_class& Z(const BigInt& value) {
  return BigIntAccess::Get(value);
}

// Long texts are shortened in the log: a garbled value may be arbitrarily long.
std::string_view LogExcerpt(std::string_view text) {
  return text.substr(0, 40);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

void LogDivisionByZero() {
  // Division and remainder share this key, so they also share one report.
  platform::LogOnce(platform::LogLevel::Error, "BigInt.DivideByZero",
                    "BigInt: division by zero; the result is 0");
}

// `count` (at most 64) bits of |z| from bit `from` up.
std::uint64_t MagnitudeBits(mpz_srcptr z, std::size_t from, int count) {
  // Gathers the bits limb by limb, lowest first. With 64-bit limbs, from 40 and count 54 take 24
  // bits from limb 0, then 30 from limb 1, placed at bit 24.
  std::uint64_t bits = 0;
  int got = 0;
  while (got < count) {
    const std::size_t at = from + static_cast<std::size_t>(got);
    const auto offset = static_cast<int>(at % GMP_NUMB_BITS);
    const std::uint64_t limb = mpz_getlimbn(z, static_cast<mp_size_t>(at / GMP_NUMB_BITS)) >> offset;
    const int take = std::min(GMP_NUMB_BITS - offset, count - got);
    // Shifting a 64-bit value by 64 is undefined, so a full limb gets its mask directly.
    const std::uint64_t mask = take >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << take) - 1;
    bits |= (limb & mask) << got;
    got += take;
  }
  return bits;
}

// Converts with round-to-nearest, ties to even, like parsing the decimal text would; mpz_get_d
// truncates instead. Beyond the range of Float the result is an infinity of the value's sign.
template <typename Float>
Float RoundToFloat(const mpz_class& value) {
  constexpr int mantissaBits = std::numeric_limits<Float>::digits;
  constexpr Float infinity = std::numeric_limits<Float>::infinity();
  // Zero leaves early because mpz_sizeinbase reports one digit for it, and the steps below expect
  // a leading 1 bit.
  if (value == 0) return 0;
  std::size_t bits = mpz_sizeinbase(value.get_mpz_t(), 2);
  // The value fits the mantissa whole, so GMP's truncating conversion loses nothing.
  if (bits <= static_cast<std::size_t>(mantissaBits)) return static_cast<Float>(value.get_d());
  // A value with exactly max_exponent bits may still be finite. If rounding carries it past the
  // range, ldexp gives the infinity.
  if (bits > static_cast<std::size_t>(std::numeric_limits<Float>::max_exponent)) {
    return value < 0 ? -infinity : infinity;
  }
  // Keep the mantissa bits plus one round bit, and fold every bit below them into one sticky
  // bit underneath; converting that exactly held 64-bit integer then rounds correctly. The bits
  // are read from the magnitude's limbs, so a conversion allocates nothing.
  std::size_t shift = bits - (mantissaBits + 1);
  std::uint64_t head = MagnitudeBits(value.get_mpz_t(), shift, mantissaBits + 1);
  // Makes room for the sticky bit. As a float, 33554435 (2^25 + 3) has shift 1 and head 16777217,
  // which becomes 33554434 and, with the sticky bit, 33554435. That rounds to 33554436; without
  // the sticky bit it would look like a tie and fall to 33554432.
  head <<= 1;
  // The lowest set bit of a negative value is that of its magnitude.
  if (mpz_scan1(value.get_mpz_t(), 0) < shift) head |= 1;
  // The exponent is one less than shift because head was doubled for the sticky bit.
  Float result = std::ldexp(static_cast<Float>(head), static_cast<int>(shift) - 1);
  return value < 0 ? -result : result;
}

}  // namespace

BigInt::BigInt() noexcept {
  // Until this runs, the storage is only bytes and Z must not be used on it. The header's integer
  // constructor delegates here first for that reason.
  new (storage_) mpz_class();
}
BigInt::BigInt(const BigInt& other) {
  new (storage_) mpz_class(Z(other));
}
BigInt::BigInt(BigInt&& other) noexcept {
  // The source still holds a live number afterwards, because its own destructor will run on it.
  new (storage_) mpz_class(std::move(Z(other)));
}
BigInt& BigInt::operator=(const BigInt& other) {
  Z(*this) = Z(other);
  return *this;
}
BigInt& BigInt::operator=(BigInt&& other) noexcept {
  // Swapping hands the old limbs to the source, which frees them when it is destroyed. It
  // allocates nothing and is harmless when both sides are the same object.
  mpz_swap(Z(*this).get_mpz_t(), Z(other).get_mpz_t());
  return *this;
}
BigInt::~BigInt() {
  // The compiler sees only a byte array, so the mpz_class must be destroyed by hand or its limbs
  // would leak.
  Z(*this).~mpz_class();
}

void BigInt::SetSigned(std::int64_t value) {
  if (value >= std::numeric_limits<long>::min() && value <= std::numeric_limits<long>::max()) {
    Z(*this) = static_cast<long>(value);
    return;
  }
  // Only where long is 32 bits: compose from the magnitude's halves.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The magnitude is formed in unsigned arithmetic, so the lowest 64-bit value, whose positive
  // counterpart does not fit the signed type, correctly gives 2^63.
  SetUnsigned(magnitude);
  if (value < 0) mpz_neg(Z(*this).get_mpz_t(), Z(*this).get_mpz_t());
}

void BigInt::SetUnsigned(std::uint64_t value) {
  if (value <= std::numeric_limits<unsigned long>::max()) {
    Z(*this) = static_cast<unsigned long>(value);
    return;
  }
  mpz_class& z = Z(*this);
  // Builds the value from its high half, a shift by 32 bits and its low half: 5000000000 is 1 *
  // 2^32 + 705032704.
  z = static_cast<unsigned long>(value >> 32);
  mpz_mul_2exp(z.get_mpz_t(), z.get_mpz_t(), 32);
  z += static_cast<unsigned long>(value & 0xffffffffu);
}

std::optional<BigInt> BigInt::TryParse(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  // Checked after the sign is taken, so a lone "-" is refused as well as blank text.
  if (begin == end) return std::nullopt;
  // The digits are checked here because mpz_set_str skips white space inside a number and would
  // read "1 2" as 12.
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  // mpz_set_str needs a terminated string, which a string_view does not promise.
  std::string digits(text.substr(begin, end - begin));
  BigInt result;
  mpz_set_str(Z(result).get_mpz_t(), digits.c_str(), 10);
  if (negative) mpz_neg(Z(result).get_mpz_t(), Z(result).get_mpz_t());
  return result;
}

BigInt BigInt::Parse(std::string_view text) {
  if (std::optional<BigInt> parsed = TryParse(text)) return std::move(*parsed);
  platform::LogError("BigInt: '{}' is not a decimal integer; reading it as 0", LogExcerpt(text));
  return BigInt();
}

BigInt BigInt::FromDouble(double value) {
  BigInt result;
  // Must come before mpz_set_d, which needs a finite argument.
  if (!std::isfinite(value)) {
    platform::LogError("BigInt: cannot hold the non-finite value {}; using 0", value);
    return result;
  }
  mpz_set_d(Z(result).get_mpz_t(), value);  // truncates toward zero
  return result;
}

BigInt BigInt::FromFloat(float value) {
  return FromDouble(static_cast<double>(value));
}

namespace {

// An exponent past the cap can only come from a damaged value; computing it would stall the
// game for minutes and take gigabytes.
int CappedExponent(int exponent, const char* base) {
  if (exponent <= BigInt::MaxExponent) return exponent;
  // The base is part of the key, so powers of 10 and of 2 are reported separately.
  platform::LogOnce(platform::LogLevel::Error, std::string("BigInt.ExponentCap.") + base,
                    fmt::format("BigInt: {}^{} is past the largest exponent {}; using that", base, exponent,
                                BigInt::MaxExponent));
  return BigInt::MaxExponent;
}

}  // namespace

BigInt BigInt::Pow10(int exponent) {
  BigInt result;
  // A negative exponent skips the power and leaves the 0 that result starts with; the cast to
  // unsigned long would otherwise turn it into a huge number.
  if (exponent >= 0) {
    mpz_ui_pow_ui(Z(result).get_mpz_t(), 10, static_cast<unsigned long>(CappedExponent(exponent, "10")));
  }
  return result;
}

BigInt BigInt::Pow2(int exponent) {
  BigInt result;
  // Setting one bit in a zero makes the power directly: exponent 10 sets bit 10, which is 1024.
  if (exponent >= 0) mpz_setbit(Z(result).get_mpz_t(), static_cast<mp_bitcnt_t>(CappedExponent(exponent, "2")));
  return result;
}

std::string BigInt::ToString() const {
  std::string text;
  WriteDecimal(text);
  return text;
}

void BigInt::WriteDecimal(std::string& out) const {
  const mpz_class& z = Z(*this);
  // sizeinbase may overshoot by one digit; the sign and terminator need two more.
  out.resize(mpz_sizeinbase(z.get_mpz_t(), 10) + 2);
  // Writes straight into the string's buffer, terminator included, and the next line cuts the
  // spare characters. For -42 the buffer is 4 long, the text takes 3 and the terminator the last.
  mpz_get_str(out.data(), 10, z.get_mpz_t());
  out.resize(std::strlen(out.c_str()));
}

double BigInt::ToDouble() const {
  return RoundToFloat<double>(Z(*this));
}
float BigInt::ToFloat() const {
  return RoundToFloat<float>(Z(*this));
}
int BigInt::Sign() const {
  return mpz_sgn(Z(*this).get_mpz_t());
}
std::size_t BigInt::BitLength() const {
  // mpz_sizeinbase gives 1 for zero, so zero is answered separately.
  return Sign() == 0 ? 0 : mpz_sizeinbase(Z(*this).get_mpz_t(), 2);
}

BigInt BigInt::operator-() const {
  BigInt result;
  mpz_neg(Z(result).get_mpz_t(), Z(*this).get_mpz_t());
  return result;
}

BigInt& BigInt::operator+=(const BigInt& other) {
  // GMP lets the target also be an operand, so adding an amount to itself works; the same holds
  // for the other compound operators.
  mpz_add(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(other).get_mpz_t());
  return *this;
}
BigInt& BigInt::operator-=(const BigInt& other) {
  mpz_sub(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(other).get_mpz_t());
  return *this;
}
BigInt& BigInt::operator*=(const BigInt& other) {
  mpz_mul(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(other).get_mpz_t());
  return *this;
}
BigInt& BigInt::MultiplyBy(std::int64_t factor) {
  // mpz_mul_si takes a long, so where long has 32 bits a larger factor goes through a temporary
  // BigInt below.
  if (factor >= std::numeric_limits<long>::min() && factor <= std::numeric_limits<long>::max()) {
    mpz_mul_si(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), static_cast<long>(factor));
    return *this;
  }
  // A BigInt argument picks the BigInt overload of the operator, not the integer template that
  // calls this method, so there is no recursion.
  return *this *= BigInt(factor);
}

BigInt& BigInt::operator/=(const BigInt& other) {
  // GMP raises a fatal error on a zero divisor, so the test must come before the call.
  if (other.Sign() == 0) {
    LogDivisionByZero();
    Z(*this) = 0;
    return *this;
  }
  // The quotient drops its fraction: -7 / 2 gives -3, not -4.
  mpz_tdiv_q(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(other).get_mpz_t());
  return *this;
}
BigInt& BigInt::operator%=(const BigInt& other) {
  if (other.Sign() == 0) {
    LogDivisionByZero();
    Z(*this) = 0;
    return *this;
  }
  // Pairs with the truncating quotient: -7 % 2 gives -1, and -3 * 2 + -1 is -7 again.
  mpz_tdiv_r(Z(*this).get_mpz_t(), Z(*this).get_mpz_t(), Z(other).get_mpz_t());
  return *this;
}

BigInt operator+(const BigInt& a, const BigInt& b) {
  BigInt result;
  mpz_add(Z(result).get_mpz_t(), Z(a).get_mpz_t(), Z(b).get_mpz_t());
  return result;
}
BigInt operator-(const BigInt& a, const BigInt& b) {
  BigInt result;
  mpz_sub(Z(result).get_mpz_t(), Z(a).get_mpz_t(), Z(b).get_mpz_t());
  return result;
}
BigInt operator*(const BigInt& a, const BigInt& b) {
  BigInt result;
  mpz_mul(Z(result).get_mpz_t(), Z(a).get_mpz_t(), Z(b).get_mpz_t());
  return result;
}
BigInt operator/(const BigInt& a, const BigInt& b) {
  // Works on a copy through the compound operator, so the zero-divisor rule is kept in one place.
  BigInt result = a;
  result /= b;
  return result;
}
BigInt operator%(const BigInt& a, const BigInt& b) {
  BigInt result = a;
  result %= b;
  return result;
}

bool operator==(const BigInt& a, const BigInt& b) {
  return mpz_cmp(Z(a).get_mpz_t(), Z(b).get_mpz_t()) == 0;
}
std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
  // mpz_cmp promises only the sign of its result, not -1 or 1, so the sign is mapped to an
  // ordering.
  int c = mpz_cmp(Z(a).get_mpz_t(), Z(b).get_mpz_t());
  return c < 0   ? std::strong_ordering::less
         : c > 0 ? std::strong_ordering::greater
                 : std::strong_ordering::equal;
}

std::ostream& operator<<(std::ostream& out, const BigInt& value) {
  return out << value.ToString();
}
