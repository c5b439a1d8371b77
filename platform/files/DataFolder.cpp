/*
 * Picks the folder for kept files from the explicit argument or the environment, then makes sure
 * it exists on disk. DataFolderPath only composes a path; EnsureDataFolder builds on it, and each
 * of its failures ends in nullopt with a log line. Failures about a real path also post a storage
 * notice, while having no candidate at all is only logged.
 */
#include "platform/files/DataFolder.h"

#include "platform/core/Log.h"
#include "platform/files/StorageNotices.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

constexpr std::string_view FolderName = "pasture";

std::optional<std::filesystem::path> Environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so an empty HOME does not yield the relative path
  // .local/share/pasture.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> DataFolderPath(const std::filesystem::path& explicitFolder) {
  if (!explicitFolder.empty()) return explicitFolder;
  // XDG_DATA_HOME=/data gives /data/pasture; a relative value falls through to HOME.
  if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / FolderName;
  if (auto home = Environment("HOME")) return *home / ".local" / "share" / FolderName;
  return std::nullopt;
}

std::optional<std::filesystem::path> EnsureDataFolder(const std::filesystem::path& explicitFolder) {
  std::optional<std::filesystem::path> folder = DataFolderPath(explicitFolder);
  if (!folder) {
    LogError("no data folder: neither XDG_DATA_HOME nor HOME is set; progress will not be kept");
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  // Whatever stands in the folder's place is the player's: it is left as it is.
  if (error) {
    LogError("cannot create data folder {}: {}", folder->string(), error.message());
    PostStorageNotice({"SaveNotice_NoDataFolder", folder->string(), "", error.message()});
    return std::nullopt;
  }
  if (!std::filesystem::is_directory(*folder, error)) {
    LogError("data folder {} exists but is not a folder", folder->string());
    PostStorageNotice({"SaveNotice_NoDataFolder", folder->string(), "", "not a folder"});
    return std::nullopt;
  }
  return folder;
}

}  // namespace platform
