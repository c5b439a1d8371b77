#include "engagement/ResearchContent.h"

#include "core/GameManager.h"
#include "engagement/GeneticEngineeringManager.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

#include <string>
#include <string_view>

namespace {

GeneticEngineeringManager* Manager() {
  return GameManager::instance ? GameManager::instance->GetComponent<GeneticEngineeringManager>() : nullptr;
}

// "true" or "false": whether opening or closing the book also switches the top bar.
bool ChangesLevelMessage(std::string_view name, std::string_view argument) {
  if (argument != "true" && argument != "false")
    platform::LogWarning("GeneticEngineeringManager.{}: argument \"{}\" is neither true nor false", name, argument);
  return argument == "true";
}

}  // namespace

void RegisterResearchContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<GeneticEngineeringManager>("GeneticEngineeringManager");
  // Without the manager on the root (another scene) the controls do nothing.
  actions.Register("GeneticEngineeringManager.ShowIllustratedBookPanel", [](std::string_view argument) {
    const bool change = ChangesLevelMessage("ShowIllustratedBookPanel", argument);
    if (GeneticEngineeringManager* manager = Manager()) manager->ShowIllustratedBookPanel(change);
  });
  actions.Register("GeneticEngineeringManager.HideIllustratedBookPanel", [](std::string_view argument) {
    const bool change = ChangesLevelMessage("HideIllustratedBookPanel", argument);
    if (GeneticEngineeringManager* manager = Manager()) manager->HideIllustratedBookPanel(change);
  });
  actions.Register("GeneticEngineeringManager.HideGeneticResearchPanel", [](std::string_view) {
    if (GeneticEngineeringManager* manager = Manager()) manager->HideGeneticResearchPanel();
  });
  actions.Register("GeneticEngineeringManager.ReceiveOnlineFragment", [](std::string_view) {
    if (GeneticEngineeringManager* manager = Manager()) manager->ReceiveOnlineFragment();
  });
}
