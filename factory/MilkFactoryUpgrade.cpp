// MilkFactoryManager, second half: the factory upgrade (dialog, buttons, interstitial policy)
// and the swipe speed-up burst.

#include "factory/MilkFactoryManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueUtils.h"
#include "platform/anim/Animator.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/GuideManager.h"
#include "ui/HintToast.h"
#include "ui/UiManager.h"
#include "ui/UiUtils.h"

#include <string>
#include <string_view>

namespace {

// A missing root, node or Text component leaves the label untouched, so callers can pass lookup
// results unchecked.
void SetTextAt(platform::Node* root, std::string_view path, std::string text) {
  platform::Node* node = root ? root->FindChecked(path) : nullptr;
  if (auto* label = node ? node->GetComponent<platform::Text>() : nullptr) label->SetText(std::move(text));
}

// One row of the dialog: the value at this level and the gain of the next.
void SetMessageRow(platform::Node* messageContent, int index, std::string value, std::string add) {
  // Rows are found by position, so the order of the children under "MessageContent" must match the
  // indices used below.
  platform::Node* row = messageContent ? messageContent->GetChild(index) : nullptr;
  SetTextAt(row, "Value", std::move(value));
  SetTextAt(row, "Add", std::move(add));
}

}  // namespace

// --- upgrade dialog -------------------------------------------------------------------------------

void MilkFactoryManager::ShowFactoryUpgradeDialog() {
  UiManager* ui = UiManager::instance;
  if (!ui || !factoryUpgradeDialog) return;
  // Built on the first opening and kept, since HideFactoryUpgradeDialog needs the same sequence
  // that opened the dialog.
  if (!factoryUpgradeSequence) ui->InitDialogAnimation(*factoryUpgradeDialog, factoryUpgradeSequence);
  InitFactoryUpgradeDialogData(factoryUpgradeDialog);
  ui->ShowDialog(*factoryUpgradeDialog, factoryUpgradeSequence);
  if (GuideManager::instance) GuideManager::instance->FactoryUpgradeGuideComplete();
}

void MilkFactoryManager::HideFactoryUpgradeDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(factoryUpgradeSequence);
}

void MilkFactoryManager::InitFactoryUpgradeDialogData(platform::Node* dialog) {
  // Replaces the level in memory with the stored one, so a raised level must be saved before the
  // dialog is filled again, or it would be lost here.
  ReadFactoryLevel();
  const int level = factoryLevel;
  platform::Node* content = dialog ? dialog->FindChecked("Content") : nullptr;
  if (!content) return;

  if (platform::Node* title = content->FindChecked("Title"))
    if (auto* text = title->GetComponent<platform::Text>()) text->SetParameter("level", std::to_string(level));

  const BigInt capacity = ValueUtils::GetFactoryCapacityForLevel(level);
  // The next level is computed directly, because the cached figures cover only the current one.
  const BigInt capacityNext = ValueUtils::GetFactoryCapacityForLevel(level + 1);
  const std::string capacityText = BaseUtils::GetLargeNumbersWithUnits(capacity);
  const std::string capacityAdd = "+" + BaseUtils::GetLargeNumbersWithUnits(capacityNext - capacity);
  const float speed = ValueUtils::GetFactorySpeed(level);
  const float speedNext = ValueUtils::GetFactorySpeed(level + 1);
  // Speed is a factor shown as a percentage: 1.5 now and 1.75 next give 150 and a gain of 25
  // percentage points.
  const float speedPercent = speed * 100.0f;
  const float gainPercent = (speedNext - speed) * 100.0f;

  platform::Node* messages = content->FindChecked("MessageContent");
  SetMessageRow(messages, 0, capacityText, capacityAdd);
  SetMessageRow(messages, 1, BaseUtils::GeneralNumberText(speedPercent) + "%",
                "+" + BaseUtils::WholeNumberText(gainPercent) + "%");
  // Milk::Sell pays one gold per unit of milk before the income multiple, so the capacity is also
  // a full bottle's base value and the pair from row 0 serves again.
  SetMessageRow(messages, 2, capacityText, capacityAdd);
  SetTextAt(content, "Upgrade/Money", BaseUtils::GetLargeNumbersWithUnits(ValueUtils::GetUpgradeFactoryNeedMoney(level)));

  if (platform::Node* upgrade = content->FindChecked("Upgrade"))
    if (auto* button = upgrade->GetComponent<platform::Button>()) {
      platform::Handle<MilkFactoryManager> self(this);
      // This runs on every opening and after every upgrade, so the listener must replace the
      // previous one; stacked listeners would buy several levels with one press.
      BaseUtils::ResetBtnClickListener(*button, [self] {
        if (MilkFactoryManager* factory = self.Get()) factory->UpgradeFactory();
      });
      // The price is looked up when the press is refused, not captured here, so the hint names the
      // price of the level held at that moment.
      button->SetRefusedListener([self] {
        if (MilkFactoryManager* factory = self.Get())
          HintToast::Show("Hint_NeedGold", {{"price", BaseUtils::GetLargeNumbersWithUnits(factory->UpgradePrice())}});
      });
    }
}

