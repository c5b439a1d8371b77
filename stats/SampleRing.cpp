/*
 * Keeps samples in two rings of small integer codes and turns the rings to and from text. Record
 * writes a minute slot, then has UpdateHour rebuild that hour's slot from the minute ring; Window
 * reads one of the rings back as logarithms. A slot carries no time of its own: its minute or hour
 * follows from lastMinute_, so the slots of skipped times must be emptied and a reader must stay
 * within the ring's reach behind lastMinute_. Encode and Decode therefore carry that minute along
 * with both rings.
 */
#include "stats/SampleRing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t ZeroCode = 1;
constexpr std::uint32_t FirstLogCode = 2;

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Standard base64; both rings are whole multiples of three bytes, so it never pads.
std::string Base64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve(bytes.size() / 3 * 4);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t chunk =
        std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out += Alphabet[chunk >> shift & 63];
  }
  return out;
}

// Takes unpadded text: '=' is not in Alphabet, so it is refused like any foreign character.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t chunk = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const std::size_t value = Alphabet.find(text[i + j]);
      if (value == std::string_view::npos) return std::nullopt;
      chunk = chunk << 6 | std::uint32_t(value);
    }
    for (int shift = 16; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(chunk >> shift));
  }
  return bytes;
}

template <typename Slots>
void PutSlots(const Slots& slots, std::vector<std::uint8_t>& out) {
  out.clear();
  // The loop variable is one byte wide, which cuts each shifted code to its low eight bits: income
  // 0x0102 gives 1, then 2.
  for (const auto& slot : slots)
    for (std::uint8_t byte : {slot.income >> 8, slot.income, slot.gold >> 16, slot.gold >> 8, slot.gold})
      out.push_back(byte);
}

// On false the slots may already be partly filled, so the caller must drop them, as Decode does
// with its ring.
template <typename Slots>
bool GetSlots(std::string_view text, Slots& slots) {
  std::optional<std::vector<std::uint8_t>> bytes = FromBase64(text);
  if (!bytes || bytes->size() != slots.size() * 5) return false;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::uint8_t* b = bytes->data() + i * 5;
    slots[i].income = std::uint32_t(b[0]) << 8 | b[1];
    slots[i].gold = std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 8 | b[4];
    if ((slots[i].income == 0) != (slots[i].gold == 0)) return false;  // half a sample
  }
  return true;
}

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 60 gives -60 / 60
// = -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : (a - b + 1) / b;
}
// Stays within 0 and slots - 1 for negative indexes too: with 1440 slots, 1441 gives 1 and -1
// gives 1439.
std::size_t SlotOf(std::int64_t index, int slots) {
  return std::size_t(index - FloorDiv(index, slots) * slots);
}

}  // namespace

// Base64 above works in groups of three bytes and would drop a remainder; the rings take 7200 and
// 840 bytes.
static_assert(SampleRing::MinuteSlots * SampleRing::SlotBytes % 3 == 0 &&
              SampleRing::HourSlots * SampleRing::SlotBytes % 3 == 0);

double SampleRing::Log10(const BigInt& value) {
  if (value.Sign() <= 0) return -std::numeric_limits<double>::infinity();
  const std::size_t bits = value.BitLength();
  if (bits <= 1000) return std::log10(value.ToDouble());
  // Past double's range: the leading 64 bits and the power of two they stand for.
  const int shift = int(bits) - 64;
  return std::log10((value / BigInt::Pow2(shift)).ToDouble()) + shift * std::log10(2.0);
}

BigInt SampleRing::ValueOf(double log10Value) {
  if (!std::isfinite(log10Value) || log10Value < 0) return BigInt(0);
  const int exponent = int(std::floor(log10Value));
  if (exponent <= 15) return BigInt::FromDouble(std::round(std::pow(10.0, log10Value)));
  // A double supplies the leading 16 digits and a power of ten the rest: 20.3 becomes about
  // 10^15.3 times 10^5.
  return BigInt::FromDouble(std::round(std::pow(10.0, log10Value - (exponent - 15)))) *
         BigInt::Pow10(exponent - 15);
}

std::uint32_t SampleRing::CodeOf(double log10Value, Scale scale) {
  if (!(log10Value >= 0)) return ZeroCode;  // below 1, 0 included (−inf)
  // An income of 100 has the logarithm 2 and so the code 2 * 128 + 2 = 258, which LogOf turns back
  // into 2. Larger values stop at the largest code, so they still fit the bytes PutSlots writes.
  const double steps = std::round(log10Value * scale.stepsPerDecade) + FirstLogCode;
  return std::uint32_t(std::min(steps, double(scale.largestCode)));
}

double SampleRing::LogOf(std::uint32_t code, Scale scale) {
  if (code < FirstLogCode) return -std::numeric_limits<double>::infinity();
  return (code - FirstLogCode) / scale.stepsPerDecade;
}

int SampleRing::SpanMinutes(ChartSpan span) {
  switch (span) {
    case ChartSpan::Hour:
      return 60;
    case ChartSpan::Day:
      return MinuteSlots;
    case ChartSpan::Week:
      return HourSlots * 60;
  }
  return 60;
}

