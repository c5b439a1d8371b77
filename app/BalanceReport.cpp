/*
 * Turns balance samples into three text outputs: CSV rows, a Markdown table of milestones and an
 * SVG chart with two panels. Samples reach the milestones one at a time through Note, which stamps
 * first times and tracks two running stretches, one of unchanged income and one without a gain.
 * PaceSoFar closes both on a copy, and WriteBalanceMilestones prints the result. The CSV and the
 * chart read the whole sample list instead. Amounts stay decimal strings or big integers until a
 * logarithm or a rate is needed, so late-game values beyond a double still come out.
 */
#include "app/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <utility>

namespace {

// "1h 05m 12s" style, for the milestone table.
std::string Clock(double seconds) {
  // Rounding comes before the split into units, so a carry moves up correctly: 59.6 s prints as
  // "1m 00s", not "0m 60s". 3912 s prints as "1h 05m 12s".
  const long long s = std::llround(seconds);
  if (s < 3600) return fmt::format("{}m {:02}s", s / 60, s % 60);
  return fmt::format("{}h {:02}m {:02}s", s / 3600, s / 60 % 60, s % 60);
}

// log10 of a decimal integer's value (0 for 0 or less), from its digits, so amounts far beyond
// the double range still chart.
double Log10Of(const std::string& decimal) {
  // std::stod throws on an empty string, and zero or a negative amount has no logarithm, so these
  // leave before the digits are read.
  if (decimal.empty() || decimal[0] == '-' || decimal == "0") return 0;
  const size_t digits = decimal.size();
  // Fifteen digits fit a double exactly; each digit after them adds one to the logarithm. For
  // "12345678901234567890" the lead is 123456789012345 with log 14.09, and the 5 remaining digits
  // make it 19.09.
  const double lead = std::stod(decimal.substr(0, std::min<size_t>(15, digits)));
  return std::log10(lead) + double(digits - std::min<size_t>(15, digits));
}

// A rate beyond the double range (a late game's gold) reads as infinite or undefined: it is
// left off the chart rather than stretching its axis without end.
double Log10Of(double value) {
  // Values of 1 or less also give 0, so a rate below one per second lies on the axis instead of
  // going negative.
  return std::isfinite(value) && value > 1 ? std::log10(value) : 0;
}

// Time labels at a round interval: at most a dozen over the span, so a week stays readable.
double HourStep(double spanHours) {
  constexpr int MostLabels = 12;
  // The first step that cuts the span into 12 parts or fewer wins: 100 hours is 16.7 parts of 6 h,
  // so it takes 12 h. The list must stay in ascending order for this.
  for (double step : {0.25, 0.5, 1.0, 2.0, 3.0, 6.0, 12.0, 24.0, 48.0, 96.0, 168.0})
    if (spanHours / step <= MostLabels) return step;
  // Spans too long for weekly steps use whole multiples of a week: 3000 hours is 17.9 weeks, which
  // over 12 rounds up to 2, so a label comes every 336 hours.
  return 168 * std::ceil(spanHours / 168 / MostLabels);
}

// A named line on the chart. `values` runs parallel to the panel's `hours` by index; name and
// colour are borrowed pointers, string literals in the callers here.
struct Curve {
  const char* name;
  const char* colour;
  std::vector<double> values;
};

// One chart panel: curves over time within `top`..`top + height`, a value axis from `low` to
// `high` with gridlines at `ticks`, labelled by `label`.
void Panel(std::ostream& out, const std::vector<double>& hours, const std::vector<Curve>& curves, double top,
           double height, double low, double high, const std::vector<double>& ticks,
           std::string (*label)(double), const char* heading) {
  constexpr double left = 80, width = 760;
  // The lower bound keeps x() from dividing by zero when the sole sample is at time 0.
  const double endHour = hours.empty() ? 1 : std::max(hours.back(), 1e-6);
  auto x = [&](double h) { return left + width * h / endHour; };
  auto y = [&](double v) {
    // SVG's y grows downwards, so the height is subtracted from the bottom edge. With top 64,
    // height 280 and a range of 0 to 20, the value 5 lands at 274. Clamping keeps curves inside
    // the frame, and the minimum range avoids a division by zero.
    return top + height - height * (std::clamp(v, low, high) - low) / std::max(high - low, 1e-9);
  };
  out << fmt::format("<text x=\"{}\" y=\"{}\" class=\"heading\">{}</text>\n", left, top - 12, heading);
  out << fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" class=\"frame\"/>\n", left, top,
                     width, height);
  for (double t : ticks) {
    out << fmt::format("<line x1=\"{}\" y1=\"{:.1f}\" x2=\"{}\" y2=\"{:.1f}\" class=\"grid\"/>\n", left, y(t),
                       left + width, y(t));
    out << fmt::format("<text x=\"{}\" y=\"{:.1f}\" class=\"tick\" text-anchor=\"end\">{}</text>\n", left - 6,
                       y(t) + 4, label(t));
  }
  const double hourStep = HourStep(endHour);
  // The small slack lets a gridline at exactly the end hour through despite rounding in the
  // repeated additions.
  for (double h = 0; h <= endHour + 1e-9; h += hourStep) {
    out << fmt::format("<line x1=\"{:.1f}\" y1=\"{}\" x2=\"{:.1f}\" y2=\"{}\" class=\"grid\"/>\n", x(h), top,
                       x(h), top + height);
    out << fmt::format("<text x=\"{:.1f}\" y=\"{}\" class=\"tick\" text-anchor=\"middle\">{}h</text>\n", x(h),
                       top + height + 16, h);
  }
  double legendX = left + 10;
  for (const Curve& curve : curves) {
    std::string points;
    // Stops at the shorter of the two lists, so a curve with fewer values is drawn as far as it
    // goes.
    for (size_t i = 0; i < hours.size() && i < curve.values.size(); ++i)
      points += fmt::format("{:.1f},{:.1f} ", x(hours[i]), y(curve.values[i]));
    out << fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>\n", points,
                       curve.colour);
    out << fmt::format("<rect x=\"{}\" y=\"{}\" width=\"14\" height=\"4\" fill=\"{}\"/>", legendX, top + 12,
                       curve.colour);
    out << fmt::format("<text x=\"{}\" y=\"{}\" class=\"tick\">{}</text>\n", legendX + 18, top + 17,
                       curve.name);
    legendX += 150;
  }
}

