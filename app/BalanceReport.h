#pragma once
// What the balance simulator writes: the time series as CSV, the milestone table as Markdown and
// a chart of the main curves as SVG (log scale for amounts, which span many orders).

#include "core/BigInt.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// One row of the time series.
struct BalanceSample {
  double seconds = 0;  // game time played
  std::string gold;    // decimal integers: amounts outgrow every machine number
  std::string milk;
  double incomePerSecond = 0;  // the model: what the cows and the factory can make, boosted
  double earnedPerSecond = 0;  // measured: gold gained since the row before, per second played
  // That gold in full and the seconds it took in: a late game's rate outgrows a double.
  BigInt earned;
  double earnedOverSeconds = 0;
  double milkPerSecond = 0;
  double salesPerSecond = 0;
  int playerLevel = 1;
  int factoryLevel = 1;
  int speciesUnlocked = 0;
  int money = 0;
  int fragments = 0;
  int boostersActive = 0;
  int purchases = 0;
  int stars = 0;  // of all species together

  // Sets the measured rate from the gold gained over `seconds` (more than 0).
  void SetEarned(BigInt gold, double seconds);
};

// Game seconds at which each milestone was first reached.
struct BalanceMilestones {
  std::map<int, double> playerLevel;
  std::map<int, double> speciesUnlocked;
  std::map<int, double> factoryTier;  // factory levels 1, 11, 21, ...: the price steps grow tenfold
  std::map<int, double> stars;
  // The pace the tuning aims at: how long the model income stays the same, and how long the
  // player goes without a purchase that raises it (a purchase the cows or the factory cannot
  // turn into income does not count).
  struct Pace {
    double longestFlat = 0;          // seconds
    double flatInLongStretches = 0;  // seconds in flat stretches of LongFlatSeconds or more
    double longestWithoutGain = 0;   // seconds
    int gapsOverLimit = 0;           // gaps of more than GainLimitSeconds between such purchases
  };
  static constexpr double LongFlatSeconds = 600, GainLimitSeconds = 300;
  // Takes a sample's figures; a value seen for the first time is stamped with its time.
  void Note(const BalanceSample& sample);
  // The pace up to the last sample noted, the stretches still open at that point included.
  Pace PaceSoFar() const;

 private:
  void EndFlat(double at, Pace& pace) const;
  void EndGap(double at, Pace& pace) const;
  bool noted_ = false;
  double lastSeconds_ = 0, lastIncome_ = 0, flatSince_ = 0, gainSince_ = 0;
  int lastPurchases_ = 0;
  Pace pace_;
};

void WriteBalanceCsv(const std::vector<BalanceSample>& samples, std::ostream& out);
void WriteBalanceMilestones(const BalanceMilestones& milestones, const std::string& title, std::ostream& out);
void WriteBalanceChart(const std::vector<BalanceSample>& samples, const std::string& title,
                       std::ostream& out);
