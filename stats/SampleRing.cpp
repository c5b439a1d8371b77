#include "stats/SampleRing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double StepsPerDecade = 128;
constexpr std::uint16_t ZeroCode = 1;  // a value below 1; 0 marks an empty slot
constexpr std::uint16_t FirstLogCode = 2;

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

template <std::size_t N>
void PutSlots(const std::array<std::array<std::uint16_t, 2>, N>& slots, std::vector<std::uint8_t>& out) {
  out.clear();
  for (const auto& slot : slots)
    for (std::uint16_t code : slot) {
      out.push_back(std::uint8_t(code >> 8));
      out.push_back(std::uint8_t(code & 0xff));
    }
}

template <std::size_t N>
bool GetSlots(std::string_view text, std::array<std::array<std::uint16_t, 2>, N>& slots) {
  std::optional<std::vector<std::uint8_t>> bytes = FromBase64(text);
  if (!bytes || bytes->size() != N * 4) return false;
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = 0; j < 2; ++j)
      slots[i][j] = std::uint16_t((*bytes)[i * 4 + j * 2] << 8 | (*bytes)[i * 4 + j * 2 + 1]);
  return true;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : (a - b + 1) / b;
}
std::size_t SlotOf(std::int64_t index, int slots) {
  return std::size_t(index - FloorDiv(index, slots) * slots);
}

}  // namespace

static_assert(SampleRing::MinuteSlots * 4 % 3 == 0 && SampleRing::HourSlots * 4 % 3 == 0);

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
  return BigInt::FromDouble(std::round(std::pow(10.0, log10Value - (exponent - 15)))) *
         BigInt::Pow10(exponent - 15);
}

std::uint16_t SampleRing::CodeOf(const BigInt& value) {
  if (value < BigInt(1)) return ZeroCode;
  const double steps = std::round(Log10(value) * StepsPerDecade);
  return std::uint16_t(std::min(steps + FirstLogCode, 65535.0));
}

double SampleRing::LogOf(std::uint16_t code) {
  if (code < FirstLogCode) return -std::numeric_limits<double>::infinity();
  return (code - FirstLogCode) / StepsPerDecade;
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
  if (minute < lastMinute_) return;
  if (lastMinute_ >= 0) {
    // The slots the closed game left behind hold samples a day or a week old: they are emptied.
    for (std::int64_t m = lastMinute_ + 1; m < minute && m <= lastMinute_ + MinuteSlots; ++m)
      minutes_[SlotOf(m, MinuteSlots)] = {};
    const std::int64_t lastHour = FloorDiv(lastMinute_, 60), hour = FloorDiv(minute, 60);
    for (std::int64_t h = lastHour + 1; h < hour && h <= lastHour + HourSlots; ++h)
      hours_[SlotOf(h, HourSlots)] = {};
  }
  minutes_[SlotOf(minute, MinuteSlots)] = {CodeOf(income), CodeOf(gold)};
  lastMinute_ = minute;
  UpdateHour(FloorDiv(minute, 60));
}

void SampleRing::UpdateHour(std::int64_t hour) {
  // The mean of the hour's incomes, taken relative to the largest so that no power of ten
  // overflows a double.
  double largest = -std::numeric_limits<double>::infinity();
  std::vector<double> incomes;
  std::uint16_t gold = 0;
  for (std::int64_t m = hour * 60; m < hour * 60 + 60 && m <= lastMinute_; ++m) {
    if (m <= lastMinute_ - MinuteSlots) continue;
    const Slot& slot = minutes_[SlotOf(m, MinuteSlots)];
    if (slot[0] == 0) continue;
    incomes.push_back(LogOf(slot[0]));
    largest = std::max(largest, incomes.back());
    gold = slot[1];
  }
  if (incomes.empty()) return;
  std::uint16_t incomeCode = ZeroCode;
  if (std::isfinite(largest)) {
    double sum = 0;
    for (double income : incomes) sum += std::isfinite(income) ? std::pow(10.0, income - largest) : 0;
    const double mean = largest + std::log10(sum / double(incomes.size()));
    incomeCode = mean < 0
                     ? ZeroCode
                     : std::uint16_t(std::min(std::round(mean * StepsPerDecade) + FirstLogCode, 65535.0));
  }
  hours_[SlotOf(hour, HourSlots)] = {incomeCode, gold};
}

std::vector<SampleRing::Point> SampleRing::Window(ChartSpan span, std::int64_t nowMinute) const {
  std::vector<Point> points;
  if (Empty()) return points;
  auto sampleOf = [](const Slot& slot) { return Sample{LogOf(slot[0]), LogOf(slot[1])}; };
  if (span == ChartSpan::Week) {
    const std::int64_t nowHour = FloorDiv(nowMinute, 60), lastHour = FloorDiv(lastMinute_, 60);
    for (std::int64_t h = nowHour - HourSlots + 1; h <= nowHour; ++h) {
      if (h > lastHour || h <= lastHour - HourSlots) continue;
      const Slot& slot = hours_[SlotOf(h, HourSlots)];
      if (slot[0] == 0) continue;
      points.push_back({double(std::max<std::int64_t>(0, nowMinute - (h * 60 + 59))), sampleOf(slot)});
    }
    return points;
  }
  for (std::int64_t m = nowMinute - SpanMinutes(span) + 1; m <= nowMinute; ++m) {
    if (m > lastMinute_ || m <= lastMinute_ - MinuteSlots) continue;
    const Slot& slot = minutes_[SlotOf(m, MinuteSlots)];
    if (slot[0] == 0) continue;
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
  if (error != std::errc() || at != end || ring.lastMinute_ < -1) return std::nullopt;
  if (!GetSlots(parts[2], ring.minutes_) || !GetSlots(parts[3], ring.hours_)) return std::nullopt;
  return ring;
}