std::string PowerOfTen(double exponent) {
  // The cast drops no fraction for the ticks passed here, since the logarithmic step is a whole
  // number.
  return fmt::format("1e{}", int(exponent));
}
std::string Plain(double value) {
  return fmt::format("{}", int(value));
}

}  // namespace

// Expects samples in time order: emplace leaves an existing key alone, so the first time noted for
// a value is the one that stays.
void BalanceMilestones::Note(const BalanceSample& sample) {
  playerLevel.emplace(sample.playerLevel, sample.seconds);
  speciesUnlocked.emplace(sample.speciesUnlocked, sample.seconds);
  // Integer division maps a level to the first of its ten: 10 gives 1, 11 gives 11 and 27 gives
  // 21.
  factoryTier.emplace((sample.factoryLevel - 1) / 10 * 10 + 1, sample.seconds);
  stars.emplace(sample.stars, sample.seconds);
  const double now = sample.seconds;
  // A change in either direction ends the flat stretch, so a booster running out counts as well.
  // Before the first sample there is no earlier income to compare with, hence the `noted_` test.
  if (noted_ && sample.incomePerSecond != lastIncome_) {
    EndFlat(now, pace_);
    flatSince_ = now;
  }
  // Both the purchase count and the income must have risen since the previous sample. Income that
  // rises without a purchase ends the flat stretch above but leaves this gap running.
  if (noted_ && sample.purchases > lastPurchases_ && sample.incomePerSecond > lastIncome_) {
    EndGap(now, pace_);
    gainSince_ = now;
  }
  if (!noted_) flatSince_ = gainSince_ = now;
  noted_ = true;
  lastSeconds_ = now;
  lastIncome_ = sample.incomePerSecond;
  lastPurchases_ = sample.purchases;
}

// Writes to the `pace` it is handed, not to the member, so that Note can close a stretch for good
// and PaceSoFar can close it provisionally. A stretch of exactly 600 s counts as long.
void BalanceMilestones::EndFlat(double at, Pace& pace) const {
  const double flat = at - flatSince_;
  pace.longestFlat = std::max(pace.longestFlat, flat);
  if (flat >= LongFlatSeconds) pace.flatInLongStretches += flat;
}

