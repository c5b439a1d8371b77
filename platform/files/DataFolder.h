#pragma once
// Where the game keeps what must survive a restart (preferences, the save file).
// Order of choice: an explicit folder (the command line's --data-dir), else
// $XDG_DATA_HOME/pasture, else $HOME/.local/share/pasture.

#include <filesystem>
#include <optional>

namespace platform {

// The folder the rules above choose, without touching the disk. An empty `explicitFolder` means
// none was given; $XDG_DATA_HOME counts only when absolute (relative values are invalid there).
// Nullopt when nothing applies (no usable XDG_DATA_HOME and no HOME).
std::optional<std::filesystem::path> DataFolderPath(const std::filesystem::path& explicitFolder);

// DataFolderPath, then creates the folder and its parents when missing. Nullopt (reason logged)
// when no folder applies or it cannot be created; callers then run without persistence.
std::optional<std::filesystem::path> EnsureDataFolder(const std::filesystem::path& explicitFolder);

}  // namespace platform
