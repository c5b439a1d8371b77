/*
 * Turns a window of stored samples into the points and axis values of the statistics chart. The
 * samples are thinned to one per time slice, scaled against the largest of them and mapped to
 * fractions of the plot. Amounts stay logarithms until they are scaled, because they may lie far
 * beyond a double.
 */
#include "stats/ChartPlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

ChartPlot ChartPlot::Of(const std::vector<SampleRing::Point>& window, ChartSeries series, ChartSpan span,
                        int maxPoints) {
  ChartPlot plot;
  if (window.empty()) return plot;
  const double spanMinutes = SampleRing::SpanMinutes(span);
  const double slot = span == ChartSpan::Week ? 60 : 1;
  // A slice is no shorter than the spacing of the stored slots: at 400 points a day gives
  // ceil(1440 / 400) = 4 minutes, a week 60, since ceil(25.2) = 26 is less.
  const double slice = std::max(slot, std::ceil(spanMinutes / std::max(1, maxPoints)));

  // The last sample of each slice, as (minutes ago, log10 value).
  std::vector<std::pair<double, double>> kept;
  for (const SampleRing::Point& point : window) {
    const double value = series == ChartSeries::Income ? point.sample.incomeLog : point.sample.goldLog;
    const bool sameSlice =
        !kept.empty() && std::floor(kept.back().first / slice) == std::floor(point.minutesAgo / slice);
    if (sameSlice)
      kept.back() = {point.minutesAgo, value};
    else
      kept.emplace_back(point.minutesAgo, value);
  }

  // Values relative to the largest, so that no power of ten overflows a double.
  double largest = -std::numeric_limits<double>::infinity();
  for (const auto& [ago, value] : kept) largest = std::max(largest, value);
  const bool allZero = !std::isfinite(largest);
  std::vector<double> relative;
  for (const auto& [ago, value] : kept)
    relative.push_back(allZero || !std::isfinite(value) ? 0 : std::pow(10.0, value - largest));
  const double lowest = *std::min_element(relative.begin(), relative.end());
  const double high = allZero ? 0 : 1;
  const bool fromZero = series == ChartSeries::Income || high - lowest < 1e-9;
  const double low = fromZero ? 0 : lowest;
  // Adding logarithms undoes the scaling: with a largest of 300, the fraction 0.5 becomes about
  // 10^299.7.
  auto valueAt = [largest, allZero](double fraction) {
    return allZero || fraction <= 0 ? BigInt(0) : SampleRing::ValueOf(largest + std::log10(fraction));
  };
  plot.top = valueAt(high);
  plot.middle = valueAt((high + low) / 2);
  plot.bottom = valueAt(low);

  const float gap = std::numeric_limits<float>::quiet_NaN();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // With a slice of 4 minutes, points 8 apart are parted and points 4 apart joined.
    if (i > 0 && kept[i - 1].first - kept[i].first > slice * 1.5) plot.points.push_back({gap, gap});
    const double y = high > low ? (relative[i] - low) / (high - low) : 0;
    plot.points.push_back({float(1 - kept[i].first / spanMinutes), float(y)});
  }
  return plot;
}
