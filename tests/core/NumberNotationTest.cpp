// Amounts as each notation writes them, through the one helper every screen calls.

#include "core/NumberNotation.h"

#include "core/BaseUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 10^exponent times `head`, written out: amounts past the double range need the exact digits.
BigInt Scaled(const std::string& head, int exponent) {
  // `exponent` must not be negative: the cast to std::size_t would turn -1 into an enormous length
  // and the string constructor would throw. Scaled("123", 93) is 123 followed by 93 zeros, which
  // is 1.23e95.
  return BigInt::Parse(head + std::string(std::size_t(exponent), '0'));
}

// `name` becomes the suffix of the generated test's name, so it has to be unique in the table and
// made of letters and digits.
struct Case {
  const char* name;
  BigInt amount;
  const char* units;
  const char* scientific;
  const char* engineering;
};

class NumberNotationTest : public testing::TestWithParam<Case> {
 protected:
  // The current notation is shared by the whole process and the test below ends on Engineering.
  // Putting Units back lets later tests start from the letters, even after a failed check.
  ~NumberNotationTest() override { NumberNotations::SetCurrent(NumberNotation::Units); }
};

TEST_P(NumberNotationTest, EachNotationWritesTheAmount) {
  const Case& c = GetParam();
  const std::pair<NumberNotation, const char*> expected[] = {{NumberNotation::Units, c.units},
                                                             {NumberNotation::Scientific, c.scientific},
                                                             {NumberNotation::Engineering, c.engineering}};
  for (const auto& [notation, text] : expected) {
    NumberNotations::SetCurrent(notation);
    EXPECT_EQ(BaseUtils::GetLargeNumbersWithUnits(c.amount), text) << NumberNotations::NameTerm(notation);
    // The per-frame writer reuses a longer text's capacity and leaves nothing of it behind.
    std::string reused(40, 'x');
    // Forty characters are more than the longest expected text, so a writer that appended, or
    // overwrote only the front, would leave some x behind and fail the comparison.
    BaseUtils::WriteLargeNumbersWithUnits(c.amount, reused);
    EXPECT_EQ(reused, text) << NumberNotations::NameTerm(notation);
  }
}

// Units round to two decimals and keep their letter, so 999999 is 999.999K and becomes 1000K,
// while the exponent forms carry to 1.00e6. Engineering keeps three digits and an exponent
// divisible by three: 2995 followed by 397 zeros is 29.95e399, written 30.0e399. ZZ stands for
// 10^90, which makes 123e93 come out as 123000ZZ.
INSTANTIATE_TEST_SUITE_P(
    Amounts, NumberNotationTest,
    testing::Values(Case{"Zero", BigInt(0), "0", "0", "0"},
                    Case{"BelowAThousandIsWhole", BigInt(999), "999", "999", "999"},
                    Case{"NegativeIsWhole", BigInt(-5000), "-5000", "-5000", "-5000"},
                    Case{"AThousand", BigInt(1000), "1K", "1.00e3", "1.00e3"},
                    Case{"TwoDecimalsOfTheUnit", BigInt(12340), "12.34K", "1.23e4", "12.3e3"},
                    Case{"RoundsHalfUp", BigInt(1235), "1.24K", "1.24e3", "1.24e3"},
                    Case{"RoundingCarriesIntoTheNextExponent", BigInt(999999), "1000K", "1.00e6", "1.00e6"},
                    Case{"AMillionAndAHalf", BigInt(1500000), "1.5M", "1.50e6", "1.50e6"},
                    Case{"ThreeWholeDigitsInEngineering", Scaled("123", 93), "123000ZZ", "1.23e95", "123e93"},
                    Case{"PastTheLastUnit", Scaled("14", 95), "1400000ZZ", "1.40e96", "1.40e96"},
                    Case{"PastTheDoubleRange", Scaled("2995", 397), "2.995E+310ZZ", "3.00e400", "30.0e399"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(NumberNotationChange, ListenersHearAChangeOnlyWhenTheNotationChanges) {
  int heard = 0;
  platform::Trackable owner;
  // The subscription is tied to `owner` because the listener writes to a local counter; `owner` is
  // destroyed before `heard`.
  NumberNotations::Changed().Subscribe(&owner, [&heard] { ++heard; });
  // This counts as no change only if Units is already current, which is why every test here leaves
  // it so.
  NumberNotations::SetCurrent(NumberNotation::Units);
  EXPECT_EQ(heard, 0);
  NumberNotations::SetCurrent(NumberNotation::Engineering);
  NumberNotations::SetCurrent(NumberNotation::Engineering);
  EXPECT_EQ(heard, 1);
  NumberNotations::SetCurrent(NumberNotation::Units);
  EXPECT_EQ(heard, 2);
}

TEST(NumberNotationChange, AStoredPositionOutsideTheChoicesReadsAsTheLetters) {
  // The choices are 0 to 2, so these are one below, one past the end and far past it.
  for (int index : {-1, 3, 1000})
    EXPECT_EQ(NumberNotations::FromIndex(index), NumberNotation::Units) << index;
  EXPECT_EQ(NumberNotations::FromIndex(1), NumberNotation::Scientific);
  EXPECT_EQ(NumberNotations::FromIndex(2), NumberNotation::Engineering);
}

}  // namespace
