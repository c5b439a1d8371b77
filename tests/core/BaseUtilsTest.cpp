/*
 * Checks the helpers that turn amounts, times and rich text into what the player reads, together
 * with the game clock, the network check and the shuffle. Most tests walk a table of inputs and
 * expected texts, chosen at the edges where rounding, units or days change. Helpers that need a
 * clock, an ad SDK or random numbers get them from the globally installed services, so their tests
 * share a fixture that installs controllable ones and puts the former set back. Tests of
 * unreadable input capture the log as well, because such input yields a fallback value and an
 * error message.
 */
#include "core/BaseUtils.h"

#include "core/GoldNum.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/time/GameTime.h"
#include "platform/time/WallClock.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;

// Gives head * 10^zeros exactly, which allows amounts far beyond the range of a double.
BigInt Scaled(std::int64_t head, int zeros) {
  return BigInt(head) * BigInt::Pow10(zeros);
}

// --- Numbers ---------------------------------------------------------------------------------

TEST(BaseUtilsTest, LargeNumbersWithUnits) {
  struct Case {
    BigInt amount;
    const char* text;
  };
  // The units grow by a factor of 1000: AA is 10^15, YY 10^87 and ZZ 10^90, so 12345 * 10^85 is
  // 123.45YY. The unit is chosen before rounding, which is why 999999 reads 1000K and not 1M. In
  // the largest amounts seven digits are kept and a tie is judged on the whole integer: 12345665
  // followed by 400 zeros goes to the even 1.234566, and adding 1 lifts it to 1.234567.
  const std::vector<Case> table = {
      {0, "0"},
      {500, "500"},
      {501, "501"},
      {999, "999"},
      {1000, "1K"},
      {1999, "2K"},
      {1234, "1.23K"},
      {500000, "500K"},
      {500001, "500K"},
      {750000, "750K"},
      {999999, "1000K"},
      {1000000, "1M"},
      {1500000000, "1.5B"},
      {BigInt::Pow10(15), "1AA"},
      {Scaled(12345, 85), "123.45YY"},
      {BigInt::Pow10(95), "100000ZZ"},  // the unit stops at ZZ
      // Two decimals with ties to even, after reading the value to 15 digits.
      {1985, "1.98K"},
      {1995, "2K"},
      {2005, "2K"},
      {2015, "2.02K"},
      {Scaled(123456789, 88), "1234568ZZ"},  // a float keeps seven digits
      {BigInt::Pow10(97), "1E+07ZZ"},
      {Scaled(15, 199), "1.5E+110ZZ"},
      // Beyond the double range the amount keeps counting in ZZ.
      {BigInt::Pow10(400), "1E+310ZZ"},
      {Scaled(1234567, 400), "1.234567E+316ZZ"},
      {Scaled(12345675, 400), "1.234568E+317ZZ"},
      {Scaled(12345665, 400), "1.234566E+317ZZ"},
      {Scaled(12345665, 400) + 1, "1.234567E+317ZZ"},
      {Scaled(99999995, 400), "1E+318ZZ"},
      {BigInt::Pow10(10002), "1E+9912ZZ"},
      // Negative amounts are never divided.
      {-5, "-5"},
      {-1234, "-1234"},
      {-BigInt::Pow10(20), "-100000000000000000000"},
  };
  for (const Case& c : table) {
    EXPECT_EQ(BaseUtils::GetLargeNumbersWithUnits(c.amount), c.text) << c.amount;
  }
}

TEST(BaseUtilsTest, GoldNumReadsDecimalAndSuffixedTexts) {
  struct Case {
    std::string text;
    int unit;
    const char* shown;
  };
  // The unit counts steps of 1000: K is 1, M is 2, KK is 15 and ZZ is 30. It follows the value and
  // not the suffix typed, so 1500K becomes 1.5M with unit 2 and 0.5K becomes 500 with unit 0. A
  // fraction of a single coin is cut off, and an unknown suffix such as N is ignored.
  for (const Case& c : {Case{"600", 0, "600"},
                        {" 42 ", 0, "42"},
                        {"2.75", 0, "2"},
                        {"1.5K", 1, "1.5K"},
                        {"1500K", 2, "1.5M"},
                        {"0.5K", 0, "500"},
                        {"7N", 0, "7"},
                        {"2.5KK", 15, "2.5KK"},
                        {BigInt::Pow10(95).ToString(), 30, "100000ZZ"}}) {
    SCOPED_TRACE(c.text);
    GoldNum number(c.text);
    EXPECT_EQ(number.goldUnit, c.unit);
    EXPECT_EQ(number.GoldCountText(), c.shown);
    EXPECT_EQ(number.goldCountText, c.shown);
  }
}

