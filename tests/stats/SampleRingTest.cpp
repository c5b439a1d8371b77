/*
 * Checks a ring that keeps income and gold by the minute, and by the hour for the week's window,
 * as logarithms of limited precision. The tests feed Record with rising minutes, then read Window
 * for a span that ends at a given minute, oldest sample first, or send the ring through Encode and
 * Decode. Values are compared with a tolerance because storing them rounds them.
 */
#include "stats/SampleRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

constexpr std::int64_t Start = 29'450'000;  // a Unix minute in 2026

// Gives NaN when no sample has exactly this age, which stays distinct from the minus infinity of a
// zero income. The exact comparison works because ages are whole minutes.
double IncomeAgo(const SampleRing& ring, ChartSpan span, std::int64_t now, double minutesAgo) {
  for (const SampleRing::Point& point : ring.Window(span, now))
    if (point.minutesAgo == minutesAgo) return point.sample.incomeLog;
  return std::nan("");
}

TEST(SampleRingTest, KeepsEachMinutesValuesToWithinTwoPercent) {
  SampleRing ring;
  ring.Record(Start, BigInt(1500), BigInt::Parse("123456789012345678901234567890"));
  ring.Record(Start + 1, BigInt(0), BigInt(7));
  const auto window = ring.Window(ChartSpan::Hour, Start + 1);
  ASSERT_EQ(window.size(), 2u);
  EXPECT_EQ(window[0].minutesAgo, 1);
  EXPECT_NEAR(window[0].sample.incomeLog, std::log10(1500.0), 0.01);
  EXPECT_NEAR(window[0].sample.goldLog, 29.09, 0.01);
  EXPECT_EQ(window[1].minutesAgo, 0);
  EXPECT_TRUE(std::isinf(window[1].sample.incomeLog)) << "an income of 0 reads as 0, not as 1";
  // 1470 and 1530 are 1500 less and plus 2 %.
  const BigInt back = SampleRing::ValueOf(window[0].sample.incomeLog);
  EXPECT_GT(back, BigInt(1470));
  EXPECT_LT(back, BigInt(1530));
}

TEST(SampleRingTest, AmountsPastADoubleKeepTheirSize) {
  SampleRing ring;
  // Both amounts exceed the largest double, about 1.8 × 10^308, so the logarithm cannot be taken
  // by converting to double first.
  ring.Record(Start, BigInt::Pow10(400) * BigInt(3), BigInt::Pow10(2000));
  // These lie beyond the codes: income reads back just under 512 and gold just under 2048, instead
  // of 600 and 3000.
  ring.Record(Start + 1, BigInt::Pow10(600), BigInt::Pow10(3000));
  const auto window = ring.Window(ChartSpan::Hour, Start + 1);
  ASSERT_EQ(window.size(), 2u);
  EXPECT_NEAR(window[0].sample.incomeLog, 400.477, 0.01);
  EXPECT_NEAR(window[0].sample.goldLog, 2000, 0.001);
  EXPECT_EQ(SampleRing::ValueOf(window[0].sample.incomeLog).ToString().size(), 401u);
  // The largest codes stand for what lies beyond them.
  EXPECT_NEAR(window[1].sample.incomeLog, 511.98, 0.01);
  EXPECT_NEAR(window[1].sample.goldLog, 2047.99, 0.01);
}