// --- buying a level -------------------------------------------------------------------------------

void MilkFactoryManager::UpgradeFactory() {
  if (AdsManager::instance) {
    // Shows an interstitial when one is due (the upgrade then completes when it closes), else
    // counts the upgrade and completes it at once through the registered callback.
    AdsManager::instance->RequestUpgrade(RewardAdType::UpgradeFactory);
    return;
  }
  // Without an ads manager nothing else counts the upgrade, so it is counted here; the branch
  // above returns early to avoid counting it twice.
  ValueUtils::AddUpgradeNum();
  UpgradeFactoryCallBack();
}

// The price is paid here, not when the button is pressed, so an upgrade held back by an
// interstitial costs nothing until it happens.
void MilkFactoryManager::UpgradeFactoryCallBack() {
  BaseUtils::Shake(true);
  if (auto* audio = GameManager::instance ? GameManager::instance->GetComponent<AudioManager>() : nullptr)
    audio->PlayUpgradeAudio();
  ValueUtils::AddTaskCount(TaskType::Upgrade, 1, "0");
  ValueUtils::AddTaskCount(TaskType::UpgradeFactory, 1, "0");
  // Must come before UpgradeFactoryLevel: the price belongs to the level being left. At level 7
  // this pays for the step to 8, and only then is 8 stored. The gold is not compared with the
  // price here, so callers must have established that it suffices.
  if (GameManager::instance) GameManager::instance->AddGoldValue(-ValueUtils::GetUpgradeFactoryNeedMoney(factoryLevel));
  UpgradeFactoryLevel();
  InitFactoryUpgradeDialogData(factoryUpgradeDialog);
  // The payment refreshed the buttons against the old price; left so, the dialog would offer the
  // next level to a balance that no longer covers it and the gold would go negative.
  RefreshFactoryUpgradeBtnForGoldChange();
}

void MilkFactoryManager::UpgradeFactoryLevel() {
  // The changed level also invalidates the cached figures, so the next UpgradePrice call returns
  // the new price.
  factoryLevel += 1;
  PlayerPrefsUtils::SetInt(Key::FactoryLevel, factoryLevel);
}

void MilkFactoryManager::RefreshFactoryUpgradeBtnForGoldChange() {
  GameManager* game = GameManager::instance;
  if (!game) return;
  // Gold equal to the price is enough: 500 gold buys a level costing 500.
  const bool affordable = game->GoldNum() >= UpgradePrice();
  if (platform::Node* mainButton = factoryUpgradeBtn) {
    if (auto* pulse = mainButton->GetComponent<platform::Animator>()) pulse->SetEnabled(affordable);
    if (auto* group = mainButton->GetComponent<platform::CanvasGroup>()) group->SetAlpha(affordable ? 1.0f : 0.5f);
  }
  // Updated even while the dialog is closed, because ShowFactoryUpgradeDialog does not set the
  // button's state itself.
  if (factoryUpgradeDialog)
    if (platform::Node* upgrade = factoryUpgradeDialog->FindChecked("Content/Upgrade"))
      if (auto* button = upgrade->GetComponent<platform::Button>()) button->SetInteractable(affordable);
  if (affordable && GuideManager::instance) GuideManager::instance->InitFactoryUpgradeGuide();
  // Passed on at each refresh, false included, so the hint can be withdrawn once the gold is spent
  // or the stock has shrunk.
  if (GuideManager::instance) GuideManager::instance->SetFactoryBacklog(affordable && MilkPilesUp());
}

