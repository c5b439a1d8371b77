/*
 * Runs the saves dialogs and keeps a backup after each hour of play. A code from the clipboard,
 * the export file or a listed backup goes through Review, which refuses it with a status text or
 * shows its contents and remembers it in `reviewed`. ConfirmImport then stores that code as
 * pending and asks for a restart, so the running farm is not changed here. Status texts appear in
 * the backup dialog, and callbacks hold a handle instead of a plain pointer because they may run
 * after the manager is gone.
 */
#include "backup/BackupManager.h"

#include "backup/FarmBackups.h"
#include "backup/FarmCode.h"
#include "backup/RestartRequest.h"
#include "core/BaseUtils.h"
#include "core/BigInt.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/files/AtomicFile.h"
#include "platform/input/Clipboard.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/SettingManager.h"
#include "ui/UiManager.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

namespace {

// Gives null for a missing root, node or Text component, so callers test the result once and leave
// out a text the scene lacks.
platform::Text* TextAt(platform::Node* root, std::string_view path) {
  platform::Node* node = root ? root->FindChecked(path) : nullptr;
  return node ? node->GetComponent<platform::Text>() : nullptr;
}

// The player's local time, to the minute.
std::string ShownDate(std::int64_t unixSeconds) {
  const std::time_t time = std::time_t(unixSeconds);
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 0 are shown as 2026-01.
  std::tm local{};
  if (!localtime_r(&time, &local)) return "?";
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min);
}

// Text that does not parse as a number is shown as it stands, so the dialog still has something to
// display.
std::string ShownGold(const std::string& digits) {
  std::optional<BigInt> gold = BigInt::TryParse(digits);
  return gold ? BaseUtils::GetLargeNumbersWithUnits(*gold) : digits;
}

}  // namespace

void BackupManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("backupDialog", backupDialog);
  reader.ReadNode("importDialog", importDialog);
}

void BackupManager::RemapReferences(const platform::NodeRemap& remap) {
  if (backupDialog) backupDialog = remap(backupDialog);
  if (importDialog) importDialog = remap(importDialog);
}

void BackupManager::Start() {
  if (SettingManager::instance) {
    platform::Handle<BackupManager> self(this);
    SettingManager::instance->AddFeatureButton("Backups", "Setting_Backups", [self] {
      if (BackupManager* manager = self.Get()) manager->ShowBackupDialog();
    });
  }
}

void BackupManager::Update() {
  // Real play time: an hour of play is kept even while a video holds game time still.
  playedSeconds += platform::Time().UnscaledDeltaTime();
  if (playedSeconds < BackupIntervalSeconds) return;
  // The count restarts from zero, so the part of a frame beyond the hour is dropped. It is not
  // stored either: 50 minutes of play before a restart do not count towards the next backup.
  playedSeconds = 0;
  KeepBackup();
}

std::int64_t BackupManager::Now() const {
  return std::int64_t(std::llround(platform::Wall().Now()));
}

void BackupManager::KeepBackup() {
  const std::filesystem::path& folder = platform::PersistentDataFolder();
  if (folder.empty()) return;
  platform::PrefsStore& prefs = platform::Prefs();
  prefs.WriteBehind();
  FarmBackups::Keep(folder, FarmBackups::Snapshot(prefs, folder, Now()));
}

void BackupManager::ShowBackupDialog() {
  UiManager* ui = UiManager::instance;
  if (!backupDialog || !ui) return;
  // The sequence is set up on the first showing and used again after that.
  if (!backupDialogSequence) ui->InitDialogAnimation(*backupDialog, backupDialogSequence);
  ShowStatus("");
  FillBackupList();
  ui->ShowDialog(*backupDialog, backupDialogSequence);
}

void BackupManager::HideBackupDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(backupDialogSequence);
}

// Needs a non-null `backupDialog`, which ShowBackupDialog has checked.
void BackupManager::FillBackupList() {
  const std::vector<FarmBackups::Backup> backups = FarmBackups::List(platform::PersistentDataFolder());
  listed.clear();
  for (int row = 0; row < FarmBackups::MaxBackups; ++row) {
    platform::Node* node = backupDialog->FindChecked("Content/Row" + std::to_string(row));
    if (!node) continue;
    // The scene has a fixed set of rows. With three backups, rows 0 to 2 are filled and the others
    // are hidden, which also clears rows left from a longer list.
    const bool shown = row < int(backups.size());
    node->SetActive(shown);
    if (!shown) continue;
    const FarmBackups::Backup& backup = backups[std::size_t(row)];
    listed.push_back(backup.file);
    if (auto* time = TextAt(node, "Time")) time->SetText(ShownDate(backup.summary.exportedAt));
    if (auto* level = TextAt(node, "Level"))
      level->SetTerm("Backup_RowLevel", {{"level", std::to_string(backup.summary.level)},
                                         {"species", std::to_string(backup.summary.species)}});
    platform::Node* restore = node->FindChecked("Restore");
    if (auto* button = restore ? restore->GetComponent<platform::Button>() : nullptr) {
      // The list is filled at every showing, so without this one press would also run the
      // listeners of earlier fillings.
      button->RemoveAllListeners();
      platform::Handle<BackupManager> self(this);
      const std::filesystem::path file = backup.file;
      // The listener keeps the file's path and not its row, so it opens the backup that was shown.
      // A file that cannot be read becomes an empty code and takes the same path through Review.
      button->AddListener([self, file] {
        if (BackupManager* manager = self.Get()) manager->Review(platform::ReadFile(file).value_or(""));
      });
    }
  }
  if (platform::Node* empty = backupDialog->FindChecked("Content/Empty")) empty->SetActive(backups.empty());
}

