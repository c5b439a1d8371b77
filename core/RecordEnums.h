#pragma once
// Enumerations stored inside records; the values are the integers written to JSON and must not
// be renumbered.

enum class BagItemType { Chip = 0 };

enum class ProductTypes { Chip = 0, Gene = 1 };

// The currency of a sign-in day, a chest reward and the reward pop-up.
enum class SignInRewardType { Gold = 0, Money = 1, Fragment = 2 };

enum class TaskRewardType { Money = 0, Gold = 1 };

enum class TaskType {
  SellMilk = 0,
  ClickCow = 1,
  Upgrade = 2,
  UnlockStage = 3,
  CollectGift = 4,
  ReachLevel = 5,
  UpgradeCow = 6,
  UpgradeFactory = 7,
  PlayGameTime = 8,
  MakeMoney = 9,
  LookAds = 10,
  UseSpeedUpBuff = 11,
  ResetStage = 12,
};
