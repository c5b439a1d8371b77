/*
 * Copies of the farm live in one folder as numbered code files, next to at most one waiting farm
 * that OpenPending puts into use. OpenPending reads the waiting code, passes a Snapshot of the
 * current state to Keep, and only then lets Replace overwrite the preferences store and the save
 * file. Keep and List both rely on BackupFiles for the order of the copies, which comes from the
 * numbers in the names and not from file times.
 */
#include "backup/FarmBackups.h"

#include "core/GameDataUtils.h"
#include "core/Key.h"
#include "core/Nrbf.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataWritten.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <variant>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FolderName = "backups";
// Lacks the "backup-" stem, so BackupNumber rejects it and the waiting farm is neither listed nor
// pruned as a copy.
constexpr std::string_view PendingName = "pending.code";
constexpr std::string_view BackupStem = "backup-";
constexpr std::string_view BackupExtension = ".code";

fs::path Folder(const fs::path& dataFolder) {
  return dataFolder / FolderName;
}

// Snapshot reads this path and Replace writes or removes it, so both must go through here to mean
// the same file.
fs::path SaveFilePath(const fs::path& dataFolder) {
  return dataFolder / GameDataUtils::gameDataFolderName / GameDataUtils::gameDataTxtName;
}

// The number n of "backup-<n>.code"; nullopt for any other name.
std::optional<long> BackupNumber(const fs::path& file) {
  const std::string name = file.filename().string();
  // "<=" demands at least one character between stem and extension: "backup-.code" has exactly 7 +
  // 5 = 12 characters and is refused.
  if (name.size() <= BackupStem.size() + BackupExtension.size() || !name.starts_with(BackupStem) ||
      !name.ends_with(BackupExtension))
    return std::nullopt;
  const char* first = name.data() + BackupStem.size();
  const char* last = name.data() + name.size() - BackupExtension.size();
  long number = 0;
  auto [end, error] = std::from_chars(first, last, number);
  // The whole middle part must be a number: "backup-12x.code" stops at the x, a number too large
  // for long sets error, and "backup--3.code" parses as -3 and fails the sign test.
  if (error != std::errc() || end != last || number < 0) return std::nullopt;
  return number;
}

// The backup files, newest (highest number) first.
std::vector<std::pair<long, fs::path>> BackupFiles(const fs::path& dataFolder) {
  std::vector<std::pair<long, fs::path>> files;
  std::error_code error;
  // With the error argument a missing folder gives an empty range instead of an exception, so a
  // first run simply has no backups.
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder(dataFolder), error)) {
    if (std::optional<long> number = BackupNumber(entry.path()); number && entry.is_regular_file(error))
      files.emplace_back(*number, entry.path());
  }
  // Numbers are compared as numbers; by name, "backup-9.code" would count as newer than
  // "backup-10.code".
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return files;
}

// Nullopt covers both a file that cannot be read and a code that is refused; only the refusal is
// logged here.
std::optional<FarmSnapshot> ReadCodeFile(const fs::path& file) {
  std::optional<std::string> code = platform::ReadFile(file);
  if (!code) return std::nullopt;
  FarmCode::ReadResult read = FarmCode::Read(*code);
  if (!read.farm) platform::LogWarning("backup {} cannot be read: {}", file.string(), read.detail);
  return std::move(read.farm);
}

// exportedAt is left out on purpose: it differs between snapshots of an unchanged farm, and
// comparing it would make Keep write a new copy each time.
bool SameFarm(const FarmSnapshot& a, const FarmSnapshot& b) {
  return a.prefs == b.prefs && a.record == b.record;
}

bool EnsureFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) platform::LogError("cannot make the folder {}: {}", folder.string(), error.message());
  // The result comes from error, because create_directories also returns false when the folder
  // already exists.
  return !error;
}

}  // namespace

