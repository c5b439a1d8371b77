/*
 * Counts what the player does as big integers, adding each amount to a lifetime table and to a
 * table for the current day. Static calls reach the running component through `instance`, and
 * AddHere changes both tables and marks them unwritten. The store calls Write back before it
 * saves, so counting itself never touches the store. Awake has to read the stored day before
 * comparing it with today's, or a restart would clear the day's counts.
 */
#include "core/Tally.h"

#include "core/BaseUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/time/GameTime.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>

Tally* Tally::instance = nullptr;

namespace {

// Indexed by Tallied, so the order must match the enum: index 8 is both Taps and "taps". The names
// are also the stored keys; a renamed one would read as absent and start at zero.
constexpr std::array<std::string_view, Tally::Count> Names = {
    "milkMade",        "bottlesSold",    "goldEarned",    "goldSpent",       "moneyEarned", "moneySpent",
    "fragmentsEarned", "fragmentsSpent", "taps",          "upgrades",        "unlocks",     "videosWatched",
    "chestsOpened",    "daysPlayed",     "secondsPlayed", "secondsAwayPaid",
};

constexpr std::int64_t DayZoneSeconds = 8 * 3600;
constexpr std::int64_t SecondsPerDay = 86400;

// The amounts of one stored table; null when any present value is not a whole amount ≥ 0.
std::optional<std::array<BigInt, Tally::Count>> ReadTable(const nlohmann::json& table) {
  std::array<BigInt, Tally::Count> values;
  if (!table.is_object()) return std::nullopt;
  for (int i = 0; i < Tally::Count; ++i) {
    auto found = table.find(std::string(Names[std::size_t(i)]));
    if (found == table.end()) continue;  // a tally added later starts at zero
    // Amounts are texts because they can outgrow a JSON number. One bad amount rejects the whole
    // table, so no half-read table is used.
    if (!found->is_string()) return std::nullopt;
    std::optional<BigInt> value = BigInt::TryParse(found->get<std::string>());
    if (!value || value->Sign() < 0) return std::nullopt;
    values[std::size_t(i)] = std::move(*value);
  }
  return values;
}

// Appends {"name": "amount", ...}; written by hand rather than through a JSON tree, since the
// store takes it at every commit point (four times a second) and the milk changes every frame.
void AppendTable(const std::array<BigInt, Tally::Count>& values, std::string& digits, std::string& out) {
  out += '{';
  for (int i = 0; i < Tally::Count; ++i) {
    if (i > 0) out += ',';
    out += '"';
    out += Names[std::size_t(i)];
    out += "\":\"";
    values[std::size_t(i)].WriteDecimal(digits);
    out += digits;
    out += '"';
  }
  out += '}';
}

std::int64_t CalendarDay() {
  return Tally::DayOf(BaseUtils::GetTimeStamp(true));
}

}  // namespace

std::string_view Tally::Name(Tallied what) {
  return Names[std::size_t(what)];
}

std::int64_t Tally::DayOf(std::int64_t unixSeconds) {
  const std::int64_t local = unixSeconds + DayZoneSeconds;
  // Division truncates toward zero, so negative seconds are shifted first to round down. Unix
  // second 57600 becomes 86400 local, day 1; -28801 becomes -1 local, then -86400 / 86400, day -1.
  return local >= 0 ? local / SecondsPerDay : (local - SecondsPerDay + 1) / SecondsPerDay;
}

void Tally::Awake() {
  instance = this;
  Read();
  platform::Prefs().SetWriteBehind(this, [this] { Write(); });
  const std::int64_t today = CalendarDay();
  // On a first run `day_` is 0, so this also counts the first day as played.
  if (today != day_) TurnDay(today);
}

void Tally::OnDestroy() {
  Write();
  // The callback captures `this`, so it is cleared before the component goes, after Write has
  // handed over the last counts.
  platform::Prefs().SetWriteBehind(this, {});
  if (instance == this) instance = nullptr;
}

