#pragma once
// Number, text and clock helpers every feature uses. The interface helpers (press feedback,
// button rebinding, positions) join this namespace from their own file pair.
//
// Sections: numbers, clock and calendar, durations, rich text, game clock, other.
//
// Every stored time is Unix seconds from GetTimeStamp(true). Calendar days are those of the
// fixed zone UTC+8, whatever the device's zone, so a day changes at 16:00 UTC everywhere. Texts
// never depend on the process locale: the decimal separator is always ".".

#include "core/BigInt.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BaseUtils {

// --- Numbers ---------------------------------------------------------------------------------

// The amount as the player chose to read amounts (NumberNotations::Current()): by default with a
// unit suffix, at most about seven characters: 999, 1K, 1.23K, 1000K, 1.5B, 100000ZZ (see
// GoldNum); else "1.50e6" or "150e6". Every amount on screen is written here.
std::string GetLargeNumbersWithUnits(const BigInt& value);
// The same text written over `out`, reusing its capacity (texts refreshed every frame).
void WriteLargeNumbersWithUnits(const BigInt& value, std::string& out);
// Where a screen counts an amount in full (the reward card): all its digits under the unit letters,
// else as GetLargeNumbersWithUnits writes it, so a scientific reader never meets 40 digits.
std::string GetWholeAmountText(const BigInt& value);
// The default text of a float: up to seven significant digits, no trailing zeros, exponent form
// ("1E+10") only from 10^7 up or below 10^-4; 2.9999998 gives "3" and 100.99999 gives "101".
std::string GeneralNumberText(double value);
// The same text written over `out`, reusing its capacity.
void WriteGeneralNumberText(double value, std::string& out);
// No decimals (format "0"): rounded half away from zero after reading the float to seven
// significant digits, so 0.99999 gives "1" and 2.5 gives "3".
std::string WholeNumberText(float value);

// --- Clock and calendar ----------------------------------------------------------------------

// A calendar reading in UTC+8, from 0001-01-01 to 9999-12-31.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 8;
  int minute = 0;
  int second = 0;

  bool operator==(const DateTime&) const = default;
};

// The game's clock (GameManager's GameClock: the wall clock that never goes back; the wall clock
// itself where no game runs) since 1970-01-01 UTC, rounded to the nearest whole second (bflag
// true) or millisecond (false), ties to even; so it may run up to half a unit ahead.
std::int64_t GetTimeStamp(bool bflag);
// Unix seconds as the calendar time of UTC+8. Times outside the calendar's years are logged and
// clamped to its ends.
DateTime GetDateTime(std::int64_t unixSeconds);
// As above from the decimal text of the seconds; a text that is not an integer is logged and
// read as 0 (1970-01-01 08:00:00), a day long past.
DateTime GetDateTime(std::string_view strLongTime);
// Same calendar day (year, month, day).
bool IsOneDay(const DateTime& t1, const DateTime& t2);

// --- Durations -------------------------------------------------------------------------------

// The span arrivedTime − nowTime (seconds) as "mm:ss", or "hh:mm:ss" when isHaveHour; whole
// days are dropped, components up to 9 get a leading "0". The colon is the ASCII one in every
// language: the full-width one draws as a colon with spaces around it. Negative spans give
// negative components (written after the "0" pad).
std::string GetTime(std::int64_t arrivedTime, std::int64_t nowTime, bool isHaveHour);
// Time until the Unix second expireDate in whole minutes, its parts apart and the empty ones
// left out: "5m", "1h", "1h 5m", "1d 1h 1m"; under a minute either way "0m", two hours late "-2h".
std::string GetTimeLeft(std::int64_t expireDate);
// Whole days ("1d") from 86400 seconds up, else whole hours ("23h", "0h"); the argument is
// seconds despite the name.
std::string MillisecondToTime(std::int64_t second);

// --- Rich text -------------------------------------------------------------------------------

// "<color=" color ">" describe "</color>".
std::string DeviceDescribe(std::string_view describe, std::string_view color);
// describe " <color=" color "><size=" size ">" value "</size></color>".
std::string DeviceDescribe(std::string_view describe, std::string_view value, std::string_view color,
                           int size);
// Drops every markup tag ("<" one or more characters other than ">" then ">"), then turns each
// run of "&nbsp;" into one space.
std::string StripHtml(std::string_view strhtml);

// --- Game clock ------------------------------------------------------------------------------

// Logs "暂停游戏" and sets the game time scale to 0 (scaled time stands still). Main thread.
void StopGame();
// Logs "开始游戏" and sets the game time scale to 1. Main thread.
void StartGame();

// --- Other -----------------------------------------------------------------------------------

// Whether the ad network can reach the network (mobile data or a local network).
bool CheckInternet();

// A shuffled copy: each element in order goes to a uniformly drawn position 0 to size of the
// copy so far. Draws from the engine's generator, so a seeded run shuffles the same way.
template <typename T>
std::vector<T> RandomSortList(const std::vector<T>& list) {
  std::vector<T> shuffled;
  shuffled.reserve(list.size());
  for (const T& item : list) {
    int at = platform::Rng().Range(0, static_cast<int>(shuffled.size()) + 1);
    shuffled.insert(shuffled.begin() + at, item);
  }
  return shuffled;
}

}  // namespace BaseUtils
