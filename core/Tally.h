#pragma once
// The one place the player's doings are counted: lifetime totals kept from the first run that
// has it, each with its value for the current calendar day. Every countable event that the task
// list counts reaches it through ValueUtils::AddTaskCount before the task list hears the same
// report; the currency flows come from GameManager's Add operations, chests, paid time away and
// play time from their own owners. The statistics panel reads it; nothing else keeps a count.
//
// Stored (preferences): "statistics" as JSON text {"day", "total", "today"}, amounts as decimal
// texts; written behind at the store's commit points. A value that cannot be read is logged,
// kept under "statistics.corrupt", and the counts start again from zero (they pay nothing).
//
// Lifecycle: Awake publishes `instance`, reads the stored counts and starts the day; Update adds
// play time and turns the day when the calendar day (UTC+8, as the sign-in's) changes. Reports
// made while no tally runs (tests of other features) are dropped.

#include "core/BigInt.h"
#include "core/RecordEnums.h"
#include "platform/scene/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class Tallied {
  MilkMade,
  BottlesSold,
  GoldEarned,
  GoldSpent,
  MoneyEarned,
  MoneySpent,
  FragmentsEarned,
  FragmentsSpent,
  Taps,
  Upgrades,
  Unlocks,
  VideosWatched,
  ChestsOpened,
  DaysPlayed,
  SecondsPlayed,
  SecondsAwayPaid,
};

class Tally : public platform::ComponentOf<Tally> {
 public:
  static constexpr int Count = int(Tallied::SecondsAwayPaid) + 1;
  static constexpr std::string_view StoreKey = "statistics";
  static constexpr std::string_view CorruptKey = "statistics.corrupt";
  static Tally* instance;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Adds `amount` (not negative) to the running tally; does nothing while none runs.
  static void Add(Tallied what, const BigInt& amount);
  // Adds a signed change of a currency: a gain to `earned`, a loss to `spent`.
  static void AddFlow(Tallied earned, Tallied spent, const BigInt& change);
  // Counts one report of ValueUtils::AddTaskCount (the types the statistics show).
  static void Report(TaskType type, int num, std::string_view money);

  const BigInt& Total(Tallied what) const { return totals_[std::size_t(what)]; }
  const BigInt& Today(Tallied what) const { return today_[std::size_t(what)]; }
  // The stored JSON name of each tally (also the suffix of its localization term).
  static std::string_view Name(Tallied what);

  // The calendar day (UTC+8) of a Unix second, as days since 1970-01-01.
  static std::int64_t DayOf(std::int64_t unixSeconds);

 private:
  void Read();
  void Write();
  // A new calendar day: today's values start at zero and the day counts as played.
  void TurnDay(std::int64_t day);
  void AddHere(Tallied what, const BigInt& amount);

  std::array<BigInt, Count> totals_;
  std::array<BigInt, Count> today_;
  std::int64_t day_ = 0;
  // Play time below a whole second, carried to the next frame.
  double playFraction_ = 0;
  bool unwritten_ = false;
  // Kept for their storage: the stored text is rebuilt at every commit point that follows a change.
  std::string text_;
  std::string digits_;
};
