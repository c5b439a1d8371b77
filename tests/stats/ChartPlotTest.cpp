/*
 * Checks how ChartPlot::Of turns a window of samples, oldest first, into points between 0 and 1
 * and three axis values. Samples hold base-10 logarithms, yet heights and axis values come out on
 * a linear scale. Age sets x: 30 minutes ago in a day's span lies at 1 - 30/1440.
 */
#include "stats/ChartPlot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Amounts must be above zero here, since the logarithm of 0 is minus infinity.
SampleRing::Point At(double minutesAgo, double income, double gold) {
  return {minutesAgo, {std::log10(income), std::log10(gold)}};
}

TEST(ChartPlotTest, ScalesFromTheLowestToTheHighestValueOfTheWindow) {
  const ChartPlot plot = ChartPlot::Of({At(30, 100, 1000), At(29, 200, 2000), At(28, 300, 3000)},
                                       ChartSeries::Gold, ChartSpan::Day, 1440);
  ASSERT_EQ(plot.points.size(), 3u);
  EXPECT_FLOAT_EQ(plot.points[0].x, 1 - 30.0f / 1440);
  EXPECT_FLOAT_EQ(plot.points[2].x, 1 - 28.0f / 1440);
  EXPECT_NEAR(plot.points[0].y, 0, 1e-5);
  EXPECT_NEAR(plot.points[1].y, 0.5, 1e-5);
  EXPECT_NEAR(plot.points[2].y, 1, 1e-5);
  EXPECT_EQ(plot.top, BigInt(3000));
  EXPECT_EQ(plot.middle, BigInt(2000));
  EXPECT_EQ(plot.bottom, BigInt(1000));
}

TEST(ChartPlotTest, TheIncomeRunsFromZero) {
  const ChartPlot plot =
      ChartPlot::Of({At(2, 100, 1), At(1, 102, 1)}, ChartSeries::Income, ChartSpan::Hour, 240);
  EXPECT_EQ(plot.bottom, BigInt(0));
  EXPECT_EQ(plot.top, BigInt(102));
  EXPECT_EQ(plot.middle, BigInt(51));
  EXPECT_NEAR(plot.points[0].y, 100.0 / 102, 1e-4) << "a step of 2 % stays a step of 2 %";
}

TEST(ChartPlotTest, AFlatWindowRunsFromZero) {
  const ChartPlot plot =
      ChartPlot::Of({At(2, 50, 50), At(1, 50, 50)}, ChartSeries::Income, ChartSpan::Hour, 240);
  EXPECT_EQ(plot.bottom, BigInt(0));
  EXPECT_EQ(plot.top, BigInt(50));
  EXPECT_NEAR(plot.points[0].y, 1, 1e-5);
}

TEST(ChartPlotTest, ClosedTimeBreaksTheLine) {
  const ChartPlot plot = ChartPlot::Of({At(50, 1, 1), At(49, 2, 2), At(10, 3, 3), At(9, 4, 4)},
                                       ChartSeries::Income, ChartSpan::Hour, 240);
  // Nothing was sampled between 49 and 10 minutes ago, so a NaN point parts the two pairs: four
  // samples give five points, with the break at index 2.
  ASSERT_EQ(plot.points.size(), 5u);
  EXPECT_TRUE(std::isnan(plot.points[2].x));
}

TEST(ChartPlotTest, ADayOfMinutesIsThinnedToTheLastOfEachSlice) {
  std::vector<SampleRing::Point> window;
  // 1440 minutes in 240 slices make six to a slice; the newest income, 1440, ends its slice and so
  // survives as the top.
  for (int ago = 1439; ago >= 0; --ago) window.push_back(At(ago, 1440 - ago, 1));
  const ChartPlot plot = ChartPlot::Of(window, ChartSeries::Income, ChartSpan::Day, 240);
  EXPECT_EQ(plot.points.size(), 240u) << "no gap between slices of a day played through";
  EXPECT_EQ(plot.top, BigInt(1440));
}

}  // namespace