bool MilkFactoryManager::MilkPilesUp() const {
  GameManager* game = GameManager::instance;
  if (!game || createBottleTime <= 0) return false;
  // At 1.5 s per bottle, 60 s makes 40 bottles; with a capacity of 200 the stock must exceed 8000.
  // Intervals above 60 s would truncate to 0, hence the minimum of 1. A speed buff halves the
  // interval and so doubles the threshold.
  const int bottles = std::max(1, int(BacklogSeconds / createBottleTime));
  backlog = GetFactoryNowValue();
  backlog *= bottles;
  return game->MilkNum() > backlog;
}

// --- speed-up burst -------------------------------------------------------------------------------

void MilkFactoryManager::SpeedUpFactoryMilkProduction() {
  if (GuideManager::instance) GuideManager::instance->FactoryGuideComplete();
  // Both ramps are stopped first, or an old ramp down would subtract while the new one adds.
  // speedUpAddValue is kept, so a repeated burst continues from the speed already reached.
  platform::Tweens().Kill(SpeedDownTweenId);
  platform::Tweens().Kill(SpeedUpTweenId);
  if (!conveyorBelt) return;
  // The belt already has scale 1: the scale tween only serves as a 0.7 s clock for the ramp.
  platform::Handle<MilkFactoryManager> self(this);
  platform::DoScale(*conveyorBelt, platform::Vec3::One(), SpeedUpRampSeconds)
      ->SetEase(platform::Ease::InSine)
      .SetId(SpeedUpTweenId)
      .OnUpdate([self] {
        if (MilkFactoryManager* factory = self.Get()) factory->SpeedUpRampUpStep();
      })
      .OnComplete([self] {
        if (MilkFactoryManager* factory = self.Get()) factory->StartSpeedDown();
      });
}

void MilkFactoryManager::SpeedUpRampUpStep() {
  const float dt = platform::Time().DeltaTime();
  // From zero the cap of 0.007 is reached after about 0.47 s at 0.015 per second, and the rest of
  // the 0.7 s holds it. The belt then advances 0.011 per step, 2.75 times normal.
  if (speedUpAddValue + dt * SpeedUpRate > SpeedUpCap)
    speedUpAddValue = SpeedUpCap;
  else
    speedUpAddValue += SpeedUpRate * dt;
  // Comes on top of the frame time added in CheckCreateMilkBottle, so the bottle timer runs at 3.5
  // times its usual pace during the ramp up.
  createBottleTimer += dt * 2.5f;
  SpeedUpBtn();
}

void MilkFactoryManager::StartSpeedDown() {
  if (!conveyorBelt) return;
  platform::Handle<MilkFactoryManager> self(this);
  // Again the scale tween is only a clock; the delay keeps the belt at its reached speed before
  // the fall begins.
  platform::DoScale(*conveyorBelt, platform::Vec3::One(), SpeedUpRampSeconds)
      ->SetDelay(SpeedDownDelaySeconds)
      .SetId(SpeedDownTweenId)
      .OnUpdate([self] {
        if (MilkFactoryManager* factory = self.Get()) factory->SpeedDownRampStep();
      });
}

// Falls at 0.6 × the ramp rate, so a burst leaves a little extra speed behind until the next.
void MilkFactoryManager::SpeedDownRampStep() {
  const float dt = platform::Time().DeltaTime();
  // Tested with the full rate although less is subtracted, so the value cannot go below zero. From
  // the cap, 0.7 s at 0.009 per second removes about 0.0063 and leaves about 0.0007.
  if (speedUpAddValue - dt * SpeedUpRate < 0)
    speedUpAddValue = 0;
  else
    speedUpAddValue -= 0.6f * SpeedUpRate * dt;
  // The bottle timer still gains half the frame time extra, running at 1.5 times its usual pace
  // while the belt slows.
  createBottleTimer += dt * 0.5f;
  SpeedUpBtn();
}

void MilkFactoryManager::SpeedUpBtn() {
  platform::Node* buttons = conveyorBelt ? conveyorBelt->FindChecked("Buttons") : nullptr;
  if (!buttons) return;
  // Gives 1 at normal speed and 2.75 at the burst cap. addValue is the divisor, so it must not
  // become zero.
  const float speed = (addValue + speedUpAddValue) / addValue;
  for (int i = 0; i < buttons->ChildCount(); ++i)
    if (auto* animator = buttons->GetChild(i)->GetComponent<platform::Animator>()) animator->SetSpeed(speed);
}
