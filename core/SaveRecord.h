#pragma once
// The save record (GameData: bag, boosters, sign-in, buff) lives in the preferences store under
// Key::GameDataRecord, so a player action that changes it and the currencies (a purchase, a
// claim, a chest, a booster use) reaches the disk in one transaction of the store, whatever
// instant a kill comes. The store is the source of truth; the save file
// (game_SaveData/gameData.text, format unchanged) is its copy for other tools: written after
// each commit that changed the record, never before, and retried at every commit point while it
// fails. A store that holds no record yet (a first start, a data folder of an older version, a
// damaged store replaced) takes it from the save file.

#include "core/GameData.h"

#include <string>

class SaveRecord {
 public:
  // Fills `gameData` from the store, else from the save file. Once, at start.
  void Load(GameData& gameData);
  // Puts `gameData` in the store; it reaches the disk with the store's next commit.
  void Stage(const GameData& gameData);
  // The store committed: the save file follows when the committed record changed.
  void Committed();
  // Writes the save file when it lags behind what the store committed (a failed write, a file
  // found stale at start); at every commit point.
  void CatchUp();
  // False while the save file lags behind the store because writing it fails.
  bool FileCurrent() const { return !writeFailing; }

 private:
  // The store's record was loaded: keeps a save file that is not a save file aside (it would be
  // written over) and notes whether the file already holds the record.
  void CheckFile();
  void WriteFile();

  std::string staged;     // scratch for the record's JSON
  std::string committed;  // the record as the store last committed or loaded it
  std::string written;    // the record as the save file holds it
  bool writeFailing = false;
};
