#include "engagement/AirdropContent.h"

#include "core/GameManager.h"
#include "engagement/Airdrop.h"
#include "engagement/AirdropManager.h"
#include "platform/scene/ComponentRegistry.h"

#include <string>
#include <string_view>

void RegisterAirdropContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<AirdropManager>("AirdropManager");
  components.Register<Airdrop>("Airdrop");
  // Without the manager on the root (another scene) the controls do nothing.
  auto airdrop = [&actions](std::string name, void (AirdropManager::*operation)()) {
    actions.Register("AirdropManager." + name, [operation](std::string_view) {
      if (auto* manager = GameManager::instance ? GameManager::instance->GetComponent<AirdropManager>() : nullptr)
        (manager->*operation)();
    });
  };
  airdrop("ShowBuffDialog", &AirdropManager::ShowBuffDialog);
  airdrop("HideBuffDialog", &AirdropManager::HideBuffDialog);
  airdrop("ReceiveBuff", &AirdropManager::ReceiveBuff);
}