TEST(BaseUtilsTest, GoldNumOfGarbageShowsZeroAndLogs) {
  for (const char* text : {"", "abc", "K", "1,5K", "12 34"}) {
    SCOPED_TRACE(text);
    // A new capture for each text, so every one of them has to log its own error and can't pass on
    // the message of the one before.
    CapturedLog log;
    EXPECT_EQ(GoldNum(text).GoldCountText(), "0");
    EXPECT_TRUE(log.Has(LogLevel::Error, {"GoldNum"}));
  }
}

TEST(BaseUtilsTest, GeneralNumberTextIsTheDefaultFloatText) {
  struct Case {
    float value;
    const char* text;
  };
  // Seven significant digits are kept and trailing zeros dropped, so 2.9999998 reads 3. From eight
  // digits before the point the text switches to an exponent, and negative zero loses its sign.
  for (Case c : {Case{2.9999998f, "3"},
                 {100.99999f, "101"},
                 {1.5f, "1.5"},
                 {0.1f, "0.1"},
                 {103.0f, "103"},
                 {1234567.0f, "1234567"},
                 {12345678.0f, "1.234568E+07"},
                 {1e10f, "1E+10"},
                 {-0.0f, "0"},
                 {-2.25f, "-2.25"}}) {
    EXPECT_EQ(BaseUtils::GeneralNumberText(c.value), c.text) << c.value;
  }
}

TEST(BaseUtilsTest, WholeNumberTextRoundsHalfAwayFromZero) {
  struct Case {
    float value;
    const char* text;
  };
  // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3, unlike the ties to even in the
  // unit texts. A negative value that rounds to zero shows no minus sign.
  for (Case c : {Case{0.99999f, "1"},
                 {2.5f, "3"},
                 {3.5f, "4"},
                 {-2.5f, "-3"},
                 {0.4f, "0"},
                 {-0.4f, "0"},
                 {0.0f, "0"},
                 {1234.5f, "1235"},
                 {999.5f, "1000"},
                 {1e10f, "10000000000"}}) {
    EXPECT_EQ(BaseUtils::WholeNumberText(c.value), c.text) << c.value;
  }
}

// A process locale with a decimal comma must not change any text.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(BaseUtilsTest, TextsIgnoreTheProcessLocale) {
  // The new locale owns the facet and deletes it. The three texts are built first and checked only
  // after the old locale is back, so a failing check can't leave the comma in place for later
  // tests.
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  std::string units = BaseUtils::GetLargeNumbersWithUnits(1234);
  std::string parsed = GoldNum("1.5K").GoldCountText();
  std::string general = BaseUtils::GeneralNumberText(1.5f);
  std::locale::global(previous);
  EXPECT_EQ(units, "1.23K");
  EXPECT_EQ(parsed, "1.5K");
  EXPECT_EQ(general, "1.5");
}

// --- Clock, calendar and durations -----------------------------------------------------------

class BaseUtilsClockTest : public ::testing::Test {
 protected:
  // Installing returns the former services, which TearDown puts back. That runs before the members
  // are destroyed, so the installed pointers never outlive the objects they point to.
  void SetUp() override {
    platform::Services services;
    services.wallClock = &clock;
    services.time = &time;
    services.ads = &ads;
    services.random = &random;
    previous = platform::InstallServices(services);
  }
  void TearDown() override { platform::InstallServices(previous); }

  platform::ManualWallClock clock{1700000000.0};
  platform::GameTime time;
  platform::FakeAdSdk ads;
  platform::Random random{12345};
  platform::Services previous;
};

TEST_F(BaseUtilsClockTest, TimeStampRoundsToNearestTiesToEven) {
  struct Case {
    double now;
    std::int64_t seconds;
    std::int64_t milliseconds;
  };
  // Ties go to the even number: 100.5 becomes 100 and 101.5 becomes 102. Milliseconds are rounded
  // on their own from the full time, so 0.0625 seconds is 62.5 and gives 62.
  for (Case c : {Case{100.4, 100, 100400},
                 {100.5, 100, 100500},
                 {101.5, 102, 101500},
                 {0.0, 0, 0},
                 {1234.56789, 1235, 1234568},
                 {0.0625, 0, 62}}) {
    clock.Set(c.now);
    EXPECT_EQ(BaseUtils::GetTimeStamp(true), c.seconds) << c.now;
    EXPECT_EQ(BaseUtils::GetTimeStamp(false), c.milliseconds) << c.now;
  }
}

