/*
 * Samples the player's income and gold once a minute, keeps the history and the best income in the
 * preferences, and fills the statistics dialog. Update compares the clock with the mark left by
 * the last sample; when the minute has changed, TakeSample derives the income from what the tally
 * gained since that mark, stores it and moves the mark. Start must read the stored values and find
 * the dialog's content before it builds the rows, which later refreshes look up by name. While the
 * dialog is visible it is redrawn about once a second, and at once when a tab or the number
 * notation changes.
 */
#include "stats/StatisticsManager.h"

#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/NumberNotation.h"
#include "core/Tally.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/Text.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/SettingManager.h"
#include "ui/UiManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr const char* SelectedTab = "btn_orange";
constexpr const char* OtherTab = "btn_gray";
// White reads on the orange tab, a dark grey on the light grey one.
constexpr platform::Color SelectedLabel = platform::Color::White();
constexpr platform::Color OtherLabel{0.3f, 0.3f, 0.3f, 1};
// A warm band behind every other row, so a long list reads across.
constexpr platform::Color OddRowTint{0.95f, 0.87f, 0.72f, 0.45f};

// Rounds down for times before 1970 as well: -1 gives (-1 - 59) / 60 = -1, where plain division
// would give 0.
std::int64_t MinuteOf(std::int64_t seconds) {
  return seconds >= 0 ? seconds / 60 : (seconds - 59) / 60;
}

// Null for a null parent, a path that leads nowhere or a node without a Text; the setters below
// then do nothing, so an incomplete dialog loses a label instead of crashing.
platform::Text* TextAt(platform::Node* parent, std::string_view path) {
  platform::Node* node = parent ? parent->FindChecked(path) : nullptr;
  return node ? node->GetComponent<platform::Text>() : nullptr;
}

void SetTermAt(platform::Node* parent, std::string_view path, std::string term,
               platform::TextParams params = {}) {
  if (platform::Text* text = TextAt(parent, path)) text->SetTerm(std::move(term), std::move(params));
}

void SetTextAt(platform::Node* parent, std::string_view path, std::string value) {
  if (platform::Text* text = TextAt(parent, path)) text->SetText(std::move(value));
}

bool IsDuration(Tallied what) {
  return what == Tallied::SecondsPlayed || what == Tallied::SecondsAwayPaid;
}

// Whole seconds as their two largest parts: "12 min", "3 h 5 min", "2 d 4 h".
void SetDuration(platform::Text* text, const BigInt& seconds) {
  if (!text) return;
  const BigInt day(86400), hour(3600), minute(60);
  if (seconds >= day) {
    // 100000 seconds give d = 1 and, from the remaining 13600, h = 3; the minutes left over are
    // not shown.
    text->SetTerm("Stats_DaysHours",
                  {{"d", (seconds / day).ToString()}, {"h", (seconds % day / hour).ToString()}});
  } else if (seconds >= hour) {
    text->SetTerm("Stats_HoursMinutes",
                  {{"h", (seconds / hour).ToString()}, {"m", (seconds % hour / minute).ToString()}});
  } else {
    // Less than a minute reads as 0 minutes.
    text->SetTerm("Stats_Minutes", {{"m", (seconds / minute).ToString()}});
  }
}

}  // namespace

void StatisticsManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("statsDialog", statsDialog);
}

void StatisticsManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, statsDialog);
}

void StatisticsManager::Start() {
  ReadStored();
  content_ = statsDialog ? statsDialog->FindChecked("Content") : nullptr;
  BuildRows();
  if (SettingManager::instance) {
    // The settings button keeps this action for later, so it holds a handle rather than a bare
    // pointer and does nothing once Get gives null.
    platform::Handle<StatisticsManager> self(this);
    SettingManager::instance->AddFeatureButton("Statistics", "Stats_Title", [self] {
      if (StatisticsManager* stats = self.Get()) stats->ShowStatsDialog();
    });
  }
  // Amounts are written into the labels as finished text, so a new notation shows only after they
  // are set again.
  NumberNotations::Changed().Subscribe(this, [this] { Refresh(); });
}

