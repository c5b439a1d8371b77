#pragma once
// The central component of the game scene: the player's currencies and level values, the saved
// GameData and the design-data TaskData, a game-time timer and the listeners told whether a
// rewarded video is ready. Every change of a currency goes through an Add operation, which
// stores the new total at once and asks the HUD to show it; only the milk total, which grows
// with every yield, is written behind: at each commit point of the store and when the manager
// goes away, so the store still commits its latest value. The game data (bag, boosters, sign-in,
// buff) is kept in the store as well, so one commit carries a whole player action.
//
// Lifecycle: Awake publishes `instance` and reads the save file (before any first frame);
// Start runs InitValue; Update handles the developer keys (when enabled) and advances `timer`.
// Developer keys "0"-"3" are its own; a feature adds one through SetDevKeyAction.
//
// Properties (scene content):
//   bubblePrefab   template of the tap bubble on a cow row ("prefab:...")
//   bubbleContent  node whose parent receives the bubbles

#include "core/BigInt.h"
#include "core/GameClock.h"
#include "core/GameData.h"
#include "core/SaveRecord.h"
#include "core/TaskData.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Node;
}

class GameManager : public platform::ComponentOf<GameManager> {
 public:
  static GameManager* instance;
  // The developer keys "0"-"4" wipe or grant progress, so a build turns them on explicitly.
  static bool devKeysEnabled;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // --- read-only views ---
  ::GameData& GameData() { return gameData; }
  ::TaskData& TaskData() { return taskData; }
  // The clock of expiries, days and time away (BaseUtils::GetTimeStamp reads it).
  GameClock& Clock() { return clock; }
  platform::Node* BubblePrefab() const { return bubblePrefab; }
  platform::Node* BubbleContent() const { return bubbleContent; }
  const BigInt& MilkNum() const { return milkNum; }
  const BigInt& GoldNum() const { return goldNum; }
  int GeneFragmentValue() const { return geneFragmentValue; }
  const BigInt& LevelUpgradeNeedExperience() const { return levelUpgradeNeedExperience; }
  const BigInt& ExperienceValue() const { return experienceValue; }
  int GetMoneyValue() const { return moneyNum; }
  // --- read and write ---
  int GameLevel() const { return gameLevel; }
  void SetGameLevel(int level) { gameLevel = level; }
  int ChipMultiple() const { return chipMultiple; }
  void SetChipMultiple(int multiple) { chipMultiple = multiple; }
  float Timer() const { return timer; }
  void SetTimer(float seconds) { timer = seconds; }

  // --- currencies ---
  void AddMilkValue(const BigInt& add);
  void AddMoneyValue(int add);
  // Gold gains (0 included) are also experience and MakeMoney task progress; spending is not.
  void AddGoldValue(const BigInt& add);
  // Adds to the stored count, not to the field (the two differ after a developer wipe).
  void AddGeneFragmentValue(int value);
  // Every button whose price is in gold shows whether it is affordable now.
  void RefreshNeedGoldBtns();
  // Puts the game data in the preferences store, to be committed with the currencies changed in
  // the same frame; the save file follows the commit (core/SaveRecord.h).
  void SaveGameData();
  void LoadGame();
  // False while the save file lags behind the store because it cannot be written.
  bool SaveFileCurrent() const { return saveRecord.FileCurrent(); }
  // Width of the interface canvas in canvas units.
  float GetScreenWidth() const;

  // --- money for a rewarded video (the not-enough-money dialog's offer) ---
  // Does nothing while no rewarded video is loaded.
  void LookAdsGetMoney();
  // The video closed with its reward earned.
  void LookAdsGetMoneyCallback();

  // --- experience and level-up (core/GameManagerLevel.cpp) ---
  void AddExperienceValue(const BigInt& add);
  void ClearExperienceValue();
  void ResetUpgradeNeedExperience();
  // The experience reaches this level's requirement; every way of levelling up checks it.
  bool LevelUpEarned() const;
  // Fills the level-up dialog with this level's reward R: "Money" R, "LookAd/Text" +2R,
  // "UseMoney/Text" +3R, the money price, and rebinds "Close" (plain R), "LookAd" (2R for a
  // video) and "UseMoney" (3R for money), so it can be filled again at every opening.
  void InitLevelUpgradeDialogData();
  // Levels up with `value` gold as the reward.
  void UpgradeLevel(const BigInt& value);
  // Holds `value` and asks for the level-up video; the reward waits for its callback.
  void LookAdsUpgradeLevel(const BigInt& value);
  // The level-up video closed with its reward earned: levels up with the held reward.
  void LookAdsUpgradeLevelCallback();
  // Short of the money price: opens the not-enough-money dialog and changes nothing else.
  // Otherwise spends the price and levels up with `value`.
  void UseMoneyThreeReward(const BigInt& value);

  // --- rewarded-video readiness listeners ---
  // Listeners of whether a rewarded video is ready; raising with none does nothing.
  std::vector<std::function<void(bool)>> adsStatesChangeAction;
  void RaiseAdsStatesChange(bool ready);

  // Registered by the features that refresh gold-priced buttons (cow rows, factory upgrade);
  // RefreshNeedGoldBtns calls them in registration order.
  void AddNeedGoldBtnsRefresher(std::function<void()> refresh) {
    needGoldBtnsRefreshers_.push_back(std::move(refresh));
  }

  // Told the new level after every level-up, in registration order (features that open at a
  // level register here). The level-up calls RaiseLevelReached once the level is stored.
  void AddLevelReachedListener(std::function<void(int level)> listener) {
    levelReachedListeners_.push_back(std::move(listener));
  }
  void RaiseLevelReached(int level);

  // A developer key ("4") of a feature: with the keys enabled, its going down runs `action`
  // when no earlier key went down in the same frame. A later registration of a key replaces
  // the earlier one.
  void SetDevKeyAction(std::string key, std::function<void()> action);

  // The level-up reward held while its rewarded video plays.
  BigInt lookAdsAddValue;

 private:
  void InitValue();
  // Stores the milk total when it changed since it was last stored.
  void WriteMilkNum();
  // Developer keys: the first of "0".."3", then of the features' keys, that went down this
  // frame acts.
  void Demo();
  void WipeProgress();

  ::GameData gameData;
  SaveRecord saveRecord;
  GameClock clock;
  ::TaskData taskData;
  platform::Node* bubblePrefab = nullptr;
  platform::Node* bubbleContent = nullptr;
  int gameLevel = 1;
  BigInt milkNum;
  bool milkUnwritten = false;
  // Decimal texts kept for their storage (every sale writes gold and experience and reports the
  // gain; the task sink reads the gain's text before it returns).
  std::string milkText;
  std::string goldText;
  std::string experienceText;
  std::string gainText;
  int moneyNum = 0;
  BigInt goldNum;
  BigInt experienceValue;
  int geneFragmentValue = 0;
  int chipMultiple = 1;
  BigInt levelUpgradeNeedExperience;
  float timer = 0;
  std::vector<std::function<void()>> needGoldBtnsRefreshers_;
  std::vector<std::function<void(int)>> levelReachedListeners_;
  std::vector<std::pair<std::string, std::function<void()>>> devKeyActions_;
};