void Tally::Update() {
  const std::int64_t today = CalendarDay();
  // Turned before the play time is added, so seconds completed in this frame go to the new day.
  if (today != day_) TurnDay(today);
  playFraction_ += platform::Time().UnscaledDeltaTime();
  if (playFraction_ >= 1) {
    // With 0.75 carried and a frame of 2.5 seconds, 3 seconds are counted and 0.25 is carried on.
    const double whole = std::floor(playFraction_);
    playFraction_ -= whole;
    AddHere(Tallied::SecondsPlayed, BigInt(std::int64_t(whole)));
  }
}

void Tally::TurnDay(std::int64_t day) {
  day_ = day;
  // Cleared before DaysPlayed is added; the other way round today's table would lose the played
  // day.
  today_ = {};
  AddHere(Tallied::DaysPlayed, BigInt(1));
}

void Tally::AddHere(Tallied what, const BigInt& amount) {
  totals_[std::size_t(what)] += amount;
  today_[std::size_t(what)] += amount;
  unwritten_ = true;
}

void Tally::Add(Tallied what, const BigInt& amount) {
  if (instance && amount.Sign() > 0) instance->AddHere(what, amount);
}

// A change of -30 adds 30 to `spent`, so both tallies only grow; zero counts nowhere.
void Tally::AddFlow(Tallied earned, Tallied spent, const BigInt& change) {
  if (change.Sign() > 0)
    Add(earned, change);
  else if (change.Sign() < 0)
    Add(spent, -change);
}

void Tally::Report(TaskType type, int num, std::string_view money) {
  switch (type) {
    case TaskType::SellMilk:
      Add(Tallied::BottlesSold, BigInt(1));
      break;
    case TaskType::ClickCow:
      Add(Tallied::Taps, BigInt(1));
      break;
    case TaskType::Upgrade:
      Add(Tallied::Upgrades, BigInt(1));
      break;
    case TaskType::UnlockStage:
      Add(Tallied::Unlocks, BigInt(1));
      break;
    case TaskType::LookAds:
      Add(Tallied::VideosWatched, BigInt(1));
      break;
    case TaskType::MakeMoney:
      // A text that does not parse is dropped here, and Add drops an amount of zero or less.
      if (std::optional<BigInt> gain = BigInt::TryParse(money)) Add(Tallied::GoldEarned, *gain);
      break;
    default:
      break;  // levels, stages and play minutes are not tallies
  }
}

void Tally::Read() {
  platform::PrefsStore& prefs = platform::Prefs();
  const std::string text = prefs.GetString(StoreKey, "");
  if (text.empty()) return;
  // Parsing without exceptions gives a discarded value for broken text; it is not an object, so it
  // ends in the same branch as a missing day or table.
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  std::optional<std::array<BigInt, Count>> totals, today;
  if (stored.is_object() && stored.contains("day") && stored["day"].is_number_integer()) {
    totals = ReadTable(stored.value("total", nlohmann::json()));
    today = ReadTable(stored.value("today", nlohmann::json()));
  }
  if (!totals || !today) {
    platform::LogError(
        "Tally: the stored \"{}\" cannot be read; it is kept under \"{}\" and the statistics start "
        "again from zero",
        StoreKey, CorruptKey);
    prefs.SetString(CorruptKey, text);
    // Marked unwritten so that the next Write replaces the unreadable text even if nothing is
    // counted before it.
    unwritten_ = true;
    return;
  }
  totals_ = std::move(*totals);
  today_ = std::move(*today);
  day_ = stored["day"].get<std::int64_t>();
}

void Tally::Write() {
  if (!unwritten_) return;
  text_.assign("{\"day\":");
  text_ += std::to_string(day_);
  text_ += ",\"total\":";
  AppendTable(totals_, digits_, text_);
  text_ += ",\"today\":";
  AppendTable(today_, digits_, text_);
  text_ += '}';
  platform::Prefs().SetString(StoreKey, text_);
  unwritten_ = false;
}
