#pragma once
// The save file (data folder/game_SaveData/gameData.text: the JSON of GameData inside an MS-NRBF
// string record, see core/Nrbf.h) and the design-data records under the assets' data/ folder.
//
// The save file is replaced atomically, so a crash leaves the old file or the new one. A damaged
// save file (bad container bytes, JSON that does not parse, a folder in its place) is moved aside
// to gameData.text.corrupt, logged with the reason and told to the player, and the record keeps
// the values it had (the design data); one that parses but has members of the wrong kind loads
// what it can and is copied to gameData.text.corrupt before any save can replace it. A file the
// system refuses to read (no permission, an I/O error) is not damaged: it stays where it is. A
// bad file that could not be kept is never overwritten: saves are refused (logged) until it can
// be moved aside. Nothing here throws.
//
// The game keeps the record itself in the preferences store (core/SaveRecord.h); this file is
// the copy other tools read.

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
  // The same for a record already in its JSON form; with `whyNot` given, the reason of a failure
  // goes there instead of the log.
  static bool SaveGameDataJson(std::string_view json, std::string* whyNot = nullptr);
  // Overwrites the members of `gameData` that the save file holds; members it lacks keep their
  // values; logs "读档成功". No file (a first run): nothing changes, nothing is logged.
  static GameData& LoadGameData(GameData& gameData);

  enum class Loaded {
    NoFile,      // nothing to load (a first run)
    Whole,       // every member came from the file
    Partly,      // some members were unusable and kept their values; a copy was kept aside
    MovedAside,  // the file was damaged and moved aside; nothing of it was loaded
    Refused,     // the system refused to read it; it stays where it is, nothing was loaded
  };
  // LoadGameData that tells what happened.
  static Loaded LoadSaveFile(GameData& gameData);
  // Overwrites `gameData` from the record's JSON as LoadSaveFile does from the file's; false
  // (logged with `source`) when the JSON cannot be read at all.
  static bool LoadGameDataJson(std::string_view json, GameData& gameData, std::string_view source);

  // The design-data records (assets data/GameData.json and data/TaskData.json unless a file is
  // named). Missing members take the records' defaults; a missing or unparseable file is logged
  // and gives an empty record.
  static GameData LoadDesignGameData();
  static GameData LoadDesignGameData(const std::filesystem::path& file);
  static TaskData LoadDesignTaskData();
  static TaskData LoadDesignTaskData(const std::filesystem::path& file);
};