void SampleRing::Record(std::int64_t minute, const BigInt& income, const BigInt& gold) {
  // The last minute itself may come again; it then overwrites its slot.
  if (minute < lastMinute_) return;
  if (lastMinute_ >= 0) {
    // The slots the closed game left behind hold samples a day or a week old: they are emptied.
    for (std::int64_t m = lastMinute_ + 1; m < minute && m <= lastMinute_ + MinuteSlots; ++m)
      minutes_[SlotOf(m, MinuteSlots)] = {};
    // Both loops stop after one full ring, however long the absence was. From minute 100 to 103
    // the first one empties 101 and 102. The new hour's own slot needs no clearing, since
    // UpdateHour overwrites it.
    const std::int64_t lastHour = FloorDiv(lastMinute_, 60), hour = FloorDiv(minute, 60);
    for (std::int64_t h = lastHour + 1; h < hour && h <= lastHour + HourSlots; ++h)
      hours_[SlotOf(h, HourSlots)] = {};
  }
  minutes_[SlotOf(minute, MinuteSlots)] = {CodeOf(Log10(income), IncomeScale),
                                           CodeOf(Log10(gold), GoldScale)};
  // Must come before UpdateHour, which reads no minute past lastMinute_.
  lastMinute_ = minute;
  UpdateHour(FloorDiv(minute, 60));
}

void SampleRing::UpdateHour(std::int64_t hour) {
  // The mean of the hour's incomes, taken relative to the largest so that no power of ten
  // overflows a double.
  double largest = -std::numeric_limits<double>::infinity();
  std::vector<double> incomes;
  std::uint32_t gold = 0;
  for (std::int64_t m = hour * 60; m < hour * 60 + 60 && m <= lastMinute_; ++m) {
    if (m <= lastMinute_ - MinuteSlots) continue;
    const Slot& slot = minutes_[SlotOf(m, MinuteSlots)];
    // Unrecorded minutes do not count towards the mean, while a recorded income of 0 does and
    // lowers it.
    if (slot.Empty()) continue;
    incomes.push_back(LogOf(slot.income, IncomeScale));
    largest = std::max(largest, incomes.back());
    gold = slot.gold;
  }
  if (incomes.empty()) return;
  double mean = largest;
  if (std::isfinite(largest)) {
    double sum = 0;
    // Incomes of 100 and 300 become 1/3 and 1; their mean, 2/3, stands for 200.
    for (double income : incomes) sum += std::isfinite(income) ? std::pow(10.0, income - largest) : 0;
    mean = largest + std::log10(sum / double(incomes.size()));
  }
  hours_[SlotOf(hour, HourSlots)] = {CodeOf(mean, IncomeScale), gold};
}

std::vector<SampleRing::Point> SampleRing::Window(ChartSpan span, std::int64_t nowMinute) const {
  std::vector<Point> points;
  if (Empty()) return points;
  auto sampleOf = [](const Slot& slot) {
    return Sample{LogOf(slot.income, IncomeScale), LogOf(slot.gold, GoldScale)};
  };
  if (span == ChartSpan::Week) {
    const std::int64_t nowHour = FloorDiv(nowMinute, 60), lastHour = FloorDiv(lastMinute_, 60);
    for (std::int64_t h = nowHour - HourSlots + 1; h <= nowHour; ++h) {
      // Beyond these bounds the slot stands for a different hour, whose sample must not appear
      // under this one.
      if (h > lastHour || h <= lastHour - HourSlots) continue;
      const Slot& slot = hours_[SlotOf(h, HourSlots)];
      if (slot.Empty()) continue;
      // An hour is dated by its last minute, and the running hour, which ends in the future, by
      // now: at minute 125, hour 1 ends at 119 and lies 6 minutes back, while hour 2 ends at 179
      // and gets 0.
      points.push_back({double(std::max<std::int64_t>(0, nowMinute - (h * 60 + 59))), sampleOf(slot)});
    }
    return points;
  }
  for (std::int64_t m = nowMinute - SpanMinutes(span) + 1; m <= nowMinute; ++m) {
    if (m > lastMinute_ || m <= lastMinute_ - MinuteSlots) continue;
    const Slot& slot = minutes_[SlotOf(m, MinuteSlots)];
    if (slot.Empty()) continue;
    points.push_back({double(nowMinute - m), sampleOf(slot)});
  }
  return points;
}

std::string SampleRing::Encode() const {
  std::vector<std::uint8_t> bytes;
  std::string text = "1;" + std::to_string(lastMinute_) + ";";
  PutSlots(minutes_, bytes);
  text += Base64(bytes);
  text += ';';
  PutSlots(hours_, bytes);
  text += Base64(bytes);
  return text;
}

std::optional<SampleRing> SampleRing::Decode(std::string_view text) {
  std::array<std::string_view, 4> parts;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The first three parts must end in a semicolon; the last takes all that remains, so a surplus
    // semicolon shows up there and is refused below.
    const std::size_t end = i + 1 < parts.size() ? text.find(';') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    parts[i] = text.substr(0, end);
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  if (parts[0] != "1" || parts[3].find(';') != std::string_view::npos) return std::nullopt;
  SampleRing ring;
  const char* begin = parts[1].data();
  const char* end = begin + parts[1].size();
  auto [at, error] = std::from_chars(begin, end, ring.lastMinute_);
  // The number must fill its part entirely. -1 is allowed because a ring without samples encodes
  // it.
  if (error != std::errc() || at != end || ring.lastMinute_ < -1) return std::nullopt;
  if (!GetSlots(parts[2], ring.minutes_) || !GetSlots(parts[3], ring.hours_)) return std::nullopt;
  return ring;
}
