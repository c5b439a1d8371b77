/*
 * Carries the player's balances between memory and the preferences store. Awake registers two
 * store callbacks and loads the records; Start then takes the stored balances through the bounds
 * checks. Afterwards an Add method changes its total, hands the new value to the store and raises
 * a signal. Milk differs: its Add method sets a flag, and WriteMilkNum stores the text later, from
 * the write-behind callback or from OnDestroy. Gold that is not spent also feeds experience and
 * task progress.
 */
#include "core/GameManager.h"

#include "core/BaseUtils.h"
#include "core/GameDataUtils.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/Tally.h"
#include "core/ValueBounds.h"
#include "core/ValueUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"

#include <climits>

GameManager* GameManager::instance = nullptr;
bool GameManager::devKeysEnabled = false;

void GameManager::Awake() {
  instance = this;
  platform::Prefs().SetWriteBehind(this, [this] {
    WriteMilkNum();
    saveRecord.CatchUp();
  });
  platform::Prefs().SetCommitListener(this, [this] { saveRecord.Committed(); });
  // The design values have to be in place before LoadGame, which loads the player's record into
  // the same object. In the other order this assignment would replace the player's record.
  gameData = GameDataUtils::LoadDesignGameData();
  taskData = GameDataUtils::LoadDesignTaskData();
  LoadGame();
}

void GameManager::OnDestroy() {
  // The last changes reach the store now, while the save file can still follow them.
  WriteMilkNum();
  // The milk total is written just before, so this commit carries it.
  platform::Prefs().Commit();
  saveRecord.CatchUp();
  // Both callbacks capture `this`, so they are replaced with empty ones before the manager goes
  // away.
  platform::Prefs().SetWriteBehind(this, {});
  platform::Prefs().SetCommitListener(this, {});
  // If another manager has run Awake in the meantime, `instance` points to that one and must stay.
  if (instance == this) instance = nullptr;
}

void GameManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("bubblePrefab", bubblePrefab);
  reader.ReadNode("bubbleContent", bubbleContent);
}

void GameManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, bubblePrefab, bubbleContent);
}

void GameManager::Start() {
  InitValue();
}

void GameManager::InitValue() {
  // A stored 0 counts as not set: the present time stamp is put there, and later starts leave it
  // alone.
  if (PlayerPrefsUtils::GetInt(Key::LookAdsTime) == 0)
    PlayerPrefsUtils::SetInt(Key::LookAdsTime, int(BaseUtils::GetTimeStamp(true)));
  gameLevel = ValueBounds::StoredGameLevel();
  // No balance goes below 0: every spend is checked against it first.
  milkNum = ValueBounds::StoredAmount(Key::MilkNum);
  moneyNum = ValueBounds::StoredInt(Key::MoneyNum, 0, 0, INT_MAX);
  goldNum = ValueBounds::StoredAmount(Key::GoldNum);
  experienceValue = ValueBounds::StoredAmount(Key::ExperienceValue);
  // Needs gameLevel, so the level has to be read first.
  levelUpgradeNeedExperience = ValueUtils::GetLevelUpgradeNeedExperience(gameLevel);
  // Adding 0 leaves the balances as loaded but raises the signals, so subscribers receive the
  // starting values. The fragment call also fills geneFragmentValue, which nothing above has read.
  AddMilkValue(0);
  AddMoneyValue(0);
  AddGoldValue(0);
  AddGeneFragmentValue(0);
}

void GameManager::Update() {
  if (devKeysEnabled) Demo();
  timer += platform::Time().DeltaTime();
  clock.Remember();
}

void GameManager::AddMilkValue(const BigInt& add) {
  milkNum += add;
  milkUnwritten = true;
  Tally::Add(Tallied::MilkMade, add);
  milkChanged.Raise(milkNum);
}

void GameManager::WriteMilkNum() {
  // With the flag clear, a commit costs no decimal conversion of the total.
  if (!milkUnwritten) return;
  milkNum.WriteDecimal(milkText);
  PlayerPrefsUtils::SetString(Key::MilkNum, milkText);
  milkUnwritten = false;
}

void GameManager::AddMoneyValue(int add) {
  const int before = moneyNum;
  moneyNum = ValueBounds::SaturatingAdd(moneyNum, add, Key::MoneyNum);
  // The tally gets the change that took effect, not `add`. If 200 is added at INT_MAX - 50 and the
  // sum is held at INT_MAX, it records 50. The subtraction is done in 64 bits so that it cannot
  // overflow.
  Tally::AddFlow(Tallied::MoneyEarned, Tallied::MoneySpent, BigInt(std::int64_t(moneyNum) - before));
  PlayerPrefsUtils::SetInt(Key::MoneyNum, moneyNum);
  moneyChanged.Raise(moneyNum);
}