void StatisticsManager::ReadStored() {
  platform::PrefsStore& prefs = platform::Prefs();
  const std::string text = prefs.GetString(SamplesKey, "");
  if (!text.empty()) {
    if (std::optional<SampleRing> ring = SampleRing::Decode(text)) {
      samples_ = *ring;
    } else {
      const std::string corrupt = std::string(SamplesKey) + ".corrupt";
      platform::LogError(
          "StatisticsManager: the stored \"{}\" cannot be read; it is kept under \"{}\" and the "
          "chart starts empty",
          SamplesKey, corrupt);
      // The unreadable text is copied before its key is deleted, because the next sample writes a
      // fresh ring under SamplesKey.
      prefs.SetString(corrupt, text);
      prefs.DeleteKey(SamplesKey);
      // Makes RefreshChart explain the empty chart as a reset until TakeSample clears the flag.
      chartReset_ = true;
    }
  }
  // The default "0" parses, so a first run without a stored best income logs no error.
  const std::string best = prefs.GetString(BestIncomeKey, "0");
  std::optional<BigInt> value = BigInt::TryParse(best);
  if (value && value->Sign() >= 0) {
    bestIncome_ = *value;
  } else {
    platform::LogError("StatisticsManager: the stored \"{}\" is not an amount; the best income starts at 0",
                       BestIncomeKey);
    prefs.DeleteKey(BestIncomeKey);
  }
}

// --- sampling --------------------------------------------------------------------------------

void StatisticsManager::Update() {
  const std::int64_t now = BaseUtils::GetTimeStamp(true);
  const std::int64_t minute = MinuteOf(now);
  // A negative mark means that no interval has begun. Totals are only noted here: gold earned
  // before this run must not count as income of its first minute.
  if (markMinute_ < 0) {
    // The first minute of a run is measured from its start.
    if (Tally::instance) {
      markGoldEarned_ = Tally::instance->Total(Tallied::GoldEarned);
      markAwayPaid_ = Tally::instance->Total(Tallied::SecondsAwayPaid);
    }
    markMinute_ = minute;
    markSeconds_ = now;
  } else if (minute != markMinute_) {
    // Any change of minute counts, a step back included; after several skipped minutes one sample
    // covers the whole interval.
    TakeSample(now);
  }
  if (statsDialog && statsDialog->ActiveInHierarchy()) {
    // Unscaled time keeps the dialog's refresh independent of the game's time scale. Refresh sets
    // the timer back to 0.
    refreshTimer_ += platform::Time().UnscaledDeltaTime();
    if (refreshTimer_ >= 1) Refresh();
  }
}

void StatisticsManager::TakeSample(std::int64_t nowSeconds) {
  const Tally* tally = Tally::instance;
  const GameManager* game = GameManager::instance;
  // The marks stay as they are, so Update tries again on its next call and the interval goes on
  // growing until both objects exist.
  if (!tally || !game) return;
  const BigInt& earned = tally->Total(Tallied::GoldEarned);
  const BigInt& awayPaid = tally->Total(Tallied::SecondsAwayPaid);
  // At least 1, since a clock set back would make the difference negative, and the next line
  // divides by it.
  const std::int64_t elapsed = std::max<std::int64_t>(1, nowSeconds - markSeconds_);
  // The gain is spread over the real length of the interval, which need not be 60 seconds: 1200
  // gold in 75 seconds is 16 per second.
  BigInt income = (earned - markGoldEarned_) / BigInt(elapsed);
  // When the paid time away has changed, the gain is no measure of the current rate. Repeating the
  // previous income keeps such a payment from showing as a spike or setting a best income.
  if (awayPaid != markAwayPaid_) income = lastIncome_;
  samples_.Record(MinuteOf(nowSeconds), income, game->GoldNum());
  // Saved with every sample, so that a sudden end of the game costs no more than the minute in
  // progress.
  platform::Prefs().SetString(SamplesKey, samples_.Encode());
  chartReset_ = false;
  if (income > bestIncome_) {
    bestIncome_ = income;
    platform::Prefs().SetString(BestIncomeKey, bestIncome_.ToString());
  }
  lastIncome_ = income;
  // The marks move even if Record ignored the minute as too early, so the next interval starts
  // here in either case. All four must move together: the income divides the gain since
  // markGoldEarned_ by the time since markSeconds_.
  markMinute_ = MinuteOf(nowSeconds);
  markSeconds_ = nowSeconds;
  markGoldEarned_ = earned;
  markAwayPaid_ = awayPaid;
  if (statsDialog && statsDialog->ActiveInHierarchy()) RefreshChart();
}

