// CowManager, species dialogs: the upgrade, unlock, reset and unlock-success dialogs open and
// close through the interface shell's dialog framework; this section fills each before it opens.

#include "farm/CowManager.h"

#include "platform/scene/Node.h"
#include "ui/GuideManager.h"
#include "ui/UiManager.h"

// An empty sequence pointer marks a dialog that was not opened yet: the first opening lets the
// shell build the animation, and later openings and the matching hide reuse it. The content is
// filled between that setup and ShowDialog, so the dialog never opens with the previous species'
// figures. Without the shell or the dialog node nothing is filled, bound or opened.
void CowManager::ShowCowUpgradeDialog(int position) {
  UiManager* ui = UiManager::instance;
  if (!ui || !cowUpgradeDialog) return;
  if (!cowUpDialogSequence) ui->InitDialogAnimation(*cowUpgradeDialog, cowUpDialogSequence);
  InitRowSpeciesUpgradeData(cowUpgradeDialog, position, true);
  ui->ShowDialog(*cowUpgradeDialog, cowUpDialogSequence);
  if (GuideManager::instance) GuideManager::instance->CowUpgradeGuideComplete();
}

void CowManager::HideCowUpgradeDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(cowUpDialogSequence);
}

void CowManager::ShowUnlockCowDialog(int position) {
  UiManager* ui = UiManager::instance;
  if (!ui || !unlockCowDialog) return;
  // Read before InitDialogAnimation, which sets the sequence; tested afterwards it would be false
  // even on the first opening, and the title and button label would stay unset.
  const bool isRefreshLanguage = !unlockCowDialogSequence;
  if (isRefreshLanguage) ui->InitDialogAnimation(*unlockCowDialog, unlockCowDialogSequence);
  ClickUnlockCow(position, isRefreshLanguage);
  ui->ShowDialog(*unlockCowDialog, unlockCowDialogSequence);
}

void CowManager::HideUnlockCowDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(unlockCowDialogSequence);
}

void CowManager::ShowCowResetDialog(int position) {
  UiManager* ui = UiManager::instance;
  if (!ui || !cowResetDialog) return;
  if (!cowResetDialogSequence) ui->InitDialogAnimation(*cowResetDialog, cowResetDialogSequence);
  InitCowResetDialogData(cowResetDialog, position);
  ui->ShowDialog(*cowResetDialog, cowResetDialogSequence);
}

void CowManager::HideCowResetDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(cowResetDialogSequence);
}

void CowManager::ShowUnlockCowSuccessDialog(int position) {
  UiManager* ui = UiManager::instance;
  if (!ui || !unlockCowSuccessDialog) return;
  if (!unlockCowSuccessDialogSequence)
    ui->InitDialogAnimation(*unlockCowSuccessDialog, unlockCowSuccessDialogSequence);
  // Runs on every opening, because it replaces the cow on show as well as the name.
  SetUnlockCowSuccessDialogData(unlockCowSuccessDialog, position);
  ui->ShowDialog(*unlockCowSuccessDialog, unlockCowSuccessDialogSequence);
}

void CowManager::HideUnlockCowSuccessDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(unlockCowSuccessDialogSequence);
}
