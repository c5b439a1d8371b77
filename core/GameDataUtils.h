#pragma once
// The save file (data folder/game_SaveData/gameData.text: the JSON of GameData inside an MS-NRBF
// string record, see core/Nrbf.h) and the design-data records under the assets' data/ folder.
//
// The save file is replaced atomically, so a crash leaves the old file or the new one. A save
// file that cannot be used (unreadable, bad container bytes, JSON that does not parse) is moved
// aside to gameData.text.corrupt, logged with the reason, and the record keeps the values it had
// (the design data); one that parses but has members of the wrong kind loads what it can and is
// copied to gameData.text.corrupt before any save can replace it. A bad file that could not be
// kept is never overwritten: saves are refused (logged) until it can be moved aside. Nothing
// here throws.

#include "core/GameData.h"
#include "core/TaskData.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

struct GameDataUtils {
  static constexpr std::string_view gameDataFolderName = "game_SaveData";
  static constexpr std::string_view gameDataTxtName = "gameData.text";
  static constexpr std::string_view CorruptSuffix = ".corrupt";
  // Days of the sign-in cycle; a saved record with another count is not used.
  static constexpr std::size_t SignInDays = 7;

  // platform::PersistentDataFolder() + "/game_SaveData"; nullopt when the run keeps nothing
  // (then nothing is read or saved).
  static std::optional<std::filesystem::path> GameDataPath();
  // GameDataPath() + "/gameData.text".
  static std::optional<std::filesystem::path> GameDataTotalPath();

  // Creates the folder when missing and replaces the file with `gameData`; logs "存档成功".
  // False (logged) when nothing was written; the previous file is then intact.
  static bool SaveGameData(const GameData& gameData);
  // Overwrites the members of `gameData` that the save file holds; members it lacks keep their
  // values; logs "读档成功". No file (a first run): nothing changes, nothing is logged.
  static GameData& LoadGameData(GameData& gameData);

  // The design-data records (assets data/GameData.json and data/TaskData.json unless a file is
  // named). Missing members take the records' defaults; a missing or unparseable file is logged
  // and gives an empty record.
  static GameData LoadDesignGameData();
  static GameData LoadDesignGameData(const std::filesystem::path& file);
  static TaskData LoadDesignTaskData();
  static TaskData LoadDesignTaskData(const std::filesystem::path& file);
};
