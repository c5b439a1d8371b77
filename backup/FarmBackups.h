#pragma once
// The farms kept in the data folder, each a farm code in a file of its own:
//   backups/backup-<n>.code   automatic copies (n counts up; the newest MaxBackups are kept)
//   backups/pending.code      a farm to open at the next start (an import or a restore)
//   farm-code.txt             the player's export, and where an import from a file is read
// The names are fixed here; nothing a code holds ever chooses a file.
//
// An import never mixes with the farm it replaces: the store is emptied and filled from the code
// whole, before any part of the game reads it, and the replaced farm is backed up first.

#include "backup/FarmCode.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class PrefsStore;
}

namespace FarmBackups {

constexpr int MaxBackups = 5;
constexpr std::string_view ExportFileName = "farm-code.txt";

// Both stores as they stand: the whole preference table and the save record (the store's, else
// the save file's when the store has none yet).
FarmSnapshot Snapshot(const platform::PrefsStore& prefs, const std::filesystem::path& dataFolder,
                      std::int64_t now);

struct Backup {
  std::filesystem::path file;
  FarmSummary summary;  // exportedAt: when the copy was made
};

// Writes a copy and drops the oldest past MaxBackups. A farm equal to the newest copy (but for
// its time) is not copied again, so restarts do not push older farms out. False (logged) when the
// copy could not be written.
bool Keep(const std::filesystem::path& dataFolder, const FarmSnapshot& farm);
// The copies, newest first; files that cannot be read are left out (logged).
std::vector<Backup> List(const std::filesystem::path& dataFolder);

// Leaves `code` for the next start to open; false (logged) when it cannot be written.
bool SetPending(const std::filesystem::path& dataFolder, std::string_view code);

enum class Opened { Nothing, Imported, Refused };
// At start, before the game reads the store: opens a waiting farm, if any. The current farm is
// kept as a backup first; if that fails, or the waiting code cannot be read, nothing changes
// (logged; the code is kept aside as pending.code.corrupt when unreadable, and waits for the next
// start when the store cannot be saved this run).
Opened OpenPending(platform::PrefsStore& prefs, const std::filesystem::path& dataFolder, std::int64_t now);

// Replaces both stores with `farm`: the table whole, then the save file from its record.
void Replace(platform::PrefsStore& prefs, const std::filesystem::path& dataFolder, const FarmSnapshot& farm);

}  // namespace FarmBackups
