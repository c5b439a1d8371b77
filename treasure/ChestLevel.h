#pragma once
// Chest quality: a chest's index in the day's treasure hunt, from the first chest to the fifth.

enum class ChestLevel { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legend = 4 };

inline constexpr int ChestLevelCount = 5;
