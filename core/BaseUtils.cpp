/*
 * Turns numbers, Unix times and durations into the text the interface shows, and reads the clock
 * that those texts and the booster expiries are measured against. Times are whole Unix seconds,
 * clamped to the years 1 to 9999 before any arithmetic, and calendar dates are cut in one fixed
 * zone, whatever the device is set to. Large amounts follow the number notation currently chosen,
 * while the small number helpers do not. The functions keep no state of their own; stopping and
 * starting the game changes the platform's time scale, which leaves the wall clock running.
 */
#include "core/BaseUtils.h"

#include "core/GameManager.h"
#include "core/GoldNum.h"
#include "core/NumberNotation.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Log.h"
#include "platform/time/GameTime.h"
#include "platform/time/WallClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace BaseUtils {
namespace {

constexpr std::int64_t SecondsPerMinute = 60;
constexpr std::int64_t SecondsPerHour = 3600;
constexpr std::int64_t SecondsPerDay = 86400;
// The fixed zone of every calendar day: UTC+8.
constexpr std::int64_t ZoneOffsetSeconds = 8 * SecondsPerHour;
// The calendar's ends, as seconds of the zone's local time since 1970-01-01 00:00:00:
// 0001-01-01 00:00:00 and 9999-12-31 23:59:59.
constexpr std::int64_t FirstLocalSecond = -62135596800;
constexpr std::int64_t LastLocalSecond = 253402300799;

// Proleptic Gregorian date of a count of days since 1970-01-01 (exact for any date of the
// calendar's range).
void CivilFromDays(std::int64_t days, DateTime& out) {
  days += 719468;  // days from 0000-03-01, so leap days fall at the end of a year
  // Eras are blocks of 400 years, or 146097 days. The subtraction makes the division round down
  // for negative days, so dayOfEra stays between 0 and 146096.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months are counted from March, 0 to 11. Day 0 of 1970 becomes 719468: era 4, year 369 of it,
  // day 306 of that year, month 10. That is January 1, and since January and February belong to
  // the next civil year, 1600 + 369 + 1 gives 1970.
  const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
  out.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  out.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  out.year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (out.month <= 2 ? 1 : 0));
}

// Unix seconds inside the calendar's range (so differences and offsets cannot overflow).
std::int64_t ClampedToCalendar(std::int64_t unixSeconds) {
  // The limits are moved back by the zone offset, so that adding the offset afterwards lands
  // exactly on the calendar's ends and not eight hours past them.
  constexpr std::int64_t first = FirstLocalSecond - ZoneOffsetSeconds;
  constexpr std::int64_t last = LastLocalSecond - ZoneOffsetSeconds;
  if (unixSeconds >= first && unixSeconds <= last) return unixSeconds;
  // Logged once, since a damaged expiry may be formatted again every second.
  platform::LogOnce(
      platform::LogLevel::Warning, "BaseUtils.TimeOutOfRange",
      fmt::format("BaseUtils: time {} is outside the years 1 to 9999; clamping it", unixSeconds));
  return std::clamp(unixSeconds, first, last);
}

std::string TwoDigits(std::int64_t value) {
  return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// --- Numbers ---------------------------------------------------------------------------------

std::string GetLargeNumbersWithUnits(const BigInt& value) {
  std::string text;
  WriteLargeNumbersWithUnits(value, text);
  return text;
}

void WriteLargeNumbersWithUnits(const BigInt& value, std::string& out) {
  NumberNotations::WriteText(value, NumberNotations::Current(), out);
}

std::string GetWholeAmountText(const BigInt& value) {
  // With the Units notation the amount is written digit by digit. Other notations already decide
  // how a number looks, so they go through the usual writer.
  return NumberNotations::Current() == NumberNotation::Units ? value.ToString()
                                                             : GetLargeNumbersWithUnits(value);
}

std::string GeneralNumberText(double value) {
  std::string text;
  WriteGeneralNumberText(value, text);
  return text;
}

void WriteGeneralNumberText(double value, std::string& out) {
  if (std::isnan(value)) {
    out = "NaN";
  } else if (std::isinf(value)) {
    out = value < 0 ? "-Infinity" : "Infinity";
  } else {
    char buffer[32];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "{:.7g}", value);
    out.assign(buffer, written.out);
    // Tiny negative values keep their digits; just negative zero loses its sign. The exponent is
    // written in capitals, so 1234567890 gives "1.234568E+09".
    if (out == "-0") out = "0";
    std::size_t e = out.find('e');
    if (e != std::string::npos) out[e] = 'E';
  }
}

