#include "core/GameDataUtils.h"

#include "core/JsonUtils.h"
#include "core/Nrbf.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/StorageNotices.h"

#include <cerrno>
#include <set>
#include <string>
#include <system_error>

namespace {

// Bad save files that could be neither moved nor copied aside. Saving over one would destroy
// the only copy of the player's progress, so a save first retries moving it.
std::set<std::filesystem::path>& UnkeptBadFiles() {
  static std::set<std::filesystem::path> files;
  return files;
}

enum class Keep {
  Move,  // nothing of the file was used: move it out of the way of the next save
  Copy,  // part of it was loaded: leave it in place so the next start loads the same part
};

// Keeps the bad file beside as gameData.text.corrupt. When a move fails, the bytes already read
// are written there instead.
void KeepBadFile(const std::filesystem::path& path, const std::string* bytes, Keep keep, std::string_view reason) {
  std::optional<std::filesystem::path> kept;
  if (keep == Keep::Move) kept = platform::KeepAside(path, GameDataUtils::CorruptSuffix);
  if (!kept && bytes) {
    const std::optional<std::filesystem::path> aside = platform::FreeAsideName(path, GameDataUtils::CorruptSuffix);
    if (aside && platform::WriteFileAtomically(*aside, *bytes)) kept = aside;
  }
  const std::string_view outcome = keep == Keep::Move ? "continuing from the design data" : "the rest of it was loaded";
  if (kept) {
    platform::LogError("save file {} {}; kept a copy as {}; {}", path.string(), reason, kept->string(), outcome);
    platform::PostStorageNotice({keep == Keep::Move ? "SaveNotice_SaveFileMovedAside" : "SaveNotice_SaveFileCopied",
                                 path.string(), kept->string(), std::string(reason)});
    return;
  }
  UnkeptBadFiles().insert(path);
  platform::LogError("save file {} {} and could not be kept aside; {}; it will not be saved over until it can be",
                     path.string(), reason, outcome);
}

// False while `path` is a bad file that has not been kept aside and still cannot be.
bool ClearedForSave(const std::filesystem::path& path) {
  std::set<std::filesystem::path>& unkept = UnkeptBadFiles();
  if (unkept.count(path) == 0) return true;
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if ((exists || error) && !platform::KeepAside(path, GameDataUtils::CorruptSuffix)) {
    platform::LogError("not saving: {} holds a bad save file that cannot be kept aside yet", path.string());
    return false;
  }
  unkept.erase(path);
  return true;
}

// The sign-in feature indexes seven days; a saved list of another length is replaced by the one
// the record had before the load (the design data's). The index is the sign-in feature's to
// check when it reads it. Returns how many members were replaced.
std::size_t CheckSignIn(const SignInData& before, SignInData& loaded, std::string_view source) {
  std::size_t replaced = 0;
  if (loaded.data.size() != GameDataUtils::SignInDays) {
    platform::LogError("{}: member signInData.data holds {} days instead of {}; keeping the design-data days", source,
                       loaded.data.size(), GameDataUtils::SignInDays);
    loaded.data = before.data;
    ++replaced;
  }
  return replaced;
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

std::optional<std::filesystem::path> GameDataUtils::GameDataPath() {
  const std::filesystem::path& dataFolder = platform::PersistentDataFolder();
  if (dataFolder.empty()) {
    platform::LogOnce(platform::LogLevel::Info, "GameDataUtils.noDataFolder",
                      "this run keeps no data folder; the save file is neither read nor written");
    return std::nullopt;
  }
  return dataFolder / gameDataFolderName;
}

std::optional<std::filesystem::path> GameDataUtils::GameDataTotalPath() {
  std::optional<std::filesystem::path> folder = GameDataPath();
  if (!folder) return std::nullopt;
  return *folder / gameDataTxtName;
}

bool GameDataUtils::SaveGameData(const GameData& gameData) {
  return SaveGameDataJson(JsonUtils::ToJson(gameData));
}

bool GameDataUtils::SaveGameDataJson(std::string_view json, std::string* whyNot) {
  auto fail = [whyNot](std::string text) {
    if (whyNot) {
      *whyNot = std::move(text);
    } else {
      platform::LogError("cannot save: {}", text);
    }
    return false;
  };
  const std::optional<std::filesystem::path> folder = GameDataPath();
  if (!folder) return false;
  const std::filesystem::path path = *folder / gameDataTxtName;
  if (!ClearedForSave(path)) return fail(path.string() + " holds a bad save file that cannot be kept aside yet");
  std::error_code error;
  std::filesystem::create_directories(*folder, error);
  if (error) return fail(fmt::format("creating folder {} failed: {}", folder->string(), error.message()));
  const std::optional<std::string> bytes = Nrbf::WriteString(json);
  if (!bytes) return fail("the game data is too large for the save file format");
  std::string reason;
  if (!platform::WriteFileAtomically(path, *bytes, &reason)) return fail(path.string() + ": " + reason);
  platform::LogInfo("存档成功");
  return true;
}

GameData& GameDataUtils::LoadGameData(GameData& gameData) {
  LoadSaveFile(gameData);
  return gameData;
}

bool GameDataUtils::LoadGameDataJson(std::string_view json, GameData& gameData, std::string_view source) {
  std::size_t skipped = 0;
  const SignInData designSignIn = gameData.signInData;
  if (!JsonUtils::FromJsonOverwrite(json, gameData, source, &skipped)) return false;
  CheckSignIn(designSignIn, gameData.signInData, source);
  return true;
}

GameDataUtils::Loaded GameDataUtils::LoadSaveFile(GameData& gameData) {
  const std::optional<std::filesystem::path> path = GameDataTotalPath();
  if (!path) return Loaded::NoFile;
  std::error_code error;
  const bool exists = std::filesystem::exists(*path, error);
  if (error) {
    platform::LogError("cannot look for save file {}: {}; leaving it as it is and continuing from the design data",
                       path->string(), error.message());
    platform::PostStorageNotice({"SaveNotice_SaveFileRefused", path->string(), "", error.message()});
    return Loaded::Refused;
  }
  if (!exists) return Loaded::NoFile;

  int readError = 0;
  const std::optional<std::string> bytes = platform::ReadFile(*path, &readError);
  if (!bytes) {
    // A folder in the file's place is damage; anything else is the system refusing, and moving
    // the file would lose what it holds the moment the system lets it be read again.
    if (readError == EISDIR) {
      KeepBadFile(*path, nullptr, Keep::Move, "is not a file");
      return Loaded::MovedAside;
    }
    const std::string reason = std::error_code(readError, std::generic_category()).message();
    platform::LogError("save file {} cannot be read ({}); leaving it where it is", path->string(), reason);
    platform::PostStorageNotice({"SaveNotice_SaveFileRefused", path->string(), "", reason});
    return Loaded::Refused;
  }
  const Nrbf::ReadResult stream = Nrbf::ReadString(*bytes);
  if (!stream.text) {
    KeepBadFile(*path, &*bytes, Keep::Move, fmt::format("is not a save file ({})", stream.error));
    return Loaded::MovedAside;
  }
  if (stream.trailingBytes > 0) {
    platform::LogWarning("save file {} has {} stray bytes after its end record; ignoring them", path->string(),
                         stream.trailingBytes);
  }
  std::size_t skipped = 0;
  const SignInData designSignIn = gameData.signInData;
  if (!JsonUtils::FromJsonOverwrite(*stream.text, gameData, path->string(), &skipped)) {
    KeepBadFile(*path, &*bytes, Keep::Move, "holds JSON that cannot be read");
    return Loaded::MovedAside;
  }
  skipped += CheckSignIn(designSignIn, gameData.signInData, path->string());
  if (skipped > 0) {
    KeepBadFile(*path, &*bytes, Keep::Copy,
                fmt::format("had {} unusable members, which kept their design-data values", skipped));
  }
  platform::LogInfo("读档成功");
  return skipped > 0 ? Loaded::Partly : Loaded::Whole;
}

GameData GameDataUtils::LoadDesignGameData() {
  return LoadDesignGameData(platform::AssetPath("data/GameData.json"));
}

GameData GameDataUtils::LoadDesignGameData(const std::filesystem::path& file) {
  return LoadDesignRecord<GameData>(file);
}

TaskData GameDataUtils::LoadDesignTaskData() {
  return LoadDesignTaskData(platform::AssetPath("data/TaskData.json"));
}

TaskData GameDataUtils::LoadDesignTaskData(const std::filesystem::path& file) {
  return LoadDesignRecord<TaskData>(file);
}
