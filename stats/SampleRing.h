#pragma once
// The statistics chart's memory: one sample a minute for the last day and one an hour for the
// last week, each sample the income per second and the gold at that time. Both rings have a
// fixed number of slots, so the stored text never outgrows EncodedSize whatever the play time;
// a slot no sample reached (the game was closed) stays empty and the chart shows a gap there.
//
// A sample's values are kept as their common logarithm: the income in steps of 1/128 of a decade
// (about 1.8 %; it moves more than that from minute to minute) in two bytes, up to 10^511; the
// gold, whose line climbs slowly, in steps of 1/8192 of a decade (0.03 %, under a pixel of an
// hour's chart) in three bytes, up to 10^2047. Values below 1 read 0.
//
// Stored text: "1;<last minute>;<minute slots>;<hour slots>", the slots in base64, five bytes
// each (income code, gold code, big-endian). Decode refuses anything else.

#include "core/BigInt.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ChartSpan { Hour, Day, Week };

class SampleRing {
 public:
  static constexpr int MinuteSlots = 24 * 60;
  static constexpr int HourSlots = 7 * 24;
  // The stored text's length with every slot written (the largest minute number has 12 digits).
  static constexpr int SlotBytes = 5;
  static constexpr std::size_t EncodedSize =
      2 + 12 + 1 + MinuteSlots * SlotBytes / 3 * 4 + 1 + HourSlots * SlotBytes / 3 * 4;

  struct Sample {
    double incomeLog = 0;  // log10 of the income per second; −inf for 0
    double goldLog = 0;
  };
  // A point of a chart: minutes before the window's end, and the sample.
  struct Point {
    double minutesAgo = 0;
    Sample sample;
  };

  // Records the values at Unix minute `minute` (minutes since 1970). An earlier minute than the
  // last recorded one is ignored: the game clock never goes back, only a garbled store does.
  // The minute's hour slot holds the mean income and the last gold of the hour's minutes.
  void Record(std::int64_t minute, const BigInt& income, const BigInt& gold);
  std::int64_t LastMinute() const { return lastMinute_; }
  bool Empty() const { return lastMinute_ < 0; }

  // The samples within the span ending at `nowMinute`, oldest first: the minute slots for the
  // hour and the day, the hour slots for the week.
  std::vector<Point> Window(ChartSpan span, std::int64_t nowMinute) const;
  static int SpanMinutes(ChartSpan span);

  std::string Encode() const;
  static std::optional<SampleRing> Decode(std::string_view text);

  // The value a code stands for (for the axis labels) and the code of a value.
  static BigInt ValueOf(double log10Value);
  static double Log10(const BigInt& value);

 private:
  // Codes: 0 marks an empty slot, 1 a value below 1, then the logarithm's steps.
  struct Slot {
    std::uint32_t income = 0;  // 16 bits used
    std::uint32_t gold = 0;    // 24 bits used
    bool Empty() const { return income == 0; }
  };
  struct Scale {
    double stepsPerDecade;
    std::uint32_t largestCode;
  };
  static constexpr Scale IncomeScale{128, 0xffff};
  static constexpr Scale GoldScale{8192, 0xffffff};
  static std::uint32_t CodeOf(double log10Value, Scale scale);
  static double LogOf(std::uint32_t code, Scale scale);
  void UpdateHour(std::int64_t hour);

  std::array<Slot, MinuteSlots> minutes_{};
  std::array<Slot, HourSlots> hours_{};
  std::int64_t lastMinute_ = -1;
};
