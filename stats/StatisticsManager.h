#pragma once
// The statistics panel: every tally (core/Tally) with its lifetime total and today's value, the
// best income per second so far, and a chart of income per second or gold over the last hour,
// day or week, the player's pick. The manager takes one sample a minute of the game clock into
// its ring (stats/SampleRing): the gold earned per second since the last sample, and the gold.
// A minute in which time away was paid keeps the income before it: a night's earnings paid at
// once are not a minute's income. The panel opens from its button in the settings.
//
// Stored (preferences): "statisticsSamples" the ring's text, "statisticsBestIncome" the best
// income per second as decimal text. Garbled values are logged, the chart starts empty and the
// best income from 0; the tallies are untouched.
//
// Lifecycle: Start reads the ring and the best income, adds the settings button and subscribes
// to the notation; Update samples at each new minute and refreshes the open panel once a second.
//
// Properties (scene content):
//   statsDialog  the panel; its "Content" holds "Chart" (tab buttons "Income", "Gold", "Hour",
//                "Day", "Week"; "Plot" with the LineGraph "Line", the Texts "YTop", "YMid",
//                "YBottom", "XLeft", "XMid", "XRight", "Empty"), the Text "Best", and "List"
//                whose hidden child "Row" (Texts "Name", "Total", "Today") is copied per tally

#include "core/BigInt.h"
#include "platform/scene/Component.h"
#include "stats/ChartPlot.h"
#include "stats/SampleRing.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class StatisticsManager : public platform::ComponentOf<StatisticsManager> {
 public:
  static constexpr std::string_view SamplesKey = "statisticsSamples";
  static constexpr std::string_view BestIncomeKey = "statisticsBestIncome";
  // Points drawn at most across the chart; a day's minutes are thinned to this many.
  static constexpr int MaxChartPoints = 240;

  void Start() override;
  void Update() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  void ShowStatsDialog();
  void HideStatsDialog();
  void ShowIncome() { SetSeries(ChartSeries::Income); }
  void ShowGold() { SetSeries(ChartSeries::Gold); }
  void ShowHour() { SetSpan(ChartSpan::Hour); }
  void ShowDay() { SetSpan(ChartSpan::Day); }
  void ShowWeek() { SetSpan(ChartSpan::Week); }

  const SampleRing& Samples() const { return samples_; }
  const BigInt& BestIncome() const { return bestIncome_; }
  platform::Node* StatsDialog() const { return statsDialog; }

 private:
  void ReadStored();
  void TakeSample(std::int64_t nowSeconds);
  void SetSeries(ChartSeries series);
  void SetSpan(ChartSpan span);
  void BuildRows();
  void Refresh();
  void RefreshRows();
  void RefreshChart();
  void RefreshTabs();

  platform::Node* statsDialog = nullptr;
  std::shared_ptr<platform::Sequence> statsDialogSequence;
  platform::Node* content_ = nullptr;

  SampleRing samples_;
  BigInt bestIncome_;
  ChartSeries series_ = ChartSeries::Income;
  ChartSpan span_ = ChartSpan::Hour;
  // The start of the sample being measured: its minute, second, gold earned and time away paid.
  std::int64_t markMinute_ = -1;
  std::int64_t markSeconds_ = 0;
  BigInt markGoldEarned_;
  BigInt markAwayPaid_;
  BigInt lastIncome_;
  float refreshTimer_ = 0;
  // The stored samples could not be read: the empty chart says so until the first new sample.
  bool chartReset_ = false;
};