void BalanceMilestones::EndGap(double at, Pace& pace) const {
  const double gap = at - gainSince_;
  pace.longestWithoutGain = std::max(pace.longestWithoutGain, gap);
  // The limit itself is still allowed: a gap of exactly 300 s is not counted, one of 301 s is.
  if (gap > GainLimitSeconds) ++pace.gapsOverLimit;
}

BalanceMilestones::Pace BalanceMilestones::PaceSoFar() const {
  // Working on a copy leaves the open stretches untouched, so more samples can be noted afterwards
  // without a stretch being counted twice.
  Pace pace = pace_;
  if (!noted_) return pace;
  EndFlat(lastSeconds_, pace);
  EndGap(lastSeconds_, pace);
  return pace;
}

namespace {

// `amount` / `seconds`, truncated to whole units, exact for any amount.
BigInt WholePerSecond(const BigInt& amount, double seconds) {
  // Written as a negated comparison so that NaN is caught too, along with zero and negative times.
  if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
  // A double is a whole mantissa times a power of two: dividing by both loses nothing.
  int exponent = 0;
  const double fraction = std::frexp(seconds, &exponent);
  // frexp yields a fraction from 0.5 up to 1, and 53 bits hold a double's whole precision, so the
  // scaled value is an integer. For 3 seconds the fraction is 0.75 and the exponent ends at -51.
  const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  // Multiplying before the single division means truncation happens just once, at the end. For 3
  // seconds this is amount * 2^51 / (0.75 * 2^53), which is amount / 3.
  if (exponent < 0) return amount * BigInt::Pow2(-exponent) / mantissa;
  return amount / (BigInt::Pow2(exponent) * mantissa);
}

// Six digits while a double holds the rate; beyond, the whole gold per second in decimal, as the
// amounts are written.
std::string EarnedPerSecondText(const BalanceSample& s) {
  if (std::isfinite(s.earnedPerSecond)) return fmt::format("{:.6g}", s.earnedPerSecond);
  return WholePerSecond(s.earned, s.earnedOverSeconds).ToString();
}

}  // namespace

void BalanceSample::SetEarned(BigInt gold, double seconds) {
  earned = std::move(gold);
  earnedOverSeconds = seconds;
  const double amount = earned.ToDouble();
  // When the amount exceeds a double, the rate may still fit one: 1e310 gold over 1000 s is 1e307
  // per second. Dividing as big integers first recovers it.
  earnedPerSecond = std::isfinite(amount) ? amount / seconds : WholePerSecond(earned, seconds).ToDouble();
}

void WriteBalanceCsv(const std::vector<BalanceSample>& samples, std::ostream& out) {
  // The 15 column names must stay in step with the row format below, in both order and number.
  out << "game_seconds,gold,milk,income_per_second,earned_per_second,milk_per_second,sales_per_second,player_"
         "level,factory_level,"
         "species_unlocked,money,fragments,boosters_active,purchases,stars\n";
  for (const BalanceSample& s : samples)
    out << fmt::format("{:.0f},{},{},{:.6g},{},{:.6g},{:.6g},{},{},{},{},{},{},{},{}\n", s.seconds, s.gold,
                       s.milk, s.incomePerSecond, EarnedPerSecondText(s), s.milkPerSecond, s.salesPerSecond,
                       s.playerLevel, s.factoryLevel, s.speciesUnlocked, s.money, s.fragments,
                       s.boostersActive, s.purchases, s.stars);
}

