#pragma once
// What the balance simulator writes: the time series as CSV, the milestone table as Markdown and
// a chart of the main curves as SVG (log scale for amounts, which span many orders).

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// One row of the time series.
struct BalanceSample {
  double seconds = 0;   // game time played
  std::string gold;     // decimal integers: amounts outgrow every machine number
  std::string milk;
  double incomePerSecond = 0;  // the model: what the cows and the factory can make, boosted
  double earnedPerSecond = 0;  // measured: gold gained since the row before, per second played
  double milkPerSecond = 0;
  double salesPerSecond = 0;
  int playerLevel = 1;
  int factoryLevel = 1;
  int speciesUnlocked = 0;
  int money = 0;
  int fragments = 0;
  int boostersActive = 0;
  int purchases = 0;
};

// Game seconds at which each milestone was first reached.
struct BalanceMilestones {
  std::map<int, double> playerLevel;
  std::map<int, double> speciesUnlocked;
  std::map<int, double> factoryTier;  // factory levels 1, 11, 21, ...: the price steps grow tenfold
  // Takes a sample's figures; a value seen for the first time is stamped with its time.
  void Note(const BalanceSample& sample);
};

void WriteBalanceCsv(const std::vector<BalanceSample>& samples, std::ostream& out);
void WriteBalanceMilestones(const BalanceMilestones& milestones, const std::string& title, std::ostream& out);
void WriteBalanceChart(const std::vector<BalanceSample>& samples, const std::string& title, std::ostream& out);
