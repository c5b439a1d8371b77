/*
 * Builds an in-memory preferences store, left empty for a new game and otherwise filled from the
 * design data, edited and stored as JSON beside plain values.
 */
#include "bench/FieldData.h"

#include "core/GameData.h"
#include "core/GameDataUtils.h"
#include "core/JsonUtils.h"
#include "core/TaskData.h"
#include "platform/prefs/MemoryPrefsStore.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

std::unique_ptr<platform::PrefsStore> FieldPrefs(Field field) {
  auto prefs = std::make_unique<platform::MemoryPrefsStore>();
  if (field == Field::Full) {
    CowDatas roster = GameDataUtils::LoadDesignTaskData().cowDatas;
    for (CowData& species : roster.cowDatas) {
      species.level = species.maxLevel;
      species.unlock = true;
    }
    prefs->SetString("CowData", JsonUtils::ToJson(roster));
    prefs->SetInt("factoryLevel", 100);
    prefs->SetInt("gameLevel", 50);
    // A one and 60 zeros, 10^60, written as text because it exceeds 64-bit integers.
    prefs->SetString("goldNum", "1" + std::string(60, '0'));
    // At this level the day's sign-in would open over the field.
    GameData record = GameDataUtils::LoadDesignGameData();
    // A negative index casts to a huge one, so at() throws for it too.
    record.signInData.data.at(std::size_t(record.signInData.index)).isReceived = true;
    // Matches the manual clock the benchmarks start with.
    record.signInData.signInTime = std::int64_t(StartTime);
    prefs->SetString("gameData", JsonUtils::ToJson(record));
  }
  return prefs;
}

}  // namespace bench
