// UiManager, cow species section: the upgrade, unlock, reset and unlock-success dialogs.

#include "ui/UiManager.h"

#include "core/GameManager.h"
#include "farm/CowManager.h"
#include "platform/scene/Node.h"
#include "ui/GuideManager.h"

namespace {

// Looked up afresh on each call. On null the Show operations still open their dialog, with its
// content left as it was.
CowManager* Cows() { return GameManager::instance ? GameManager::instance->GetComponent<CowManager>() : nullptr; }

}  // namespace

void UiManager::ShowCowUpgradeDialog(int position) {
  if (!cowUpgradeDialog) return;
  // Built only once: a second InitDialogAnimation on the same sequence would insert its tweens and
  // input callback again.
  if (!cowUpDialogSequence) InitDialogAnimation(*cowUpgradeDialog, cowUpDialogSequence);
  // Filled before ShowDialog activates the node, so the previous species' data is not seen.
  if (CowManager* cows = Cows()) cows->InitRowSpeciesUpgradeData(cowUpgradeDialog, position, true);
  ShowDialog(*cowUpgradeDialog, cowUpDialogSequence);
  if (GuideManager::instance) GuideManager::instance->CowUpgradeGuideComplete();
}

void UiManager::HideCowUpgradeDialog() { HideDialog(cowUpDialogSequence); }

void UiManager::ShowUnlockCowDialog(int position) {
  if (!unlockCowDialog) return;
  // Must be read before InitDialogAnimation fills the pointer; afterwards the first opening could
  // no longer be told from later ones.
  const bool isRefreshLanguage = !unlockCowDialogSequence;
  if (isRefreshLanguage) InitDialogAnimation(*unlockCowDialog, unlockCowDialogSequence);
  if (CowManager* cows = Cows()) cows->ClickUnlockCow(position, isRefreshLanguage);
  ShowDialog(*unlockCowDialog, unlockCowDialogSequence);
}

void UiManager::HideUnlockCowDialog() { HideDialog(unlockCowDialogSequence); }

void UiManager::ShowCowResetDialog(int position) {
  if (!cowResetDialog) return;
  if (!cowResetDialogSequence) InitDialogAnimation(*cowResetDialog, cowResetDialogSequence);
  // Refilled at each opening, because one dialog node serves every position while its animation is
  // reused.
  if (CowManager* cows = Cows()) cows->InitCowResetDialogData(cowResetDialog, position);
  ShowDialog(*cowResetDialog, cowResetDialogSequence);
}

void UiManager::HideCowResetDialog() { HideDialog(cowResetDialogSequence); }

void UiManager::ShowUnlockCowSuccessDialog(int position) {
  // Returning here also skips the click feedback, which ShowDialog gives.
  if (!unlockCowSuccessDialog) return;
  if (!unlockCowSuccessDialogSequence) InitDialogAnimation(*unlockCowSuccessDialog, unlockCowSuccessDialogSequence);
  if (CowManager* cows = Cows()) cows->SetUnlockCowSuccessDialogData(unlockCowSuccessDialog, position);
  ShowDialog(*unlockCowSuccessDialog, unlockCowSuccessDialogSequence);
}

void UiManager::HideUnlockCowSuccessDialog() { HideDialog(unlockCowSuccessDialogSequence); }
