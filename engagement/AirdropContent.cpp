/*
 * Makes both component types known by name to scene content and exposes three buff operations as
 * actions; the crate's tap and the prize dialog's buttons need none, because code binds them
 * directly.
 */
#include "engagement/AirdropContent.h"

#include "core/ManagerActions.h"
#include "engagement/Airdrop.h"
#include "engagement/AirdropManager.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterAirdropContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<AirdropManager>("AirdropManager");
  components.Register<Airdrop>("Airdrop");
  RegisterManagerAction(actions, "AirdropManager", "ShowBuffDialog", &AirdropManager::ShowBuffDialog);
  RegisterManagerAction(actions, "AirdropManager", "HideBuffDialog", &AirdropManager::HideBuffDialog);
  RegisterManagerAction(actions, "AirdropManager", "ReceiveBuff", &AirdropManager::ReceiveBuff);
}
