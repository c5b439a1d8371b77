/*
 * Exercises integers of unlimited size: text in both directions, arithmetic, comparison and
 * conversion to and from floating point. Many expected values are decimal text or plain integers,
 * so the tests of parsing, printing and equality carry the others. Input with no integer meaning
 * has to give 0 instead of throwing, and the bad-text and non-finite cases also look for an Error
 * line in a CapturedLog created just before the call.
 */
#include "core/BigInt.h"

#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;

// Text of a digit times a power of ten: Digits('1', 3) is "1000".
std::string Digits(char first, std::size_t zeros) {
  return first + std::string(zeros, '0');
}

TEST(BigIntTest, IntegersOfEveryWidthKeepTheirValue) {
  EXPECT_EQ(BigInt().ToString(), "0");
  EXPECT_EQ(BigInt(-42).ToString(), "-42");
  // The minimum has no positive counterpart in 64 bits, so negating it before widening would
  // overflow.
  EXPECT_EQ(BigInt(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(BigInt(std::numeric_limits<std::int64_t>::max()).ToString(), "9223372036854775807");
  EXPECT_EQ(BigInt(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
  EXPECT_EQ(BigInt(std::numeric_limits<std::int32_t>::min()).ToString(), "-2147483648");
}

TEST(BigIntTest, DecimalTextRoundTrips) {
  // 301 digits with a different last one, so a lost or reversed digit shows.
  const std::string huge = "-" + std::string(300, '7') + "1";
  EXPECT_EQ(BigInt::Parse(huge).ToString(), huge);
  EXPECT_EQ(BigInt::Parse(Digits('1', 95)), BigInt::Pow10(95));
}

TEST(BigIntTest, ParseAcceptsSignsSpaceAndLeadingZeros) {
  EXPECT_EQ(BigInt::Parse("  +0042\n"), 42);
  EXPECT_EQ(BigInt::Parse("-0"), 0);
  EXPECT_EQ(BigInt::Parse("\t-17 "), -17);
}

TEST(BigIntTest, GarbageReadsAsZeroAndIsLogged) {
  for (const char* text : {"", "   ", "-", "+", "12a", "1.5", "1e5", "0x10", "- 5", "5 5", "∞"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(BigInt::TryParse(text), std::nullopt);
    // Created after TryParse, so the message must come from Parse; a new capture per text keeps an
    // earlier message from passing a later check.
    CapturedLog log;
    EXPECT_EQ(BigInt::Parse(text), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"BigInt", "not a decimal integer"}));
  }
}

TEST(BigIntTest, ArithmeticIsExact) {
  BigInt big = BigInt::Pow10(40);
  // Adding or subtracting 1 here tests both ends of the number: the subtraction must borrow
  // through all 40 zeros.
  EXPECT_EQ((big + 1).ToString(), "1" + std::string(39, '0') + "1");
  EXPECT_EQ((big - 1).ToString(), std::string(40, '9'));
  EXPECT_EQ(big * big, BigInt::Pow10(80));
  EXPECT_EQ(-big + big, 0);
  BigInt sum = 5;
  sum += 7;
  sum -= 2;
  sum *= 3;
  EXPECT_EQ(sum, 30);
}

// Each row satisfies dividend = divisor * quotient + remainder, and a nonzero remainder has the
// dividend's sign: -7 = 2 * -3 + -1.
struct DivisionCase {
  int dividend;
  int divisor;
  int quotient;
  int remainder;
};

TEST(BigIntTest, DivisionTruncatesTowardZero) {
  for (DivisionCase c : {DivisionCase{7, 2, 3, 1},
                         {-7, 2, -3, -1},
                         {7, -2, -3, 1},
                         {-7, -2, 3, -1},
                         {1, 3, 0, 1},
                         {-1, 3, 0, -1}}) {
    SCOPED_TRACE(testing::Message() << c.dividend << " / " << c.divisor);
    EXPECT_EQ(BigInt(c.dividend) / c.divisor, c.quotient);
    EXPECT_EQ(BigInt(c.dividend) % c.divisor, c.remainder);
  }
  // Both operands exceed 64 bits, unlike the rows above.
  EXPECT_EQ(BigInt::Pow10(30) / BigInt::Pow10(28), 100);
}

// Logged once per run, so the log line is not checked here.
TEST(BigIntTest, DivisionByZeroGivesZero) {
  EXPECT_EQ(BigInt(5) / 0, 0);
  BigInt value = 9;
  value %= 0;
  // The remainder is 0 too, not the untouched dividend 9.
  EXPECT_EQ(value, 0);
}

TEST(BigIntTest, PowersOfTenAndTwo) {
  EXPECT_EQ(BigInt::Pow10(0), 1);
  EXPECT_EQ(BigInt::Pow10(18), 1000000000000000000);
  EXPECT_EQ(BigInt::Pow10(100).ToString(), Digits('1', 100));
  EXPECT_EQ(BigInt::Pow2(0), 1);
  // 2^63 is one more than the int64 maximum, so the expected value has to be built from an
  // unsigned integer.
  EXPECT_EQ(BigInt::Pow2(63), BigInt(std::uint64_t{1} << 63));
  EXPECT_EQ(BigInt::Pow2(3), 8);
  // A negative exponent is the truncated fraction.
  EXPECT_EQ(BigInt::Pow10(-1), 0);
  EXPECT_EQ(BigInt::Pow2(-1), 0);
}

TEST(BigIntTest, ComparesWithItselfAndPlainIntegers) {
  BigInt price = BigInt::Parse("120000000000000000000");
  BigInt gold = price - 1;
  EXPECT_LT(gold, price);
  EXPECT_GE(price, gold);
  EXPECT_GT(gold, 0);
  EXPECT_LT(0, gold);
  EXPECT_EQ(BigInt(-3), -3);
  EXPECT_NE(price, gold);
  // The sign decides before the size does: -price has the larger magnitude but is the smaller
  // value.
  EXPECT_LT(-price, gold);
}

TEST(BigIntTest, ToDoubleRoundsToNearestLikeParsingTheText) {
  // 2^53 + 1 is a tie between 2^53 and 2^53 + 2 and goes to the even mantissa.
  EXPECT_EQ((BigInt::Pow2(53) + 1).ToDouble(), 9007199254740992.0);
  // Doubles are 2 apart here, so 2^53 + 3 is a tie as well; the even mantissa is now the upper
  // one, 2^53 + 4.
  EXPECT_EQ((BigInt::Pow2(53) + 3).ToDouble(), 9007199254740996.0);
  for (const char* text : {"123456789012345678901234567890", "99999999999999999999999999999999999999999",
                           "-314159265358979323846264338327950288419716939937510"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(BigInt::Parse(text).ToDouble(), std::strtod(text, nullptr));
  }
  EXPECT_EQ(BigInt::Pow10(308).ToDouble(), 1e308);
  EXPECT_EQ(BigInt::Pow10(400).ToDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ((-BigInt::Pow10(400)).ToDouble(), -std::numeric_limits<double>::infinity());
}

TEST(BigIntTest, ToFloatRoundsToNearestEven) {
  // Floats are 2 apart above 2^24: 16777217 ties down to 16777216, while 16777219 ties up to
  // 16777220.
  EXPECT_EQ(BigInt(16777217).ToFloat(), 16777216.0f);
  EXPECT_EQ(BigInt(16777219).ToFloat(), 16777220.0f);
  EXPECT_EQ(BigInt(-3).ToFloat(), -3.0f);
  // The halfway point between the largest float and 2^128 rounds to the even side, 2^128.
  BigInt halfway = BigInt::Pow2(128) - BigInt::Pow2(103);
  // This must round once, straight to float. Going through double would first turn halfway - 1
  // into halfway, and that becomes infinity.
  EXPECT_EQ((halfway - 1).ToFloat(), std::numeric_limits<float>::max());
  EXPECT_EQ(halfway.ToFloat(), std::numeric_limits<float>::infinity());
}

TEST(BigIntTest, FromFloatingPointDropsTheFraction) {
  EXPECT_EQ(BigInt::FromDouble(2.9), 2);
  // Toward zero, not down: a floor would give -3.
  EXPECT_EQ(BigInt::FromDouble(-2.9), -2);
  EXPECT_EQ(BigInt::FromFloat(4854.369f), 4854);
  EXPECT_EQ(BigInt::FromDouble(1e20).ToString(), Digits('1', 20));
  EXPECT_EQ(BigInt::FromDouble(0.5), 0);
}

TEST(BigIntTest, NonFiniteFloatingPointGivesZeroAndLogs) {
  for (double value : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    CapturedLog log;
    EXPECT_EQ(BigInt::FromDouble(value), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"BigInt", "non-finite"}));
  }
}

TEST(BigIntTest, CopiesAreIndependentAndMovesLeaveAUsableValue) {
  BigInt original = BigInt::Pow10(50);
  BigInt copy = original;
  // If the two shared storage, this would change original as well.
  copy += 1;
  EXPECT_EQ(original, BigInt::Pow10(50));
  BigInt moved = std::move(copy);
  EXPECT_EQ(moved, BigInt::Pow10(50) + 1);
  copy = 7;  // a moved-from value can be assigned again
  EXPECT_EQ(copy, 7);
  moved = original;
  EXPECT_EQ(moved, original);
}

TEST(BigIntTest, SignAndBitLength) {
  EXPECT_EQ(BigInt(-5).Sign(), -1);
  EXPECT_EQ(BigInt(0).Sign(), 0);
  EXPECT_EQ(BigInt(5).Sign(), 1);
  EXPECT_EQ(BigInt(0).BitLength(), 0u);
  EXPECT_EQ(BigInt(255).BitLength(), 8u);
  // 2^n needs n + 1 bits, and zero needs none.
  EXPECT_EQ(BigInt::Pow2(100).BitLength(), 101u);
}

}  // namespace