// --- the panel -------------------------------------------------------------------------------

void StatisticsManager::ShowStatsDialog() {
  if (!statsDialog || !UiManager::instance) return;
  // The animation is set up on the first showing and reused afterwards; HideStatsDialog passes the
  // same sequence.
  if (!statsDialogSequence) UiManager::instance->InitDialogAnimation(*statsDialog, statsDialogSequence);
  // Comes before ShowDialog because Update leaves a hidden dialog alone, so its contents may be
  // old.
  Refresh();
  UiManager::instance->ShowDialog(*statsDialog, statsDialogSequence);
}

void StatisticsManager::HideStatsDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(statsDialogSequence);
}

// Redraws the tabs and the chart at once instead of waiting for the next timed refresh; the rows
// do not depend on the series. SetSpan works the same way.
void StatisticsManager::SetSeries(ChartSeries series) {
  series_ = series;
  BaseUtils::Shake(true);
  RefreshTabs();
  RefreshChart();
}

void StatisticsManager::SetSpan(ChartSpan span) {
  span_ = span;
  BaseUtils::Shake(true);
  RefreshTabs();
  RefreshChart();
}

void StatisticsManager::BuildRows() {
  platform::Node* list = content_ ? content_->FindChecked("List") : nullptr;
  platform::Node* model = list ? list->FindChecked("Row") : nullptr;
  if (!model) return;
  for (int i = 0; i < Tally::Count; ++i) {
    const Tallied what = Tallied(i);
    platform::Node* row = platform::Instantiate(*model, list);
    // RefreshRows finds the row by this name, so both must take it from Tally::Name. The label's
    // term uses it too, with "Stats_" in front.
    row->SetName(std::string(Tally::Name(what)));
    // The copy is switched on explicitly, so the model row itself can stay inactive in the list.
    row->SetActive(true);
    SetTermAt(row, "Name", "Stats_" + std::string(Tally::Name(what)));
    if (auto* image = row->GetComponent<platform::Image>(); image && i % 2 == 1) image->SetColor(OddRowTint);
  }
}

void StatisticsManager::Refresh() {
  refreshTimer_ = 0;
  RefreshRows();
  RefreshTabs();
  RefreshChart();
}

void StatisticsManager::RefreshRows() {
  platform::Node* list = content_ ? content_->FindChecked("List") : nullptr;
  const Tally* tally = Tally::instance;
  // Without a tally the best income below is not refreshed either.
  if (!list || !tally) return;
  for (int i = 0; i < Tally::Count; ++i) {
    const Tallied what = Tallied(i);
    platform::Node* row = list->Find(Tally::Name(what));
    if (!row) continue;
    if (IsDuration(what)) {
      SetDuration(TextAt(row, "Total"), tally->Total(what));
      SetDuration(TextAt(row, "Today"), tally->Today(what));
    } else {
      SetTextAt(row, "Total", BaseUtils::GetLargeNumbersWithUnits(tally->Total(what)));
      SetTextAt(row, "Today", BaseUtils::GetLargeNumbersWithUnits(tally->Today(what)));
    }
  }
  SetTermAt(content_, "Best", "Stats_Best", {{"num", BaseUtils::GetLargeNumbersWithUnits(bestIncome_)}});
}

