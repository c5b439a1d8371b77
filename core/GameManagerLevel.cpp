// GameManager, level-up section: the level-up dialog's three ways to take the reward.

#include "core/GameManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/ValueUtils.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/UiManager.h"
#include "ui/UiUtils.h"

#include <string>
#include <string_view>

namespace {

// A path that leads to no node, or to a node without a Text, is skipped, so the remaining parts of
// the dialog are still filled.
void SetTextAt(platform::Node& content, std::string_view path, std::string text) {
  platform::Node* node = content.FindChecked(path);
  auto* label = node ? node->GetComponent<platform::Text>() : nullptr;
  if (label) label->SetText(std::move(text));
}

// The listener is reset, not added to: the dialog is filled again for later levels, and a handler
// left from an earlier filling would pay its old reward as well.
void BindButtonAt(platform::Node& content, std::string_view path, std::function<void()> action) {
  platform::Node* node = content.FindChecked(path);
  auto* button = node ? node->GetComponent<platform::Button>() : nullptr;
  if (button) BaseUtils::ResetBtnClickListener(*button, std::move(action));
}

}  // namespace

void GameManager::InitLevelUpgradeDialogData() {
  platform::Node* dialog = UiManager::instance ? UiManager::instance->LevelUpgradeDialog() : nullptr;
  platform::Node* content = dialog ? dialog->FindChecked("Content") : nullptr;
  if (!content) return;
  // The reward is fixed when the dialog is filled: the buttons pay what the dialog shows.
  const BigInt reward = ValueUtils::GetLevelUpgradeRewardGoldNum(gameLevel);
  // Both are totals, not extras on top of the plain reward: with a reward of 500, "Close" pays
  // 500, "LookAd" 1000 and "UseMoney" 1500.
  const BigInt doubled = reward * BigInt(2);
  const BigInt tripled = reward * BigInt(3);
  SetTextAt(*content, "UseMoney/Message/Message", std::to_string(Config::HowMoneyThreeAirdropReward));
  SetTextAt(*content, "Money", BaseUtils::GetLargeNumbersWithUnits(reward));
  SetTextAt(*content, "LookAd/Text", "+" + BaseUtils::GetLargeNumbersWithUnits(doubled));
  SetTextAt(*content, "UseMoney/Text", "+" + BaseUtils::GetLargeNumbersWithUnits(tripled));
  // The amounts are captured by value because they are locals, gone by the time a button is
  // clicked. The manager is captured as a plain pointer and has to be alive at the click.
  BindButtonAt(*content, "Close", [this, reward] { UpgradeLevel(reward); });
  BindButtonAt(*content, "LookAd", [this, doubled] { LookAdsUpgradeLevel(doubled); });
  BindButtonAt(*content, "UseMoney", [this, tripled] { UseMoneyThreeReward(tripled); });
}

void GameManager::UpgradeLevel(const BigInt& value) {
  if (UiManager::instance) UiManager::instance->UpgradeGameLevel(value);
}

// Reaching the requirement exactly is enough.
bool GameManager::LevelUpEarned() const { return experienceValue >= levelUpgradeNeedExperience; }

void GameManager::LookAdsUpgradeLevel(const BigInt& value) {
  if (!LevelUpEarned()) return;
  // Held before the video is requested, because the callback takes no amount and pays whatever is
  // held here.
  lookAdsAddValue = value;
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd(RewardAdType::UpgradeLevel);
}

void GameManager::LookAdsUpgradeLevelCallback() {
  BaseUtils::Shake(true);
  if (UiManager::instance) UiManager::instance->UpgradeGameLevel(lookAdsAddValue);
}

void GameManager::UseMoneyThreeReward(const BigInt& value) {
  if (!LevelUpEarned()) return;  // the money buys a level-up, never a level that is not earned
  // Holding exactly the price is enough and leaves 0.
  if (moneyNum < Config::HowMoneyThreeAirdropReward) {
    if (UiManager::instance) UiManager::instance->ShowGetMoneyDialog();
    return;
  }
  BaseUtils::Shake(true);
  // Spending is a negative add. Both checks come first, so a refused attempt costs nothing and the
  // balance cannot drop below 0.
  AddMoneyValue(-Config::HowMoneyThreeAirdropReward);
  if (UiManager::instance) UiManager::instance->UpgradeGameLevel(value);
}
