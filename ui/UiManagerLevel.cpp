// UiManager, player level section: the level-up dialog with its three ways to take the reward,
// the level-up itself and the sign-in entry that the level unlocks.

#include "ui/UiManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueBounds.h"
#include "core/ValueUtils.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/GuideManager.h"
#include "ui/HintToast.h"
#include "ui/UiUtils.h"

#include <string>
#include <string_view>

namespace {

// The level from which the daily sign-in is open.
constexpr int SignInLevel = 5;

int StoredGameLevel() { return ValueBounds::StoredGameLevel(); }

void SetTextAt(platform::Node& content, std::string_view path, std::string text) {
  platform::Node* node = content.FindChecked(path);
  auto* label = node ? node->GetComponent<platform::Text>() : nullptr;
  if (label) label->SetText(std::move(text));
}

void BindButtonAt(platform::Node& content, std::string_view path, std::function<void()> action) {
  platform::Node* node = content.FindChecked(path);
  auto* button = node ? node->GetComponent<platform::Button>() : nullptr;
  if (button) BaseUtils::ResetBtnClickListener(*button, std::move(action));
}

}  // namespace

void UiManager::InitData() {
  if (GameManager::instance) GameManager::instance->SetGameLevel(StoredGameLevel());
}

void UiManager::InitLevelData() {
  if (!signInContent) return;
  const int level = StoredGameLevel();
  if (platform::Node* signIn = signInContent->FindChecked("SignIn")) signIn->SetActive(level >= SignInLevel);
  platform::Node* lock = signInContent->FindChecked("Lock");
  if (!lock) return;
  lock->SetActive(level < SignInLevel);
  // The locked entry says when it opens instead of ignoring the tap.
  if (auto* button = lock->GetComponent<platform::Button>())
    BaseUtils::ResetBtnClickListener(
        *button, [] { HintToast::Show("Hint_SignInLocked", {{"level", std::to_string(SignInLevel)}}); });
}

void UiManager::UpgradeGameLevel(const BigInt& value) {
  GameManager* game = GameManager::instance;
  // A late tap or a video that closes after the level was taken must not grant another one.
  if (!game || !game->LevelUpEarned()) return;
  if (auto* audio = game->GetComponent<AudioManager>()) audio->PlayUpgradeAudio();
  // Credited like any gold gain, so it also counts as experience; the clearing below wipes it.
  game->AddGoldValue(value);
  game->SetGameLevel(game->GameLevel() + 1);
  PlayerPrefsUtils::SetInt(Key::GameLevel, game->GameLevel());
  game->ResetUpgradeNeedExperience();
  ValueUtils::AddTaskCount(TaskType::ReachLevel, game->GameLevel(), "0");
  game->ClearExperienceValue();
  // HideDialog gives the tap feedback and closes the dialog from wherever it stands.
  HideDialog(levelUpgradeSequence);
  if (game->GameLevel() == SignInLevel) InitLevelData();
  game->levelReached.Raise(game->GameLevel());
}

void UiManager::ShowLevelUpgradeDialog() {
  if (!levelUpgradeDialog) return;
  if (!levelUpgradeSequence) InitDialogAnimation(*levelUpgradeDialog, levelUpgradeSequence);
  InitLevelUpgradeDialogData();
  ShowDialog(*levelUpgradeDialog, levelUpgradeSequence);
  if (GuideManager::instance) GuideManager::instance->LevelUpgradeGuideComplete();
}

void UiManager::HideLevelUpgradeDialog() { HideDialog(levelUpgradeSequence); }

void UiManager::InitLevelUpgradeDialogData() {
  platform::Node* content = levelUpgradeDialog ? levelUpgradeDialog->FindChecked("Content") : nullptr;
  if (!content || !GameManager::instance) return;
  // The reward is fixed when the dialog is filled: the buttons pay what the dialog shows.
  const BigInt reward = ValueUtils::GetLevelUpgradeRewardGoldNum(GameManager::instance->GameLevel());
  const BigInt doubled = reward * BigInt(2);
  const BigInt tripled = reward * BigInt(3);
  SetTextAt(*content, "UseMoney/Message/Message", std::to_string(Config::HowMoneyThreeAirdropReward));
  SetTextAt(*content, "Money", BaseUtils::GetLargeNumbersWithUnits(reward));
  SetTextAt(*content, "LookAd/Text", "+" + BaseUtils::GetLargeNumbersWithUnits(doubled));
  SetTextAt(*content, "UseMoney/Text", "+" + BaseUtils::GetLargeNumbersWithUnits(tripled));
  BindButtonAt(*content, "Close", [this, reward] { UpgradeGameLevel(reward); });
  BindButtonAt(*content, "LookAd", [this, doubled] { LookAdsUpgradeLevel(doubled); });
  BindButtonAt(*content, "UseMoney", [this, tripled] { UseMoneyThreeReward(tripled); });
}

void UiManager::LookAdsUpgradeLevel(const BigInt& value) {
  if (!GameManager::instance || !GameManager::instance->LevelUpEarned()) return;
  lookAdsAddValue = value;
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd(RewardAdType::UpgradeLevel);
}

void UiManager::LookAdsUpgradeLevelCallback() {
  BaseUtils::Shake(true);
  UpgradeGameLevel(lookAdsAddValue);
}

void UiManager::UseMoneyThreeReward(const BigInt& value) {
  GameManager* game = GameManager::instance;
  // The money buys a level-up, never a level that is not earned.
  if (!game || !game->LevelUpEarned()) return;
  if (game->GetMoneyValue() < Config::HowMoneyThreeAirdropReward) {
    ShowGetMoneyDialog();
    return;
  }
  BaseUtils::Shake(true);
  game->AddMoneyValue(-Config::HowMoneyThreeAirdropReward);
  UpgradeGameLevel(value);
}