void StatisticsManager::RefreshTabs() {
  platform::Node* chart = content_ ? content_->FindChecked("Chart") : nullptr;
  if (!chart) return;
  auto mark = [chart](std::string_view name, bool selected) {
    platform::Node* tab = chart->FindChecked(name);
    if (auto* image = tab ? tab->GetComponent<platform::Image>() : nullptr)
      image->SetSprite(selected ? SelectedTab : OtherTab);
    // A missing tab is passed on as null, which TextAt accepts.
    if (platform::Text* label = TextAt(tab, "Label")) label->SetColor(selected ? SelectedLabel : OtherLabel);
  };
  mark("Income", series_ == ChartSeries::Income);
  mark("Gold", series_ == ChartSeries::Gold);
  mark("Hour", span_ == ChartSpan::Hour);
  mark("Day", span_ == ChartSpan::Day);
  mark("Week", span_ == ChartSpan::Week);
}

void StatisticsManager::RefreshChart() {
  platform::Node* plotNode = content_ ? content_->FindChecked("Chart/Plot") : nullptr;
  if (!plotNode) return;
  // The window ends at the present minute, not at the last sample, so the line moves left while no
  // new samples arrive.
  const std::int64_t nowMinute = MinuteOf(BaseUtils::GetTimeStamp(true));
  const ChartPlot plot = ChartPlot::Of(samples_.Window(span_, nowMinute), series_, span_, MaxChartPoints);
  // Empty points are handed over too, so that a line drawn earlier does not stay behind the note.
  if (platform::Node* line = plotNode->FindChecked("Line"))
    if (auto* graph = line->GetComponent<platform::LineGraph>()) graph->SetPoints(plot.points);

  const bool empty = plot.points.empty();
  if (platform::Node* note = plotNode->FindChecked("Empty")) note->SetActive(empty);
  if (empty) SetTermAt(plotNode, "Empty", chartReset_ ? "Stats_ChartReset" : "Stats_ChartEmpty");
  auto label = [this, plotNode, empty](std::string_view path, const BigInt& value) {
    // Without points the axis values are all 0 and would suggest a measured scale, so the labels
    // are blanked.
    if (empty) return SetTextAt(plotNode, path, "");
    const std::string amount = BaseUtils::GetLargeNumbersWithUnits(value);
    if (series_ == ChartSeries::Income)
      SetTermAt(plotNode, path, "Stats_PerSecond", {{"num", amount}});
    else
      SetTextAt(plotNode, path, amount);
  };
  label("YTop", plot.top);
  label("YMid", plot.middle);
  label("YBottom", plot.bottom);

  // The left mark names the whole span and the middle one half of it, matching x = 0 and x = 0.5
  // of the plot: a week gives 7 and 3.5 days.
  switch (span_) {
    case ChartSpan::Hour:
      SetTermAt(plotNode, "XLeft", "Stats_MinutesAgo", {{"n", "60"}});
      SetTermAt(plotNode, "XMid", "Stats_MinutesAgo", {{"n", "30"}});
      break;
    case ChartSpan::Day:
      SetTermAt(plotNode, "XLeft", "Stats_HoursAgo", {{"n", "24"}});
      SetTermAt(plotNode, "XMid", "Stats_HoursAgo", {{"n", "12"}});
      break;
    case ChartSpan::Week:
      SetTermAt(plotNode, "XLeft", "Stats_DaysAgo", {{"n", "7"}});
      SetTermAt(plotNode, "XMid", "Stats_DaysAgo", {{"n", "3.5"}});
      break;
  }
  SetTermAt(plotNode, "XRight", "Stats_Now");
}
