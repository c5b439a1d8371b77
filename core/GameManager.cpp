#include "core/GameManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameDataUtils.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueBounds.h"
#include "core/ValueUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/UiManager.h"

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
  gameData = GameDataUtils::LoadDesignGameData();
  taskData = GameDataUtils::LoadDesignTaskData();
  LoadGame();
}

void GameManager::OnDestroy() {
  // The last changes reach the store now, while the save file can still follow them.
  WriteMilkNum();
  platform::Prefs().Commit();
  saveRecord.CatchUp();
  platform::Prefs().SetWriteBehind(this, {});
  platform::Prefs().SetCommitListener(this, {});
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
  if (AdsManager::instance) {
    AdsManager::instance->SetRewardCallback(RewardAdType::GetMoney, this, [this] { LookAdsGetMoneyCallback(); });
    AdsManager::instance->SetRewardCallback(RewardAdType::UpgradeLevel, this,
                                            [this] { LookAdsUpgradeLevelCallback(); });
  }
  InitValue();
}

void GameManager::InitValue() {
  if (PlayerPrefsUtils::GetInt(Key::LookAdsTime) == 0)
    PlayerPrefsUtils::SetInt(Key::LookAdsTime, int(BaseUtils::GetTimeStamp(true)));
  gameLevel = ValueBounds::StoredGameLevel();
  // No balance goes below 0: every spend is checked against it first.
  milkNum = ValueBounds::StoredAmount(Key::MilkNum);
  moneyNum = ValueBounds::StoredInt(Key::MoneyNum, 0, 0, INT_MAX);
  goldNum = ValueBounds::StoredAmount(Key::GoldNum);
  experienceValue = ValueBounds::StoredAmount(Key::ExperienceValue);
  levelUpgradeNeedExperience = ValueUtils::GetLevelUpgradeNeedExperience(gameLevel);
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
  if (UiManager::instance) UiManager::instance->RefreshMilkValue(milkNum);
}

void GameManager::WriteMilkNum() {
  if (!milkUnwritten) return;
  milkNum.WriteDecimal(milkText);
  PlayerPrefsUtils::SetString(Key::MilkNum, milkText);
  milkUnwritten = false;
}

void GameManager::AddMoneyValue(int add) {
  moneyNum = ValueBounds::SaturatingAdd(moneyNum, add, Key::MoneyNum);
  PlayerPrefsUtils::SetInt(Key::MoneyNum, moneyNum);
  if (UiManager::instance) UiManager::instance->RefreshMoneyValue(moneyNum);
}

void GameManager::AddGoldValue(const BigInt& add) {
  goldNum += add;
  goldNum.WriteDecimal(goldText);
  PlayerPrefsUtils::SetString(Key::GoldNum, goldText);
  if (UiManager::instance) UiManager::instance->RefreshGoldValue(goldNum);
  RefreshNeedGoldBtns();
  if (add.Sign() >= 0) {
    AddExperienceValue(add);
    add.WriteDecimal(gainText);
    ValueUtils::AddTaskCount(TaskType::MakeMoney, 1, gainText);
  }
}

void GameManager::AddGeneFragmentValue(int value) {
  geneFragmentValue = ValueBounds::SaturatingAdd(ValueBounds::StoredInt(Key::GeneFragmentNum, 0, 0, INT_MAX),
                                                 value, Key::GeneFragmentNum);
  PlayerPrefsUtils::SetInt(Key::GeneFragmentNum, geneFragmentValue);
  if (UiManager::instance) UiManager::instance->RefreshGeneFragmentValue(geneFragmentValue);
}

void GameManager::LookAdsGetMoney() {
  // With no video loaded the button does nothing at all, not even its tap feedback.
  if (!AdsManager::instance || !AdsManager::instance->IsLoaded()) return;
  BaseUtils::Shake(true);
  AdsManager::instance->ShowRewardedAd(RewardAdType::GetMoney);
}

void GameManager::LookAdsGetMoneyCallback() {
  if (!UiManager::instance) {
    AddMoneyValue(Config::LookAdsGetMoneyNum);
    return;
  }
  UiManager::instance->HideGetMoneyDialog();
  UiManager::instance->ShowGetRewardDialog(Config::LookAdsGetMoneyNum, false, SignInRewardType::Money);
}

void GameManager::RefreshNeedGoldBtns() {
  for (const auto& refresh : needGoldBtnsRefreshers_) refresh();
}

void GameManager::SaveGameData() {
  saveRecord.Stage(gameData);
}

void GameManager::LoadGame() {
  saveRecord.Load(gameData);
}

float GameManager::GetScreenWidth() const {
  platform::Node* canvas = UiManager::instance ? UiManager::instance->UiCanvas() : nullptr;
  return canvas ? canvas->Size().x : 0.0f;
}

void GameManager::AddExperienceValue(const BigInt& add) {
  experienceValue += add;
  experienceValue.WriteDecimal(experienceText);
  PlayerPrefsUtils::SetString(Key::ExperienceValue, experienceText);
  if (UiManager::instance) UiManager::instance->RefreshExperienceValue(experienceValue);
}

void GameManager::ClearExperienceValue() {
  experienceValue = 0;
  PlayerPrefsUtils::SetString(Key::ExperienceValue, "0");
  if (UiManager::instance) UiManager::instance->RefreshExperienceValue(experienceValue);
}

void GameManager::ResetUpgradeNeedExperience() {
  levelUpgradeNeedExperience = ValueUtils::GetLevelUpgradeNeedExperience(gameLevel);
}

void GameManager::RaiseAdsStatesChange(bool ready) {
  // A listener may add listeners while it runs; those first hear the next change.
  const size_t count = adsStatesChangeAction.size();
  for (size_t i = 0; i < count; ++i) adsStatesChangeAction[i](ready);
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
      entry.second = std::move(action);
      return;
    }
  devKeyActions_.emplace_back(std::move(key), std::move(action));
}

void GameManager::RaiseLevelReached(int level) {
  // A listener may register others while it runs; those first hear the next level-up.
  const size_t count = levelReachedListeners_.size();
  for (size_t i = 0; i < count; ++i) levelReachedListeners_[i](level);
}

// Only the stores are wiped; the currencies in memory stay until the next start.
void GameManager::WipeProgress() {
  platform::Prefs().DeleteAll();
  milkUnwritten = false;
  gameData.bagData.clear();
  gameData.doubledData.clear();
  gameData.signInData.index = 0;
  gameData.signInData.signInTime = 0;
  for (SignInDetailsData& day : gameData.signInData.data) day.isReceived = false;
  gameData.buffTime = 0;
  platform::LogInfo("清理数据完毕");
  SaveGameData();
}