void GameManager::AddGoldValue(const BigInt& add) {
  goldNum += add;
  goldNum.WriteDecimal(goldText);
  PlayerPrefsUtils::SetString(Key::GoldNum, goldText);
  goldChanged.Raise(goldNum);
  RefreshNeedGoldBtns();
  // Spending 50 arrives as -50 and is tallied as 50. A gain of 50 adds 50 experience and reports
  // one MakeMoney step with the text "50".
  if (add.Sign() < 0) Tally::Add(Tallied::GoldSpent, -add);
  if (add.Sign() >= 0) {
    AddExperienceValue(add);
    add.WriteDecimal(gainText);
    ValueUtils::AddTaskCount(TaskType::MakeMoney, 1, gainText);
  }
}

void GameManager::AddGeneFragmentValue(int value) {
  const int stored = ValueBounds::StoredInt(Key::GeneFragmentNum, 0, 0, INT_MAX);
  geneFragmentValue = ValueBounds::SaturatingAdd(stored, value, Key::GeneFragmentNum);
  Tally::AddFlow(Tallied::FragmentsEarned, Tallied::FragmentsSpent,
                 BigInt(std::int64_t(geneFragmentValue) - stored));
  PlayerPrefsUtils::SetInt(Key::GeneFragmentNum, geneFragmentValue);
  geneFragmentsChanged.Raise(geneFragmentValue);
}

void GameManager::RefreshNeedGoldBtns() {
  needGoldBtnsRefresh_.Raise();
}

void GameManager::SaveGameData() {
  saveRecord.Stage(gameData);
}

void GameManager::LoadGame() {
  saveRecord.Load(gameData);
}

void GameManager::AddExperienceValue(const BigInt& add) {
  experienceValue += add;
  experienceValue.WriteDecimal(experienceText);
  PlayerPrefsUtils::SetString(Key::ExperienceValue, experienceText);
  experienceChanged.Raise(experienceValue);
}

void GameManager::ClearExperienceValue() {
  // Experience beyond the requirement is dropped, not carried into the next level.
  experienceValue = 0;
  PlayerPrefsUtils::SetString(Key::ExperienceValue, "0");
  experienceChanged.Raise(experienceValue);
}

void GameManager::ResetUpgradeNeedExperience() {
  // SetGameLevel changes the level alone, so this must follow it. Until then LevelUpEarned
  // compares with the requirement of the earlier level.
  levelUpgradeNeedExperience = ValueUtils::GetLevelUpgradeNeedExperience(gameLevel);
}

bool GameManager::LevelUpEarned() const {
  return experienceValue >= levelUpgradeNeedExperience;
}

void GameManager::Demo() {
  platform::Input& input = platform::InputState();
  if (input.GetKeyDown("0")) {
    WipeProgress();
  } else if (input.GetKeyDown("1")) {
    AddGoldValue(BigInt::Pow10(95));
  } else if (input.GetKeyDown("2")) {
    AddMoneyValue(200);
  } else if (input.GetKeyDown("3")) {
    AddGeneFragmentValue(500);
  } else {
    for (const auto& [key, action] : devKeyActions_)
      if (input.GetKeyDown(key)) {
        action();
        return;
      }
  }
}

void GameManager::SetDevKeyAction(std::string key, std::function<void()> action) {
  for (auto& entry : devKeyActions_)
    if (entry.first == key) {
      // A replaced action keeps its place in the order in which Demo tries the keys.
      entry.second = std::move(action);
      return;
    }
  devKeyActions_.emplace_back(std::move(key), std::move(action));
}

// Only the stores are wiped; the currencies in memory stay until the next start.
void GameManager::WipeProgress() {
  platform::Prefs().DeleteAll();
  // With the flag still set, the next WriteMilkNum would store the old total in the emptied store
  // even without a new yield.
  milkUnwritten = false;
  gameData.bagData.clear();
  gameData.doubledData.clear();
  gameData.signInData.index = 0;
  gameData.signInData.signInTime = 0;
  // The days keep their rewards; just the received marks are reset.
  for (SignInDetailsData& day : gameData.signInData.data) day.isReceived = false;
  gameData.buffTime = 0;
  platform::LogInfo("清理数据完毕");
  // DeleteAll has removed the stored record too, so the reset one is staged last, once its members
  // are final.
  SaveGameData();
}
