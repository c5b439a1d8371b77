/*
 * Feeds the top bar from GameManager's signals and holds the shell's scene references. Awake
 * subscribes the counters; gold, money and fragments are written as soon as their signal arrives,
 * while milk is only remembered and marked stale until LateUpdate writes it. Experience switches
 * between the bar and the level-up button and animates the bar's fill. Start then hooks up the ad
 * callbacks and loads the stored level, once the subscriptions are in place.
 */
#include "ui/UiManager.h"

#include "core/BaseUtils.h"
#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/NumberNotation.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/GuideManager.h"

#include <optional>
#include <string>

UiManager* UiManager::instance = nullptr;

// GameManager comes first on the root node: awake already, and its Start shows the first totals
// through the signals subscribed here.
void UiManager::Awake() {
  instance = this;
  // Without a GameManager at this moment the counters are never subscribed, since nothing retries
  // later.
  if (GameManager* game = GameManager::instance) {
    game->milkChanged.Subscribe(this, [this](const BigInt& milk) { RefreshMilkValue(milk); });
    game->moneyChanged.Subscribe(this, [this](int money) { RefreshMoneyValue(money); });
    game->goldChanged.Subscribe(this, [this](const BigInt& gold) { RefreshGoldValue(gold); });
    game->geneFragmentsChanged.Subscribe(this,
                                         [this](int fragments) { RefreshGeneFragmentValue(fragments); });
    game->experienceChanged.Subscribe(
        this, [this](const BigInt& experience) { RefreshExperienceValue(experience); });
  }
  // Only milk and gold are written with units, so only they depend on the notation; money and
  // fragments are plain integers. Milk still takes the deferred route and changes in the next
  // LateUpdate.
  NumberNotations::Changed().Subscribe(this, [this] {
    if (const GameManager* game = GameManager::instance) {
      RefreshMilkValue(game->MilkNum());
      RefreshGoldValue(game->GoldNum());
    }
  });
}

void UiManager::Start() {
  if (AdsManager* ads = AdsManager::instance) {
    ads->SetRewardCallback(RewardAdType::GetMoney, this, [this] { LookAdsGetMoneyCallback(); });
    ads->SetRewardCallback(RewardAdType::UpgradeLevel, this, [this] { LookAdsUpgradeLevelCallback(); });
  }
  // InitData comes first because it puts the stored level into GameManager, and the sign-in
  // entry's look depends on that level.
  InitData();
  InitLevelData();
  // The first frame shows the stored milk, not the counter's placeholder.
  ShowMilkValue();
  if (AdsManager::instance)
    AdsManager::instance->SetBannerLoadedListener(this, [this](float height) { OnBannerAdsLoadedCallback(height); });
}

float UiManager::CanvasWidth() const {
  return uiCanvas ? uiCanvas->Size().x : 0.0f;
}

void UiManager::OnDestroy() {
  // Clears the pointer only if it is still this object, so a successor that has already run Awake
  // stays published.
  if (instance == this) instance = nullptr;
}

void UiManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("uiCanvas", uiCanvas);
  reader.ReadComponent("milkText", milkText);
  reader.ReadComponent("goldText", goldText);
  reader.ReadComponent("moneyText", moneyText);
  reader.ReadComponent("fragmentText", fragmentText);
  reader.ReadNode("levelProgress", levelProgress);
  reader.ReadNode("upgradeLevelBtn", upgradeLevelBtn);
  // --- 3: dialog and panel framework ---
  reader.Read("dialogShowTime", dialogShowTime);
  reader.Read("dialogFadeValue", dialogFadeValue);
  reader.ReadNode("settingDialog", settingDialog);
  reader.ReadNode("getMoneyDialog", getMoneyDialog);
  // --- 4: reward presentation ---
  reader.ReadNode("getCowMaxRewardDialog", getCowMaxRewardDialog);
  reader.Read("rewardSprites", rewardSprites);
  reader.ReadNode("buyProduceSuccessDialog", buyProduceSuccessDialog);
  reader.ReadNode("lookAdsGetDoubleIncomeDialog", lookAdsGetDoubleIncomeDialog);
  reader.ReadNode("chipTarget", chipTarget);
  reader.ReadNode("taskRemind", taskRemind);
  reader.ReadNode("bottomBg", bottomBg);
  reader.ReadNode("levelContentItemContent", levelContentItemContent);
  // --- 5 ---
  reader.ReadNode("levelUpgradeDialog", levelUpgradeDialog);
  reader.ReadNode("signInContent", signInContent);
}

void UiManager::RemapReferences(const platform::NodeRemap& remap) {
  // Every node read in Load has to be listed here or in the second call below, and every text in
  // the loop; a pointer left out would not be remapped.
  platform::RemapNodes(remap, uiCanvas, levelProgress, upgradeLevelBtn, settingDialog, getMoneyDialog,
                       getCowMaxRewardDialog, buyProduceSuccessDialog, lookAdsGetDoubleIncomeDialog, chipTarget,
                       taskRemind, bottomBg, levelContentItemContent);
  // --- 5 ---
  platform::RemapNodes(remap, levelUpgradeDialog, signInContent);
  for (platform::Text** text : {&milkText, &goldText, &moneyText, &fragmentText}) platform::RemapComponent(remap, *text);
}

