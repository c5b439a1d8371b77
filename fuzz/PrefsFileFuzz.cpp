// A hostile preferences file: opened, read through every typed accessor and the bounded reads,
// written and committed.

#include "core/PlayerPrefsUtils.h"
#include "core/ValueBounds.h"
#include "fuzz/FuzzTarget.h"
#include "platform/core/Services.h"
#include "platform/files/AtomicFile.h"
#include "platform/prefs/SqlitePrefsStore.h"

#include <filesystem>

PASTURE_FUZZ_TARGET(PrefsFile) {
  const std::filesystem::path folder = std::filesystem::path(fuzz::ScratchFolder()) / "prefs";
  // Each input starts from an empty folder, so files the previous input's store left behind cannot
  // change how this one behaves.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  if (!platform::WriteFileAtomically(folder / platform::SqlitePrefsStore::FileName, input)) return;
  {
    // The store lives in an inner scope so that it is destroyed before the folder holding its file
    // is removed.
    platform::SqlitePrefsStore store(folder);
    platform::Services services = platform::InstalledServices();
    services.prefs = &store;
    // The copy changes prefs alone and keeps the other services. The old set goes back before the
    // store is destroyed, so the installed services are not left pointing at a dead store.
    const platform::Services previous = platform::InstallServices(services);
    for (const char* key : {"goldNum", "moneyNum", "gameLevel", "k"}) {
      PlayerPrefsUtils::GetInt(key);
      PlayerPrefsUtils::GetFloat(key);
      PlayerPrefsUtils::GetString(key);
      PlayerPrefsUtils::GetBool(key, true);
      PlayerPrefsUtils::GetLong(key, 7);
      PlayerPrefsUtils::GetIntArray(key);
      PlayerPrefsUtils::GetFloatArray(key);
      PlayerPrefsUtils::GetStringArray(key);
    }
    ValueBounds::StoredGameLevel();
    PlayerPrefsUtils::SetString("goldNum", "82");
    PlayerPrefsUtils::SetInt("moneyNum", 5);
    store.Commit();
    platform::InstallServices(previous);
  }
  std::filesystem::remove_all(folder);
}