TEST(SampleRingTest, GoldKeepsItsSlowClimbWithinAnHour) {
  SampleRing ring;
  // 67 to 96 billion in an hour: each minute's gold is told apart from the one before.
  for (int i = 0; i < 60; ++i) ring.Record(Start + i, BigInt(1), BigInt(67'000'000'000 + i * 500'000'000LL));
  const auto window = ring.Window(ChartSpan::Hour, Start + 59);
  ASSERT_EQ(window.size(), 60u);
  // The last step, 96 to 96.5 billion, is only about 0.0023 in the logarithm, so gold needs finer
  // steps than the 2 % allowed to income.
  for (std::size_t i = 1; i < window.size(); ++i)
    EXPECT_GT(window[i].sample.goldLog, window[i - 1].sample.goldLog);
}

// A week and a half of play, minute by minute, with the game closed for a few hours every day:
// the stored text never grows past its bound and each window holds only its span's samples.
TEST(SampleRingTest, AWeekAndAHalfOfMinutesStaysBounded) {
  SampleRing ring;
  std::size_t largest = 0;
  const std::int64_t end = Start + 10 * 24 * 60 + 720;
  for (std::int64_t minute = Start; minute <= end; ++minute) {
    // Minutes count from the Unix epoch, so this closes the first five hours of each UTC day and
    // leaves 1140 open minutes.
    if (minute % (24 * 60) < 5 * 60) continue;  // the night: closed
    ring.Record(minute, BigInt(minute - Start), BigInt(minute));
    // 97 shares no factor with the minutes of an hour or a day, so the sizes are taken at shifting
    // points of both.
    if (minute % 97 == 0) largest = std::max(largest, ring.Encode().size());
  }
  largest = std::max(largest, ring.Encode().size());
  EXPECT_LE(largest, SampleRing::EncodedSize);
  EXPECT_LE(SampleRing::EncodedSize, 11000u) << "about ten kilobytes at most";
  const std::int64_t now = ring.LastMinute();
  const auto day = ring.Window(ChartSpan::Day, now);
  const auto week = ring.Window(ChartSpan::Week, now);
  EXPECT_EQ(day.size(), std::size_t(24 * 60 - 5 * 60)) << "a day less its closed night";
  EXPECT_LE(week.size(), std::size_t(SampleRing::HourSlots));
  // Seven days of 19 open hours, with one hour allowed for the cut at the window's edge.
  EXPECT_GE(week.size(), std::size_t(7 * 19 - 1));
  for (const auto& point : week) EXPECT_LT(point.minutesAgo, 7 * 24 * 60);
  // The hour slot holds the mean income of its minutes: 60 consecutive minutes count 0..59 on
  // from the hour's first, so the mean is the first plus 29.5.
  const std::int64_t hour = now / 60 - 2;
  const double mean = double(hour * 60 - Start) + 29.5;
  bool found = false;
  // An hour's sample is dated to its last minute; here that is 81 minutes ago.
  for (const auto& point : week)
    if (point.minutesAgo == double(now - (hour * 60 + 59))) {
      found = true;
      EXPECT_NEAR(point.sample.incomeLog, std::log10(mean), 0.01);
    }
  // Without this the test would pass even if no sample had the expected age.
  EXPECT_TRUE(found);
}

TEST(SampleRingTest, ALongAbsenceEmptiesTheMinutesItLeftBehind) {
  SampleRing ring;
  for (int i = 0; i < 30; ++i) ring.Record(Start + i, BigInt(10), BigInt(10));
  // Back a day and ten minutes later: the slots of the old minutes come round again, empty.
  const std::int64_t back = Start + 29 + 24 * 60 + 10;
  ring.Record(back, BigInt(20), BigInt(20));
  EXPECT_EQ(ring.Window(ChartSpan::Day, back).size(), 1u);
  // Start is 20 minutes into its hour, so all thirty old minutes fall into one hour slot; the new
  // minute fills the second.
  EXPECT_EQ(ring.Window(ChartSpan::Week, back).size(), 2u) << "the old hour stays in the week";
  EXPECT_TRUE(std::isnan(IncomeAgo(ring, ChartSpan::Day, back, 24 * 60 - 1)));
}

TEST(SampleRingTest, AnEarlierMinuteThanTheLastIsIgnored) {
  SampleRing ring;
  ring.Record(Start + 5, BigInt(10), BigInt(10));
  // The late call must neither add a sample nor move the last minute back.
  ring.Record(Start, BigInt(99), BigInt(99));
  EXPECT_EQ(ring.LastMinute(), Start + 5);
  EXPECT_EQ(ring.Window(ChartSpan::Hour, Start + 5).size(), 1u);
}

TEST(SampleRingTest, TheStoredTextGivesTheSameSamplesBack) {
  SampleRing ring;
  for (int i = 0; i < 3000; i += 7) ring.Record(Start + i, BigInt(i * 13), BigInt::Pow10(i % 90));
  const std::optional<SampleRing> back = SampleRing::Decode(ring.Encode());
  ASSERT_TRUE(back.has_value());
  // Equal texts stand for equal samples; the window sizes check that the decoded ring also reads
  // the same.
  EXPECT_EQ(back->Encode(), ring.Encode());
  EXPECT_EQ(back->Window(ChartSpan::Week, Start + 3000).size(),
            ring.Window(ChartSpan::Week, Start + 3000).size());
  EXPECT_TRUE(SampleRing::Decode(SampleRing().Encode()).has_value()) << "an empty ring is a valid text";
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct BadText {
  const char* name;
  std::string text;
};

// Failures print the short name instead of the long encoded text.
void PrintTo(const BadText& bad, std::ostream* os) {
  *os << bad.name;
}

class SampleRingBadTextTest : public testing::TestWithParam<BadText> {};

TEST_P(SampleRingBadTextTest, IsRefused) {
  EXPECT_FALSE(SampleRing::Decode(GetParam().text).has_value());
}

std::string Good() {
  SampleRing ring;
  ring.Record(Start, BigInt(5), BigInt(5));
  return ring.Encode();
}

// Each text but the first two is a good one with a single fault. The parts are split by
// semicolons: searching from index 2 skips the version and finds the end of the minute, and
// cutting at the last semicolon drops the final part.
INSTANTIATE_TEST_SUITE_P(
    Texts, SampleRingBadTextTest,
    testing::Values(BadText{"empty", ""}, BadText{"foreign", "hello world"},
                    BadText{"future_version", "2" + Good().substr(1)},
                    BadText{"truncated", Good().substr(0, Good().size() - 4)},
                    BadText{"extra_part", Good() + ";AAAA"},
                    BadText{"not_base64", Good().substr(0, 20) + "*" + Good().substr(21)},
                    BadText{"minute_not_a_number", "1;12x;" + Good().substr(Good().find(';', 2) + 1)},
                    BadText{"minute_below_empty", "1;-2;" + Good().substr(Good().find(';', 2) + 1)},
                    BadText{"missing_hours", Good().substr(0, Good().rfind(';'))}),
    [](const testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

}  // namespace