void UiManager::RefreshMilkValue(const BigInt& milkValue) {
  milkShown = milkValue;
  milkTextStale = true;
}

void UiManager::LateUpdate() {
  // The window may have changed shape this frame.
  for (const auto& slide : bottomPanelSlides_) PlaceBottomPanel(*slide);
  ShowMilkValue();
}

void UiManager::ShowMilkValue() {
  // Without a text the stale flag stays set, so the latest total is not lost.
  if (!milkTextStale || !milkText) return;
  milkTextStale = false;
  BaseUtils::WriteLargeNumbersWithUnits(milkShown, milkValueText);
  milkText->SetText(milkValueText);
}

// Written at once, unlike milk; the member string is reused so that its storage is kept between
// calls.
void UiManager::RefreshGoldValue(const BigInt& goldValue) {
  if (!goldText) return;
  BaseUtils::WriteLargeNumbersWithUnits(goldValue, goldValueText);
  goldText->SetText(goldValueText);
}

void UiManager::RefreshMoneyValue(int moneyValue) {
  if (moneyText) moneyText->SetText(std::to_string(moneyValue));
}

void UiManager::RefreshGeneFragmentValue(int num) {
  if (fragmentText) fragmentText->SetText(std::to_string(num));
  // Raised even when the top bar has no fragment text, so the registered views still follow the
  // count.
  geneFragmentRefreshers_.Raise(num);
}

void UiManager::AddGeneFragmentRefresher(const platform::Trackable* owner, std::function<void(int)> refresh) {
  geneFragmentRefreshers_.Subscribe(owner, std::move(refresh));
}

void UiManager::RefreshExperienceValue(const BigInt& experienceValue) {
  const BigInt& need = GameManager::instance->LevelUpgradeNeedExperience();
  // Exactly one of the two conditions holds: with a requirement of 100, 99 shows the bar and 100
  // shows the button.
  if (upgradeLevelBtn) upgradeLevelBtn->SetActive(experienceValue >= need);
  if (levelProgress) levelProgress->SetActive(experienceValue < need);
  // Still needed when the bar has just been hidden, because the full value is what starts the
  // level-up guide.
  RefreshLevelProgress(experienceValue);
}

float UiManager::LevelProgressValue(const BigInt& experience, const BigInt& need) {
  // Besides capping the fill, this keeps a requirement of zero away from the division below, as
  // long as the experience is not negative.
  if (experience >= need) return 1.0f;
  // The divisor is "1" followed by the requirement's digits after the fourth (not zeros):
  // it only has to bring both numbers into float range, and this keeps the stored balance.
  // It is built from the requirement's text, so it is kept until the requirement changes: the bar
  // refreshes on every gold gain and a high level's requirement has thousands of digits.
  static BigInt cachedNeed = -1;
  // Empty means the requirement has at most four digits and is divided directly. These statics are
  // shared by all callers and changed without a lock, so calls must stay on one thread.
  static std::optional<BigInt> cachedDivisor;
  if (need != cachedNeed) {
    const std::string digits = need.ToString();
    cachedNeed = need;
    // Without the reset, a change from a long requirement to a short one would keep the old
    // divisor.
    cachedDivisor.reset();
    // For 1234567 the digits after the fourth are "567", giving the divisor 1567. Experience
    // 600000 then scales to roughly 383 and the requirement to roughly 788, a fill of about 0.49.
    // The leading "1" keeps the divisor above zero and its length right even when the remaining
    // digits start with zeros, so the scaled requirement stays between about 500 and 9999.
    if (digits.size() > 4) cachedDivisor = BigInt::Parse("1" + digits.substr(4));
  }
  if (!cachedDivisor) return experience.ToFloat() / need.ToFloat();
  static BigInt scaled;  // kept for its storage
  // The division works in place, so the value is copied first; `scaled` is then reused for the
  // requirement, which is why the experience's float is taken out in between.
  scaled = experience;
  scaled /= *cachedDivisor;
  const float experienceScaled = scaled.ToFloat();
  scaled = need;
  scaled /= *cachedDivisor;
  return experienceScaled / scaled.ToFloat();
}

void UiManager::RefreshLevelProgress(const BigInt& experienceValue) {
  // Returning here also skips the guide, so a scene without the bar never starts it from this
  // method.
  if (!levelProgress) return;
  const float value = LevelProgressValue(experienceValue, GameManager::instance->LevelUpgradeNeedExperience());
  // LevelProgressValue returns exactly 1 once the requirement is met, so this runs on every
  // refresh from then until the level is raised, not just on the first.
  if (value >= 1 && GuideManager::instance) GuideManager::instance->InitLevelUpgradeGuide();
  if (platform::Node* label = levelProgress->FindChecked("Text"))
    if (auto* text = label->GetComponent<platform::Text>())
      text->SetParameter("level", std::to_string(GameManager::instance->GameLevel()));
  // The label changes at once, while the fill moves linearly to `value` over LevelProgressSeconds.
  if (platform::Node* bar = levelProgress->FindChecked("Progress"))
    if (auto* image = bar->GetComponent<platform::Image>())
      platform::DoFillAmount(*image, value, LevelProgressSeconds)->SetEase(platform::Ease::Linear);
}