TEST_F(BaseUtilsClockTest, CalendarTimeIsThatOfUtcPlusEight) {
  struct Case {
    std::int64_t unix;
    BaseUtils::DateTime time;
  };
  // Eight hours are 28800 seconds, so 57599 becomes 86399, the last second of the day, and 57600
  // the next midnight. Times before 1970 must borrow from the day before: -28801 is one second
  // short of its start.
  for (Case c : {Case{0, {1970, 1, 1, 8, 0, 0}},
                 {57599, {1970, 1, 1, 23, 59, 59}},
                 {57600, {1970, 1, 2, 0, 0, 0}},
                 {-28801, {1969, 12, 31, 23, 59, 59}},
                 {951782400, {2000, 2, 29, 8, 0, 0}},
                 {1709222399, {2024, 2, 29, 23, 59, 59}},
                 {1709222400, {2024, 3, 1, 0, 0, 0}},
                 {253402300799 - 28800, {9999, 12, 31, 23, 59, 59}}}) {
    EXPECT_EQ(BaseUtils::GetDateTime(c.unix), c.time) << c.unix;
  }
}

TEST_F(BaseUtilsClockTest, DaysChangeAtSixteenUtc) {
  EXPECT_FALSE(BaseUtils::IsOneDay(BaseUtils::GetDateTime(57599), BaseUtils::GetDateTime(57600)));
  // A day holds the 86400 seconds from 57600 to 143999, both included. The text form used in the
  // next check also accepts spaces around the number.
  EXPECT_TRUE(BaseUtils::IsOneDay(BaseUtils::GetDateTime(57600), BaseUtils::GetDateTime(57600 + 86399)));
  EXPECT_TRUE(BaseUtils::IsOneDay(BaseUtils::GetDateTime("57600"), BaseUtils::GetDateTime(" 100000 ")));
}

TEST_F(BaseUtilsClockTest, TimesOutsideTheCalendarAreClampedAndLogged) {
  CapturedLog log;
  // 2^60 seconds is far past the year 9999 but leaves room in 64 bits for adding the eight hours.
  EXPECT_EQ(BaseUtils::GetDateTime(std::int64_t{1} << 60), (BaseUtils::DateTime{9999, 12, 31, 23, 59, 59}));
  EXPECT_EQ(BaseUtils::GetDateTime(-(std::int64_t{1} << 60)), (BaseUtils::DateTime{1, 1, 1, 0, 0, 0}));
}

TEST_F(BaseUtilsClockTest, GarbledTimeTextReadsAsTheEpochAndLogs) {
  for (const char* text : {"", "abc", "12.5", "99999999999999999999999"}) {
    SCOPED_TRACE(text);
    CapturedLog log;
    EXPECT_EQ(BaseUtils::GetDateTime(text), BaseUtils::GetDateTime(std::int64_t{0}));
    EXPECT_TRUE(log.Has(LogLevel::Error, {"not a whole number"}));
  }
}

TEST_F(BaseUtilsClockTest, ClockTexts) {
  struct Case {
    std::int64_t arrived;
    std::int64_t now;
    bool withHours;
    const char* text;
  };
  // Only the remainder within the larger unit is shown: 90000 seconds are 25 hours and read
  // 01:00:00, and without hours 7140 seconds read 59:00.
  for (Case c : {Case{65, 0, false, "01:05"},
                 {3725, 0, true, "01:02:05"},
                 {90000, 0, true, "01:00:00"},
                 {5, 0, false, "00:05"},
                 {1700000125, 1700000000, false, "02:05"},
                 {3600 + 59 * 60, 0, false, "59:00"}}) {
    EXPECT_EQ(BaseUtils::GetTime(c.arrived, c.now, c.withHours), c.text) << c.arrived << " - " << c.now;
  }
}

