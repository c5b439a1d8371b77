#include "core/GameDataUtils.h"

#include "core/JsonUtils.h"
#include "core/Nrbf.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"

#include <string>
#include <system_error>

namespace {

std::optional<std::filesystem::path>& ChosenDataFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
  std::filesystem::path result = path;
  result += std::string(suffix);
  return result;
}

// Moves the unusable file out of the way of the next save. When the rename fails, the bytes
// already read are written beside it instead, so a save can never destroy the only copy.
void KeepCorrupt(const std::filesystem::path& path, const std::string* bytes, std::string_view reason) {
  const std::filesystem::path aside = WithSuffix(path, GameDataUtils::CorruptSuffix);
  bool kept = platform::KeepAside(path, GameDataUtils::CorruptSuffix);
  if (!kept && bytes) kept = platform::WriteFileAtomically(aside, *bytes);
  if (kept) {
    platform::LogError("save file {} cannot be used ({}); kept it as {} and continuing from the design data",
                       path.string(), reason, aside.string());
  } else {
    platform::LogError("save file {} cannot be used ({}) and could not be kept aside; continuing from the design data",
                       path.string(), reason);
  }
}

template <typename Record>
Record LoadDesignRecord(const std::filesystem::path& file) {
  const std::optional<std::string> text = platform::ReadFile(file);
  if (!text) {
    platform::LogError("design data {} is missing or unreadable; starting from an empty record", file.string());
    return Record{};
  }
  std::optional<Record> record = JsonUtils::FromJson<Record>(*text, file.string());
  if (!record) {
    platform::LogError("design data {} cannot be used; starting from an empty record", file.string());
    return Record{};
  }
  return std::move(*record);
}

}  // namespace

void GameDataUtils::SetDataFolder(std::filesystem::path folder) { ChosenDataFolder() = std::move(folder); }

std::optional<std::filesystem::path> GameDataUtils::GameDataPath() {
  std::optional<std::filesystem::path>& chosen = ChosenDataFolder();
  if (!chosen) chosen = platform::DataFolderPath({});
  if (!chosen) {
    platform::LogOnce(platform::LogLevel::Error, "GameDataUtils.noDataFolder",
                      "no data folder applies (no HOME); the save file is neither read nor written");
    return std::nullopt;
  }
  return *chosen / gameDataFolderName;
}

std::optional<std::filesystem::path> GameDataUtils::GameDataTotalPath() {
  std::optional<std::filesystem::path> folder = GameDataPath();
  if (!folder) return std::nullopt;
  return *folder / gameDataTxtName;
}

bool GameDataUtils::SaveGameData(const GameData& gameData) {
  const std::optional<std::filesystem::path> folder = GameDataPath();
  if (!folder) return false;
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) {
    platform::LogError("cannot save: creating folder {} failed: {}", folder->string(), error.message());
    return false;
  }
  const std::optional<std::string> bytes = Nrbf::WriteString(JsonUtils::ToJson(gameData));
  if (!bytes) {
    platform::LogError("cannot save: the game data is too large for the save file format");
    return false;
  }
  if (!platform::WriteFileAtomically(*folder / gameDataTxtName, *bytes)) return false;
  platform::LogInfo("存档成功");
  return true;
}

GameData& GameDataUtils::LoadGameData(GameData& gameData) {
  const std::optional<std::filesystem::path> path = GameDataTotalPath();
  if (!path) return gameData;
  std::error_code error;
  const bool exists = std::filesystem::exists(*path, error);
  if (error) {
    platform::LogError("cannot look for save file {}: {}; continuing from the design data", path->string(),
                       error.message());
    return gameData;
  }
  if (!exists) return gameData;

  const std::optional<std::string> bytes = platform::ReadFile(*path);
  if (!bytes) {
    KeepCorrupt(*path, nullptr, "it cannot be read");
    return gameData;
  }
  const Nrbf::ReadResult stream = Nrbf::ReadString(*bytes);
  if (!stream.text) {
    KeepCorrupt(*path, &*bytes, stream.error);
    return gameData;
  }
  if (stream.trailingBytes > 0) {
    platform::LogWarning("save file {} has {} stray bytes after its end record; ignoring them", path->string(),
                         stream.trailingBytes);
  }
  std::size_t skipped = 0;
  if (!JsonUtils::FromJsonOverwrite(*stream.text, gameData, path->string(), &skipped)) {
    KeepCorrupt(*path, &*bytes, "its JSON cannot be read");
    return gameData;
  }
  if (skipped > 0) {
    const std::filesystem::path aside = WithSuffix(*path, CorruptSuffix);
    if (platform::WriteFileAtomically(aside, *bytes)) {
      platform::LogError("save file {} had {} unusable members (kept their design-data values); copied it to {}",
                         path->string(), skipped, aside.string());
    }
  }
  platform::LogInfo("读档成功");
  return gameData;
}

std::filesystem::path GameDataUtils::DesignDataPath(std::string_view fileName) {
  return std::filesystem::path(platform::AssetsDir()) / "data" / fileName;
}

GameData GameDataUtils::LoadDesignGameData(const std::filesystem::path& file) {
  return LoadDesignRecord<GameData>(file);
}

TaskData GameDataUtils::LoadDesignTaskData(const std::filesystem::path& file) {
  return LoadDesignRecord<TaskData>(file);
}
