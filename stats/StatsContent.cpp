/*
 * Makes the statistics panel usable from scene content: the component type is registered under a
 * text name, and its show, hide, series and span methods become actions under the same name.
 */
#include "stats/StatsContent.h"

#include "core/ManagerActions.h"
#include "platform/scene/ComponentRegistry.h"
#include "stats/StatisticsManager.h"

#include <string_view>

void RegisterStatsContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<StatisticsManager>("StatisticsManager");
  constexpr std::string_view stats = "StatisticsManager";
  RegisterManagerAction(actions, stats, "ShowStatsDialog", &StatisticsManager::ShowStatsDialog);
  RegisterManagerAction(actions, stats, "HideStatsDialog", &StatisticsManager::HideStatsDialog);
  // The tab actions carry no argument; each method passes its own fixed series or span to
  // SetSeries or SetSpan.
  RegisterManagerAction(actions, stats, "ShowIncome", &StatisticsManager::ShowIncome);
  RegisterManagerAction(actions, stats, "ShowGold", &StatisticsManager::ShowGold);
  RegisterManagerAction(actions, stats, "ShowHour", &StatisticsManager::ShowHour);
  RegisterManagerAction(actions, stats, "ShowDay", &StatisticsManager::ShowDay);
  RegisterManagerAction(actions, stats, "ShowWeek", &StatisticsManager::ShowWeek);
}
