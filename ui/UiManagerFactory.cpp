// UiManager, factory section: the factory upgrade dialog.

#include "ui/UiManager.h"

#include "core/GameManager.h"
#include "factory/MilkFactoryManager.h"
#include "platform/scene/Node.h"
#include "ui/GuideManager.h"

// The entrance is built only while factoryUpgradeSequence is still empty, so later showings reuse
// it.
void UiManager::ShowFactoryUpgradeDialog() {
  if (!factoryUpgradeDialog) return;
  if (!factoryUpgradeSequence) InitDialogAnimation(*factoryUpgradeDialog, factoryUpgradeSequence);
  MilkFactoryManager* factory = GameManager::instance ? GameManager::instance->GetComponent<MilkFactoryManager>() : nullptr;
  // Filled before ShowDialog so the content is ready when the dialog appears. Without a game or
  // factory component it still opens.
  if (factory) factory->InitFactoryUpgradeDialogData(factoryUpgradeDialog);
  ShowDialog(*factoryUpgradeDialog, factoryUpgradeSequence);
  if (GuideManager::instance) GuideManager::instance->FactoryUpgradeGuideComplete();
}

void UiManager::HideFactoryUpgradeDialog() { HideDialog(factoryUpgradeSequence); }
