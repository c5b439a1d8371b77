#pragma once
// What the statistics chart draws for a window of samples: the line's points as fractions of the
// plot (x 0 the window's start, 1 now; y 0 the lowest value shown, 1 the highest) and the values
// the axis marks stand for. The gold's scale runs from the window's lowest value to its highest,
// so a total that grows a little in an hour still shows its shape; the income's runs from 0, as a
// rate reads, so that the small steps of its stored samples stay small; a flat window runs from 0.
// Consecutive samples further apart than a step of the window (the game was closed) leave a gap:
// a point that is not finite between them.

#include "core/BigInt.h"
#include "platform/core/Math.h"
#include "stats/SampleRing.h"

#include <vector>

enum class ChartSeries { Income, Gold };

struct ChartPlot {
  std::vector<platform::Vec2> points;
  BigInt top, middle, bottom;

  // `window` oldest first, as SampleRing::Window gives it; at most `maxPoints` points are kept
  // (the last sample of each equal slice of the span).
  static ChartPlot Of(const std::vector<SampleRing::Point>& window, ChartSeries series, ChartSpan span,
                      int maxPoints);
};
