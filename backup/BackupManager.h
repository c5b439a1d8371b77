#pragma once
// The player's saves: the settings' "Save & backups" button opens a dialog that copies the farm
// as a code (to the clipboard and to farm-code.txt in the data folder), takes a code back (pasted,
// or from that file), and lists the automatic backups with their time and level. A code or a
// backup is opened only after the confirmation dialog showed what it holds (level, gold,
// species, date) and the player agreed: it is then left in the data folder and the game starts
// again on it, which backs up the current farm first (see FarmBackups). A refused code says why
// in the dialog and changes nothing. Every hour of play keeps a backup as well.
//
// Lifecycle: Start adds the settings button and starts counting play; Update keeps the hourly
// backup. Main thread only.
//
// Properties (scene content):
//   backupDialog  "Content/Status" (Text), "Content/Row0".."Row<MaxBackups-1>" each with "Time"
//                 and "Level" (Text) and "Restore" (Button), "Content/Empty" (shown without backups)
//   importDialog  "Content/Level", "Gold", "Species", "Date" (Texts), "Content/Yes" (Button)

#include "platform/scene/Component.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class BackupManager : public platform::ComponentOf<BackupManager> {
 public:
  static constexpr double BackupIntervalSeconds = 3600;

  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;
  void Start() override;
  void Update() override;

  void ShowBackupDialog();
  void HideBackupDialog();
  void ExportFarm();
  void ImportFromClipboard();
  void ImportFromFile();
  void HideImportDialog();
  void ConfirmImport();

  // Shows what `code` holds and asks; a code that cannot be opened says why in the dialog.
  void Review(std::string_view code);

 private:
  void FillBackupList();
  void ShowStatus(std::string_view term);
  void KeepBackup();
  std::int64_t Now() const;

  platform::Node* backupDialog = nullptr;
  platform::Node* importDialog = nullptr;
  std::shared_ptr<platform::Sequence> backupDialogSequence;
  std::shared_ptr<platform::Sequence> importDialogSequence;
  std::vector<std::filesystem::path> listed;  // the backups the rows show, in row order
  std::string reviewed;                       // the code the confirmation dialog shows
  double playedSeconds = 0;                   // since the last hourly backup
};