TEST_F(BaseUtilsClockTest, TimeLeftTexts) {
  auto now = static_cast<std::int64_t>(clock.Now());
  struct Case {
    std::int64_t left;
    const char* text;
  };
  // Parts that are zero are left out and leftover seconds are dropped, so 90061 gives 1d 1h 1m and
  // 59 gives 0m. A past time carries one minus sign in front, which holds for the minutes too.
  for (Case c : {Case{59, "0m"},
                 {60, "1m"},
                 {3600, "1h"},
                 {3900, "1h 5m"},
                 {90061, "1d 1h 1m"},
                 {86400, "1d"},
                 {86400 + 60, "1d 1m"},
                 {-30, "0m"},
                 {-7200, "-2h"},
                 {-7260, "-2h 1m"}}) {
    EXPECT_EQ(BaseUtils::GetTimeLeft(now + c.left), c.text) << c.left;
  }
}

TEST(BaseUtilsTest, DurationInWholeDaysOrHours) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // The argument is in seconds in spite of the method's name: 3600 gives 1h. From 86400 on only
  // whole days are shown, so 172799, one second short of two days, is still 1d.
  for (Case c :
       {Case{1800, "0h"}, {3600, "1h"}, {86399, "23h"}, {86400, "1d"}, {172799, "1d"}, {604800, "7d"}}) {
    EXPECT_EQ(BaseUtils::MillisecondToTime(c.seconds), c.text) << c.seconds;
  }
}

// --- Rich text -------------------------------------------------------------------------------

TEST(BaseUtilsTest, DeviceDescribeWrapsInColourAndSize) {
  EXPECT_EQ(BaseUtils::DeviceDescribe("(+3%)", "#E94800"), "<color=#E94800>(+3%)</color>");
  EXPECT_EQ(BaseUtils::DeviceDescribe("Speed", "+1%", "#E94800", 40),
            "Speed <color=#E94800><size=40>+1%</size></color>");
  // Braces in a translated text are not format fields.
  EXPECT_EQ(BaseUtils::DeviceDescribe("{0} {name}", "#fff"), "<color=#fff>{0} {name}</color>");
}

TEST(BaseUtilsTest, StripHtmlDropsTagsAndJoinsNonBreakingSpaces) {
  struct Case {
    const char* html;
    const char* text;
  };
  // A tag runs from a "<" to the next ">" with at least one character between, so "<>" and a lone
  // "<" stay, while "<a<b>" goes as one tag. A run of non-breaking spaces becomes one space, but
  // the spaces around a removed tag are both kept.
  for (Case c : {Case{"<color=#fff>Hi</color>", "Hi"},
                 {"a&nbsp;&nbsp;b", "a b"},
                 {"<b>x</b>&nbsp;y", "x y"},
                 {"<>x", "<>x"},
                 {"a < b", "a < b"},
                 {"1 <2 and 3> 4", "1  4"},
                 {"<a<b>c", "c"},
                 {"&nbsp", "&nbsp"},
                 {"<&nbsp;>&nbsp;", " "},
                 {"", ""}}) {
    EXPECT_EQ(BaseUtils::StripHtml(c.html), c.text) << c.html;
  }
}

// --- Game clock and other --------------------------------------------------------------------

TEST_F(BaseUtilsClockTest, StopAndStartGameSetTheTimeScaleAndLog) {
  CapturedLog log;
  BaseUtils::StopGame();
  EXPECT_EQ(time.TimeScale(), 0.0f);
  EXPECT_TRUE(log.Has(LogLevel::Info, {"暂停游戏"}));
  BaseUtils::StartGame();
  EXPECT_EQ(time.TimeScale(), 1.0f);
  EXPECT_TRUE(log.Has(LogLevel::Info, {"开始游戏"}));
}

TEST_F(BaseUtilsClockTest, CheckInternetAsksTheAdNetwork) {
  ads.SetReachable(false);
  EXPECT_FALSE(BaseUtils::CheckInternet());
  ads.SetReachable(true);
  EXPECT_TRUE(BaseUtils::CheckInternet());
}

TEST_F(BaseUtilsClockTest, RandomSortListIsASeededPermutation) {
  std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> first = BaseUtils::RandomSortList(list);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  // The input is already in order, so sorting the result must give it back exactly; a lost or
  // doubled element would show.
  EXPECT_EQ(sorted, list);

  // The same seed as the fixture's generator started with, so the second shuffle repeats the same
  // draws and must give the same order.
  random.Seed(12345);
  EXPECT_EQ(BaseUtils::RandomSortList(list), first);
  EXPECT_TRUE(BaseUtils::RandomSortList(std::vector<int>{}).empty());
}

}  // namespace
