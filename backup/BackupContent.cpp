/*
 * Registers BackupManager as a component under its name and binds six of its methods as actions
 * that scene content can call.
 */
#include "backup/BackupContent.h"

#include "backup/BackupManager.h"
#include "core/ManagerActions.h"
#include "platform/scene/ComponentRegistry.h"

#include <string_view>

void RegisterBackupContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<BackupManager>("BackupManager");
  // ShowBackupDialog is not bound here because the settings button calls it directly, and Review
  // is not because it needs a code to work on.
  constexpr std::string_view owner = "BackupManager";
  RegisterManagerAction(actions, owner, "HideBackupDialog", &BackupManager::HideBackupDialog);
  RegisterManagerAction(actions, owner, "ExportFarm", &BackupManager::ExportFarm);
  RegisterManagerAction(actions, owner, "ImportFromClipboard", &BackupManager::ImportFromClipboard);
  RegisterManagerAction(actions, owner, "ImportFromFile", &BackupManager::ImportFromFile);
  RegisterManagerAction(actions, owner, "HideImportDialog", &BackupManager::HideImportDialog);
  RegisterManagerAction(actions, owner, "ConfirmImport", &BackupManager::ConfirmImport);
}