std::string WholeNumberText(float value) {
  if (!std::isfinite(value)) return GeneralNumberText(value);
  // Seven significant digits first, as the platform reads a float before rounding it.
  std::string digits = fmt::format("{:.6e}", value);  // [-]d.dddddde±XX
  bool negative = digits.front() == '-';
  std::size_t exponentAt = digits.find('e');
  std::string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < exponentAt; ++i) {
    if (digits[i] != '.') mantissa += digits[i];
  }
  int exponent = std::stoi(digits.substr(exponentAt + 1));
  std::string whole;
  if (exponent >= 6) {
    whole = mantissa + std::string(static_cast<std::size_t>(exponent - 6), '0');
  } else {
    std::size_t kept = exponent >= 0 ? static_cast<std::size_t>(exponent + 1) : 0;
    whole = mantissa.substr(0, kept);
    // The first dropped digit decides. 1234.5 keeps "1234" and sees a 5, giving "1235". With
    // exponent -1 nothing is kept and 0.5 rounds to 1; anything smaller than 0.1 cannot round up.
    // The exponent is below 6 here, so mantissa[kept] exists.
    bool roundUp = exponent >= -1 && mantissa[kept] >= '5';  // half away from zero
    if (whole.empty()) whole = "0";
    if (roundUp) {
      std::size_t i = whole.size();
      while (i > 0 && whole[i - 1] == '9') whole[--i] = '0';
      // The carry ran through every digit: 999.5 turns "999" into "000", and the new leading 1
      // makes "1000".
      if (i == 0) {
        whole.insert(whole.begin(), '1');
      } else {
        ++whole[i - 1];
      }
    }
  }
  // A negative value that rounds to zero drops its sign, so -0.4 gives "0".
  return negative && whole != "0" ? "-" + whole : whole;
}

// --- Clock and calendar ----------------------------------------------------------------------

std::int64_t GetTimeStamp(bool bflag) {
  // The game's clock is preferred; the platform's wall clock stands in until a GameManager exists.
  // `bflag` true asks for seconds, false for milliseconds, and the result is rounded to nearest,
  // not cut.
  double seconds = GameManager::instance ? GameManager::instance->Clock().NowSeconds() : platform::Wall().Now();
  return static_cast<std::int64_t>(std::nearbyint(bflag ? seconds : seconds * 1000.0));
}

DateTime GetDateTime(std::int64_t unixSeconds) {
  std::int64_t local = ClampedToCalendar(unixSeconds) + ZoneOffsetSeconds;
  // Division rounds down here too. One second before the local epoch is day -1 with 86399 seconds
  // of that day, 23:59:59, instead of a negative time on day 0.
  std::int64_t days = local >= 0 ? local / SecondsPerDay : (local - (SecondsPerDay - 1)) / SecondsPerDay;
  std::int64_t ofDay = local - days * SecondsPerDay;
  DateTime time;
  CivilFromDays(days, time);
  time.hour = static_cast<int>(ofDay / SecondsPerHour);
  time.minute = static_cast<int>(ofDay % SecondsPerHour / SecondsPerMinute);
  time.second = static_cast<int>(ofDay % SecondsPerMinute);
  return time;
}

DateTime GetDateTime(std::string_view strLongTime) {
  std::string_view text = strLongTime;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text has to be consumed: "12a" is refused, as are empty text and values beyond 64
  // bits. Such input reads as 0, which is 08:00 on 1 January 1970 in the fixed zone.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    platform::LogError("BaseUtils: time '{}' is not a whole number of seconds; reading it as 0",
                       strLongTime.substr(0, 40));
    seconds = 0;
  }
  return GetDateTime(seconds);
}

// Compares calendar fields, not elapsed time: 23:59 and 00:01 two minutes later are different
// days. Both dates must come from the same zone, as those of GetDateTime do.
bool IsOneDay(const DateTime& t1, const DateTime& t2) {
  return t1.year == t2.year && t1.month == t2.month && t1.day == t2.day;
}

// --- Durations -------------------------------------------------------------------------------

