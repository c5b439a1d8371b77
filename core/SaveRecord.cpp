/*
 * Carries the save record between memory, the preferences store and the save file. Load tries the
 * store's text first and turns to the file when that gives nothing usable; Stage puts fresh JSON
 * in the store and leaves the file alone. Committed belongs after the store's commit, since it
 * takes the stored text as durable and copies it to the file. `committed` and `written` link the
 * calls: while they differ, CatchUp has a file to write.
 */
#include "core/SaveRecord.h"

#include "core/GameDataUtils.h"
#include "core/JsonUtils.h"
#include "core/Key.h"
#include "core/Nrbf.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/StorageNotices.h"
#include "platform/prefs/PrefsStore.h"

#include <cerrno>
#include <optional>
#include <utility>
#include <variant>

namespace {

constexpr std::string_view RecordSource = "preference 'gameData'";

// Null both for an absent key and for a value that is not text. The pointer leads to the store's
// own string, so use it before the key is set again.
const std::string* StoredRecord() {
  const platform::PrefsValue* value = platform::Prefs().Find(Key::GameDataRecord);
  return value ? std::get_if<std::string>(value) : nullptr;
}

}  // namespace

void SaveRecord::Load(GameData& gameData) {
  if (const std::string* record = StoredRecord()) {
    // Parsed into a copy, so a record that fails to load leaves `gameData` as the caller passed it
    // for the save file attempt below.
    GameData loaded = gameData;
    if (GameDataUtils::LoadGameDataJson(*record, loaded, RecordSource)) {
      gameData = std::move(loaded);
      committed = *record;
      CheckFile();
      return;
    }
    platform::LogError("{} holds a save record that cannot be read; taking the save file's instead",
                       RecordSource);
    if (std::optional<std::filesystem::path> path = GameDataUtils::GameDataTotalPath()) {
      platform::PostStorageNotice({"SaveNotice_RecordFromFile", path->string(), "", "unreadable JSON"});
    }
  }
  switch (GameDataUtils::LoadSaveFile(gameData)) {
    case GameDataUtils::Loaded::Whole:
    case GameDataUtils::Loaded::Partly:
      platform::LogInfo("the save record moves into the preferences store with its next commit");
      // `committed` is still empty here, so the first Committed after this sees a difference and
      // writes the file too.
      Stage(gameData);
      break;
    case GameDataUtils::Loaded::Refused:
      platform::Prefs().StopSaving(
          "the save file cannot be read, and saving the rest without it would split "
          "the player's progress");
      break;
    case GameDataUtils::Loaded::NoFile:
    case GameDataUtils::Loaded::MovedAside:
      break;
  }
}

void SaveRecord::Stage(const GameData& gameData) {
  staged = JsonUtils::ToJson(gameData);
  platform::PrefsStore& prefs = platform::Prefs();
  const std::string* record = StoredRecord();
  if (!record || *record != staged) prefs.SetString(Key::GameDataRecord, staged);
}

void SaveRecord::Committed() {
  const std::string* record = StoredRecord();
  if (!record || *record == committed) return;
  // Set before the write because WriteFile saves `committed`; if that fails, `written` stays
  // behind and CatchUp tries again.
  committed = *record;
  WriteFile();
}

void SaveRecord::CatchUp() {
  // An empty `committed` means no record was loaded or committed yet, and writing it would replace
  // the save file with nothing.
  if (!committed.empty() && written != committed) WriteFile();
}

void SaveRecord::CheckFile() {
  const std::optional<std::filesystem::path> path = GameDataUtils::GameDataTotalPath();
  if (!path) return;
  int error = 0;
  // A directory in the file's place (EISDIR) goes on as damage, because the record cannot be
  // written there until it is moved aside.
  const std::optional<std::string> bytes = platform::ReadFile(*path, &error);
  // Missing or refused by the system: written at the first commit point.
  if (!bytes && error != EISDIR) return;
  const Nrbf::ReadResult stream = bytes ? Nrbf::ReadString(*bytes) : Nrbf::ReadResult{};
  if (stream.text && *stream.text == committed) {
    written = committed;
    return;
  }
  // `written` stays empty on this path and after damage, which is what makes the next CatchUp
  // write the file.
  if (stream.text) {
    platform::LogInfo("save file {} lags behind the preferences store; writing it again", path->string());
    return;
  }
  // Damaged, while the store holds the progress: nothing is lost, but the damaged bytes are
  // kept for whoever wants to know what happened to them.
  const std::string reason = bytes ? stream.error : "not a file";
  const std::optional<std::filesystem::path> aside = platform::KeepAside(*path, GameDataUtils::CorruptSuffix);
  platform::LogError(
      "save file {} is damaged ({}); kept it aside as {} and writing it again from the "
      "preferences store, which holds the progress",
      path->string(), reason, aside ? aside->string() : "(nothing)");
  if (aside)
    platform::PostStorageNotice({"SaveNotice_SaveFileRewritten", path->string(), aside->string(), reason});
}

void SaveRecord::WriteFile() {
  if (!GameDataUtils::GameDataTotalPath()) return;
  std::string reason;
  if (GameDataUtils::SaveGameDataJson(committed, &reason)) {
    if (writeFailing) platform::LogInfo("the save file is written again");
    writeFailing = false;
    written = committed;
    return;
  }
  // Only the first failure in a row is logged: three failed commits and a success give one error
  // and one info line.
  if (!writeFailing) {
    platform::LogError(
        "cannot write the save file ({}); the progress is kept in the preferences store and the "
        "file is written again at every commit until it succeeds",
        reason);
  }
  writeFailing = true;
}
