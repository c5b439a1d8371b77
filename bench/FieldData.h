#pragma once
// The preferences the game benchmarks start from: a new game, or an open full field (every
// species unlocked at its top level, about 500 cows, a high factory level selling all the time,
// a rich player, and today's sign-in taken so that no dialog covers the field).

#include "platform/prefs/PrefsStore.h"

#include <memory>

namespace bench {

enum class Field { NewGame, Full };

// The wall clock's time at start, Unix seconds: the day whose sign-in the full field has taken.
inline constexpr double StartTime = 1767225600.0;

std::unique_ptr<platform::PrefsStore> FieldPrefs(Field field);

}  // namespace bench