std::string GetTime(std::int64_t arrivedTime, std::int64_t nowTime, bool isHaveHour) {
  std::int64_t span = ClampedToCalendar(arrivedTime) - ClampedToCalendar(nowTime);
  std::string text;
  if (isHaveHour) {
    // Whole days are dropped, so 90061 seconds show as "01:01:01". Without the hour part the
    // minutes still wrap at 60, and 3661 seconds show as "01:01".
    text += TwoDigits(span / SecondsPerHour % 24);
    text += ':';
  }
  text += TwoDigits(span / SecondsPerMinute % 60);
  text += ':';
  text += TwoDigits(span % SecondsPerMinute);
  return text;
}

std::string GetTimeLeft(std::int64_t expireDate) {
  const std::int64_t diff = ClampedToCalendar(expireDate) - GetTimeStamp(true);
  // Whole minutes toward zero; the sign is written once, before the largest part.
  const std::int64_t left = diff < 0 ? -diff : diff;
  const std::int64_t parts[] = {left / SecondsPerDay, left % SecondsPerDay / SecondsPerHour,
                                left % SecondsPerHour / SecondsPerMinute};
  const char units[] = {'d', 'h', 'm'};
  std::string text;
  for (std::size_t i = 0; i < 3; ++i) {
    // Parts that are zero are left out: 86460 seconds give "1d 1m". Less than a minute either way
    // leaves no part at all and reads "0m" without a sign.
    if (parts[i] == 0) continue;
    if (!text.empty()) text += ' ';
    text += fmt::format("{}{}", parts[i], units[i]);
  }
  if (text.empty()) return "0m";
  return diff < 0 ? "-" + text : text;
}

std::string MillisecondToTime(std::int64_t second) {
  // The argument is in seconds, whatever the function's name says. Just the largest unit is shown
  // and the rest is cut: 90000 gives "1d" and 5400 gives "1h".
  if (second >= SecondsPerDay) return fmt::format("{}d", second / SecondsPerDay);
  return fmt::format("{}h", second / SecondsPerHour);
}

// --- Rich text -------------------------------------------------------------------------------

std::string DeviceDescribe(std::string_view describe, std::string_view color) {
  return fmt::format("<color={}>{}</color>", color, describe);
}

std::string DeviceDescribe(std::string_view describe, std::string_view value, std::string_view color,
                           int size) {
  return fmt::format("{} <color={}><size={}>{}</size></color>", describe, color, size, value);
}

std::string StripHtml(std::string_view strhtml) {
  std::string untagged;
  untagged.reserve(strhtml.size());
  for (std::size_t i = 0; i < strhtml.size(); ++i) {
    if (strhtml[i] == '<') {
      std::size_t close = strhtml.find('>', i + 1);
      // A tag needs at least one character between its brackets. "<>" and a "<" that is never
      // closed are copied as ordinary text.
      if (close != std::string_view::npos && close > i + 1) {
        i = close;
        continue;
      }
    }
    untagged += strhtml[i];
  }
  constexpr std::string_view Nbsp = "&nbsp;";
  std::string text;
  text.reserve(untagged.size());
  for (std::size_t i = 0; i < untagged.size();) {
    // Runs of the entity shrink to one space. This second pass works on text already free of tags,
    // so entities that a tag had separated also merge. At the end of the text compare sees an
    // empty rest and the inner loop stops.
    if (untagged.compare(i, Nbsp.size(), Nbsp) == 0) {
      while (untagged.compare(i, Nbsp.size(), Nbsp) == 0) i += Nbsp.size();
      text += ' ';
    } else {
      text += untagged[i++];
    }
  }
  return text;
}

// --- Game clock ------------------------------------------------------------------------------

void StopGame() {
  platform::Log(platform::LogLevel::Info, "暂停游戏");
  // Whatever runs on game time stands still, the chip countdown included, while boosters go on
  // expiring by the wall clock.
  platform::Time().SetTimeScale(0.0f);
}

void StartGame() {
  platform::Log(platform::LogLevel::Info, "开始游戏");
  // The scale is set to 1, not restored, and calls are not counted: one StartGame ends the pause
  // however often StopGame was called.
  platform::Time().SetTimeScale(1.0f);
}

// --- Other -----------------------------------------------------------------------------------

bool CheckInternet() {
  return platform::Ads().IsNetworkReachable();
}

}  // namespace BaseUtils