namespace FarmBackups {

FarmSnapshot Snapshot(const platform::PrefsStore& prefs, const fs::path& dataFolder, std::int64_t now) {
  FarmSnapshot farm;
  farm.prefs = prefs.Entries();
  farm.exportedAt = now;
  const platform::PrefsValue* record = prefs.Find(Key::GameDataRecord);
  // A missing record and one stored as a number both give null here and fall through to the save
  // file.
  if (const std::string* text = record ? std::get_if<std::string>(record) : nullptr) {
    farm.record = *text;
  } else if (!dataFolder.empty()) {
    if (std::optional<std::string> bytes = platform::ReadFile(SaveFilePath(dataFolder)))
      farm.record = Nrbf::ReadString(*bytes).text.value_or("");
  }
  return farm;
}

bool Keep(const fs::path& dataFolder, const FarmSnapshot& farm) {
  const fs::path folder = Folder(dataFolder);
  if (!EnsureFolder(folder)) return false;
  const auto files = BackupFiles(dataFolder);
  if (!files.empty()) {
    // If the newest copy cannot be read there is nothing to compare with, and a new copy is
    // written.
    if (std::optional<FarmSnapshot> newest = ReadCodeFile(files.front().second);
        newest && SameFarm(*newest, farm))
      return true;
  }
  // Counting on from the highest number keeps the new file first in BackupFiles, even when lower
  // numbers are free.
  const long number = files.empty() ? 1 : files.front().first + 1;
  const fs::path file =
      folder / (std::string(BackupStem) + std::to_string(number) + std::string(BackupExtension));
  // Written before anything is removed, so a failed write costs no older copy.
  if (!platform::WriteFileAtomically(file, FarmCode::Write(farm))) return false;
  // The new copy is the first of the kept ones; the files list still lacks it.
  std::error_code error;
  // files is newest first, so the tail is the oldest. With MaxBackups 5 and five files, i starts
  // at 4 and removes one, leaving four plus the new copy; with three files nothing goes.
  for (std::size_t i = MaxBackups - 1; i < files.size(); ++i) fs::remove(files[i].second, error);
  if (files.size() >= MaxBackups) platform::NotifyDataWritten();
  platform::LogInfo("kept a backup of the farm as {}", file.string());
  return true;
}

std::vector<Backup> List(const fs::path& dataFolder) {
  std::vector<Backup> backups;
  for (const auto& [number, file] : BackupFiles(dataFolder)) {
    if (std::optional<FarmSnapshot> farm = ReadCodeFile(file)) backups.push_back({file, Summarize(*farm)});
    // Only readable copies count towards the limit, so an unreadable file does not take the place
    // of an older good one.
    if (backups.size() == MaxBackups) break;
  }
  return backups;
}

// One fixed name means at most one farm waits.
bool SetPending(const fs::path& dataFolder, std::string_view code) {
  return EnsureFolder(Folder(dataFolder)) &&
         platform::WriteFileAtomically(Folder(dataFolder) / PendingName, code);
}

Opened OpenPending(platform::PrefsStore& prefs, const fs::path& dataFolder, std::int64_t now) {
  const fs::path pending = Folder(dataFolder) / PendingName;
  std::error_code error;
  if (!fs::exists(pending, error)) return Opened::Nothing;
  // A store this run cannot write would hold the farm in memory only, and the code would be gone.
  if (!prefs.WillRetry()) {
    platform::LogError("the preferences store cannot be saved this run; {} waits for the next start",
                       pending.string());
    return Opened::Refused;
  }
  std::optional<std::string> code = platform::ReadFile(pending);
  // An unreadable file yields a default ReadResult, which has no farm, so both failures share the
  // branch below.
  FarmCode::ReadResult read = code ? FarmCode::Read(*code) : FarmCode::ReadResult{};
  if (!read.farm) {
    const std::optional<fs::path> aside = platform::KeepAside(pending, ".corrupt");
    platform::LogError(
        "the farm waiting to be opened ({}) cannot be read ({}); kept it aside as {} and "
        "started on the current farm",
        pending.string(), code ? read.detail : "unreadable file", aside ? aside->string() : "(nothing)");
    return Opened::Refused;
  }
  // The snapshot must be taken before Replace, which empties the store it is read from.
  if (!Keep(dataFolder, Snapshot(prefs, dataFolder, now))) {
    platform::LogError(
        "the current farm could not be backed up, so the waiting farm was not opened; "
        "{} stays for the next start",
        pending.string());
    return Opened::Refused;
  }
  Replace(prefs, dataFolder, *read.farm);
  // Removed only after Replace: if the program stops in between, the code is still there and is
  // opened again at the next start.
  fs::remove(pending, error);
  const FarmSummary summary = Summarize(*read.farm);
  platform::LogInfo("opened the farm of {} (level {}, {} species)", read.farm->exportedAt, summary.level,
                    summary.species);
  return Opened::Imported;
}

void Replace(platform::PrefsStore& prefs, const fs::path& dataFolder, const FarmSnapshot& farm) {
  // Without this, keys the new farm does not have would survive from the old one.
  prefs.DeleteAll();
  for (const auto& [key, value] : farm.prefs) {
    if (const int* number = std::get_if<int>(&value))
      prefs.SetInt(key, *number);
    else if (const float* real = std::get_if<float>(&value))
      prefs.SetFloat(key, *real);
    else
      prefs.SetString(key, std::get<std::string>(value));
  }
  // Set after the table, so a non-empty record wins over an entry of the same key in prefs.
  if (!farm.record.empty()) prefs.SetString(Key::GameDataRecord, farm.record);
  prefs.Commit();
  if (dataFolder.empty()) return;
  // The save file follows the store; without a record, the old farm's file must not be taken up.
  const fs::path saveFile = SaveFilePath(dataFolder);
  std::error_code error;
  if (farm.record.empty()) {
    fs::remove(saveFile, error);
    return;
  }
  std::optional<std::string> bytes = Nrbf::WriteString(farm.record);
  fs::create_directories(saveFile.parent_path(), error);
  // A file that fails here is written again from the store at the game's first commit point.
  if (bytes) platform::WriteFileAtomically(saveFile, *bytes);
}

}  // namespace FarmBackups
