#pragma once
// The central component of the game scene: the player's currencies and level values, the saved
// GameData and the design-data TaskData, a game-time timer and the signals that tell the floors
// above what changed. Every change of a currency goes through an Add operation, which stores the
// new total at once and raises its signal (the HUD shows it); only the milk total, which grows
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
#include "core/Signal.h"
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

  // --- experience and level ---
  void AddExperienceValue(const BigInt& add);
  void ClearExperienceValue();
  void ResetUpgradeNeedExperience();
  // The experience reaches this level's requirement; every way of levelling up checks it.
  bool LevelUpEarned() const;

  // --- signals: each raised with the new value, in the same call as the change ---
  Signal<const BigInt&> milkChanged;
  Signal<int> moneyChanged;
  Signal<const BigInt&> goldChanged;
  Signal<int> geneFragmentsChanged;
  Signal<const BigInt&> experienceChanged;
  // The new level, raised by the level-up (ui/) once the level is stored and its dialog closes;
  // features that open at a level and the species list subscribe.
  Signal<int> levelReached;
  // Whether a rewarded video is ready, raised by the ads when that changes.
  Signal<bool> adsReadinessChanged;

  // Registered by the features that refresh gold-priced buttons (cow rows, factory upgrade);
  // RefreshNeedGoldBtns calls them in registration order.
  void AddNeedGoldBtnsRefresher(std::function<void()> refresh) {
    needGoldBtnsRefresh_.Subscribe(std::move(refresh));
  }

  // A developer key ("4") of a feature: with the keys enabled, its going down runs `action`
  // when no earlier key went down in the same frame. A later registration of a key replaces
  // the earlier one.
  void SetDevKeyAction(std::string key, std::function<void()> action);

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
  Signal<> needGoldBtnsRefresh_;
  std::vector<std::pair<std::string, std::function<void()>>> devKeyActions_;
};