void BackupManager::ShowStatus(std::string_view term) {
  platform::Text* status = TextAt(backupDialog, "Content/Status");
  if (!status) return;
  if (term.empty())
    status->SetText("");
  else
    status->SetTerm(std::string(term));
}

void BackupManager::ExportFarm() {
  BaseUtils::Shake(true);
  platform::PrefsStore& prefs = platform::Prefs();
  prefs.WriteBehind();
  const std::filesystem::path& folder = platform::PersistentDataFolder();
  const std::string code = FarmCode::Write(FarmBackups::Snapshot(prefs, folder, Now()));
  const bool filed =
      !folder.empty() && platform::WriteFileAtomically(folder / FarmBackups::ExportFileName, code);
  const bool copied = platform::SystemClipboard().SetText(code);
  platform::LogInfo("exported the farm ({} characters){}{}", code.size(), copied ? ", copied" : "",
                    filed ? ", written to " + (folder / FarmBackups::ExportFileName).string() : "");
  // The status tells only how the copy went; whether the file was written shows in the log line
  // above.
  ShowStatus(copied ? "Backup_Copied" : "Backup_CopyFailed");
}

void BackupManager::ImportFromClipboard() {
  BaseUtils::Shake(true);
  platform::Handle<BackupManager> self(this);
  // No text on the clipboard is treated as an empty code, so Review handles that case as well.
  platform::SystemClipboard().RequestText([self](std::optional<std::string> text) {
    if (BackupManager* manager = self.Get()) manager->Review(text.value_or(""));
  });
}

void BackupManager::ImportFromFile() {
  BaseUtils::Shake(true);
  const std::filesystem::path& folder = platform::PersistentDataFolder();
  std::optional<std::string> code =
      folder.empty() ? std::nullopt : platform::ReadFile(folder / FarmBackups::ExportFileName);
  if (!code) return ShowStatus("Backup_NoFile");
  Review(*code);
}

// The code is read in full before anything changes. A refusal leaves `reviewed` and the open
// dialogs as they were and only sets the status.
void BackupManager::Review(std::string_view code) {
  const FarmCode::ReadResult read = FarmCode::Read(code);
  if (!read.farm) {
    platform::LogWarning("a farm code was refused: {}", read.detail);
    ShowStatus(FarmCode::RefusalTerm(read.refusal));
    return;
  }
  UiManager* ui = UiManager::instance;
  if (!importDialog || !ui) return;
  // The view may point at text that ends with the caller, so the code is copied. This happens only
  // once the dialog can be shown, so ConfirmImport cannot act on a code the player has not seen.
  reviewed = std::string(code);
  const FarmSummary summary = Summarize(*read.farm);
  if (auto* text = TextAt(importDialog, "Content/Level"))
    text->SetTerm("Backup_Level", {{"level", std::to_string(summary.level)}});
  if (auto* text = TextAt(importDialog, "Content/Gold"))
    text->SetTerm("Backup_Gold", {{"gold", ShownGold(summary.gold)}});
  if (auto* text = TextAt(importDialog, "Content/Species"))
    text->SetTerm("Backup_Species", {{"species", std::to_string(summary.species)}});
  if (auto* text = TextAt(importDialog, "Content/Date"))
    text->SetTerm("Backup_Date", {{"date", ShownDate(summary.exportedAt)}});
  if (!importDialogSequence) ui->InitDialogAnimation(*importDialog, importDialogSequence);
  ui->ShowDialog(*importDialog, importDialogSequence);
}

void BackupManager::HideImportDialog() {
  // Forgetting the code here means that a later confirmation has nothing to act on.
  reviewed.clear();
  if (UiManager::instance) UiManager::instance->HideDialog(importDialogSequence);
}

void BackupManager::ConfirmImport() {
  BaseUtils::Shake(true);
  const std::filesystem::path& folder = platform::PersistentDataFolder();
  // A second press after a successful one ends here, because the first has cleared `reviewed`.
  if (reviewed.empty()) return;
  // The restart is asked for only once the code is stored. If that fails, the confirmation closes
  // first, as the status text belongs to the backup dialog.
  if (folder.empty() || !FarmBackups::SetPending(folder, reviewed)) {
    HideImportDialog();
    ShowStatus("Backup_NotSaved");
    return;
  }
  reviewed.clear();
  RestartRequest::Ask();
}