void WriteBalanceMilestones(const BalanceMilestones& milestones, const std::string& title,
                            std::ostream& out) {
  out << "## " << title << "\n\n";
  const BalanceMilestones::Pace pace = milestones.PaceSoFar();
  out << "| pace | measured |\n|---|---:|\n";
  out << "| longest stretch of unchanged income | " << Clock(pace.longestFlat) << " |\n";
  // The 10 minutes here and the 5 minutes further down are plain text; they have to change
  // together with LongFlatSeconds and GainLimitSeconds.
  out << "| time in unchanged stretches of 10 min or more | " << Clock(pace.flatInLongStretches) << " |\n";
  out << "| longest time without a purchase that raises income | " << Clock(pace.longestWithoutGain)
      << " |\n";
  out << "| gaps of more than 5 min between such purchases | " << pace.gapsOverLimit << " |\n\n";
  auto table = [&](const char* what, const std::map<int, double>& reached) {
    out << "| " << what << " | reached after |\n|---:|---:|\n";
    for (const auto& [value, seconds] : reached) out << "| " << value << " | " << Clock(seconds) << " |\n";
    out << "\n";
  };
  table("player level", milestones.playerLevel);
  table("species unlocked", milestones.speciesUnlocked);
  table("factory level", milestones.factoryTier);
  // Note stamps the star count of each sample, the starting one included, so a single entry means
  // it never changed and the table would say nothing.
  if (milestones.stars.size() > 1) table("stars", milestones.stars);
}

void WriteBalanceChart(const std::vector<BalanceSample>& samples, const std::string& title,
                       std::ostream& out) {
  std::vector<double> hours;
  Curve gold{"gold", "#d9a21b", {}}, income{"income / s (model)", "#3c8be0", {}},
      earned{"earned / s", "#7a3fb5", {}}, milk{"milk in stock", "#9aa6b3", {}};
  Curve level{"player level", "#e8513e", {}}, factory{"factory level", "#5da63c", {}},
      species{"species x 5", "#8a5a32", {}}, stars{"stars x 5", "#d0459b", {}};
  // Starting both maxima at 1 gives the axes a height even with no samples or all-zero curves.
  double top = 1, most = 1;
  for (const BalanceSample& s : samples) {
    hours.push_back(s.seconds / 3600);
    gold.values.push_back(Log10Of(s.gold));
    milk.values.push_back(Log10Of(s.milk));
    income.values.push_back(Log10Of(s.incomePerSecond));
    earned.values.push_back(Log10Of(s.earnedPerSecond));
    level.values.push_back(s.playerLevel);
    factory.values.push_back(s.factoryLevel);
    // Species and stars are scaled by 5 so that their small counts stay readable on the axis they
    // share with the levels; the curve names say so.
    species.values.push_back(s.speciesUnlocked * 5.0);
    stars.values.push_back(s.stars * 5.0);
    top = std::max({top, gold.values.back(), milk.values.back(), income.values.back(), earned.values.back()});
    most = std::max(
        {most, double(s.playerLevel), double(s.factoryLevel), s.speciesUnlocked * 5.0, s.stars * 5.0});
  }
  const double logTop = std::ceil(top);
  std::vector<double> logTicks;
  // Whole steps with at most eight intervals: a top of 19.3 becomes 20, the step is 2.5 rounded up
  // to 3, and the ticks run 0, 3, up to 18.
  const double logStep = std::max(1.0, std::ceil(logTop / 8));
  for (double t = 0; t <= logTop; t += logStep) logTicks.push_back(t);
  // Rounds up to a multiple of ten, which keeps the ticks whole: a maximum of 37 gives 40, with a
  // step of 8.
  const double linearTop = std::ceil(most / 10) * 10;
  std::vector<double> linearTicks;
  for (double t = 0; t <= linearTop; t += std::max(5.0, linearTop / 5)) linearTicks.push_back(t);

  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"880\" height=\"700\" viewBox=\"0 0 880 700\">\n"
         "<style>text{font-family:sans-serif;font-size:12px;fill:#333}.heading{font-size:14px;font-weight:"
         "bold}"
         ".frame{fill:#fffdf7;stroke:#bbb}.grid{stroke:#e4e0d6}.tick{fill:#666}</style>\n"
         "<rect width=\"880\" height=\"700\" fill=\"#ffffff\"/>\n";
  out << fmt::format("<text x=\"80\" y=\"24\" class=\"heading\">{}</text>\n", title);
  Panel(out, hours, {gold, income, earned, milk}, 64, 280, 0, logTop, logTicks, PowerOfTen,
        "Amounts (log scale)");
  std::vector<Curve> progress{level, factory, species};
  if (std::any_of(stars.values.begin(), stars.values.end(), [](double v) { return v > 0; }))
    progress.push_back(stars);
  Panel(out, hours, progress, 400, 250, 0, linearTop, linearTicks, Plain, "Progress");
  out << "</svg>\n";
}
