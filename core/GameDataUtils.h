#pragma once
// The save file (data folder/game_SaveData/gameData.text: the JSON of GameData inside an MS-NRBF
// string record, see core/Nrbf.h) and the design-data records under the assets' data/ folder.
//
// The save file is replaced atomically, so a crash leaves the old file or the new one. A save
// file that cannot be used (unreadable, bad container bytes, JSON that does not parse) is moved
// aside to gameData.text.corrupt, logged with the reason, and the record keeps its design-data
// values; one that parses but has members of the wrong kind loads what it can and is copied to
// gameData.text.corrupt before any save can replace it. Nothing here throws.

#include "core/GameData.h"
#include "core/TaskData.h"

#include <filesystem>
#include <optional>
#include <string_view>

struct GameDataUtils {
  static constexpr std::string_view gameDataFolderName = "game_SaveData";
  static constexpr std::string_view gameDataTxtName = "gameData.text";
  static constexpr std::string_view CorruptSuffix = ".corrupt";

  // The persistent data folder the save file lives in. Until set, the platform's default choice
  // ($XDG_DATA_HOME/pasture or ~/.local/share/pasture); the program sets it from --data-dir.
  static void SetDataFolder(std::filesystem::path folder);
  // Data folder + "/game_SaveData"; nullopt when no data folder applies (then nothing is saved).
  static std::optional<std::filesystem::path> GameDataPath();
  // GameDataPath() + "/gameData.text".
  static std::optional<std::filesystem::path> GameDataTotalPath();

  // Creates the folder when missing and replaces the file with `gameData`. False (logged) when
  // that failed; the previous file is then intact.
  static bool SaveGameData(const GameData& gameData);
  // Overwrites the members of `gameData` that the save file holds; members it lacks keep their
  // values. No file (a first run): nothing changes, nothing is logged.
  static GameData& LoadGameData(GameData& gameData);

  // `fileName` inside the assets' data/ folder (platform::AssetsDir(), which --assets redirects).
  static std::filesystem::path DesignDataPath(std::string_view fileName);
  // The design-data records; a missing or unparseable file is logged and gives an empty record.
  static GameData LoadDesignGameData(const std::filesystem::path& file = DesignDataPath("GameData.json"));
  static TaskData LoadDesignTaskData(const std::filesystem::path& file = DesignDataPath("TaskData.json"));
};
