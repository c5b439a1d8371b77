/*
 * Connects the genetic research manager to scene content, by registering its component type and
 * the named operations that controls can call. The two book operations take a text argument, which
 * is turned into a flag before the manager is looked up and called. The other two name a member
 * function directly and pass no flag.
 */
#include "engagement/ResearchContent.h"

#include "core/ManagerActions.h"
#include "engagement/GeneticEngineeringManager.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"

#include <string>
#include <string_view>

namespace {

// "true" or "false": whether opening or closing the book also switches the top bar.
bool ChangesLevelMessage(std::string_view name, std::string_view argument) {
  // Text other than the two exact words, including an empty argument or "True", is logged and then
  // counts as false.
  if (argument != "true" && argument != "false")
    platform::LogWarning("GeneticEngineeringManager.{}: argument \"{}\" is neither true nor false", name, argument);
  return argument == "true";
}

}  // namespace

// The names registered here are matched as text, so renaming one means changing the content that
// calls it too.
void RegisterResearchContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<GeneticEngineeringManager>("GeneticEngineeringManager");
  // Without the manager on the root (another scene) the controls do nothing.
  actions.Register("GeneticEngineeringManager.ShowIllustratedBookPanel", [](std::string_view argument) {
    // The argument is checked before the manager is looked up, so a wrong one is logged even in a
    // scene without the manager.
    const bool change = ChangesLevelMessage("ShowIllustratedBookPanel", argument);
    if (GeneticEngineeringManager* manager = RootManager<GeneticEngineeringManager>()) manager->ShowIllustratedBookPanel(change);
  });
  actions.Register("GeneticEngineeringManager.HideIllustratedBookPanel", [](std::string_view argument) {
    const bool change = ChangesLevelMessage("HideIllustratedBookPanel", argument);
    if (GeneticEngineeringManager* manager = RootManager<GeneticEngineeringManager>()) manager->HideIllustratedBookPanel(change);
  });
  RegisterManagerAction(actions, "GeneticEngineeringManager", "HideGeneticResearchPanel",
                        &GeneticEngineeringManager::HideGeneticResearchPanel);
  RegisterManagerAction(actions, "GeneticEngineeringManager", "ReceiveOnlineFragment",
                        &GeneticEngineeringManager::ReceiveOnlineFragment);
}
