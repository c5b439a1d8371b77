#include "ui/GuideManager.h"

#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/Routine.h"

#include <string>

GuideManager* GuideManager::instance = nullptr;

namespace {

constexpr std::string_view TapCowGesturePath = "Gesture";
constexpr std::string_view CowUpgradeGesturePath = "TitleBg/UpgradeContent/Gesture";
constexpr std::string_view FactoryDelayRoutine = "FactoryGuideDelay";

bool IsFirst(std::string_view key) { return PlayerPrefsUtils::GetBool(key, true); }
void MarkDone(std::string_view key) { PlayerPrefsUtils::SetBool(key, false); }

platform::Routine ShowFactoryGestureLater(GuideManager* self) {
  co_await platform::WaitForSeconds(GuideManager::FactoryGuideDelay);
  self->ShowFactoryGesture();
}

}  // namespace

void GuideManager::Awake() { instance = this; }

void GuideManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GuideManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("factoryGesture", factoryGesture);
  reader.ReadNode("factoryUpgradeGesture", factoryUpgradeGesture);
  reader.ReadNode("taskGesture", taskGesture);
  reader.ReadNode("levelUpgradeGesture", levelUpgradeGesture);
}

void GuideManager::RemapReferences(const platform::NodeRemap& remap) {
  for (platform::Node** ref : {&factoryGesture, &factoryUpgradeGesture, &taskGesture, &levelUpgradeGesture})
    if (*ref) *ref = remap(*ref);
  levelContent = nullptr;
}

void GuideManager::SetActive(platform::Node* gesture, bool active) {
  if (gesture) gesture->SetActive(active);
}

platform::Node* GuideManager::FirstRowGesture(std::string_view path) const {
  platform::Node* firstRow = levelContent ? levelContent->GetChild(0) : nullptr;
  if (!firstRow) {
    platform::LogOnce(platform::LogLevel::Warning, "guide.no-first-row",
                      "GuideManager: the species list has no first row yet; its guide gestures stay hidden");
    return nullptr;
  }
  return firstRow->FindChecked(path);
}

// --- tap a cow, then the factory ---------------------------------------------------------------

void GuideManager::InitGuide(platform::Node* content) { InitTapCowGuide(content, IsFirst(Key::IsFirstTapCow)); }

void GuideManager::InitTapCowGuide(platform::Node* content, bool isFirstTapCow) {
  levelContent = content;
  if (isFirstTapCow) SetActive(FirstRowGesture(TapCowGesturePath), true);
}

void GuideManager::TapCowComplete() {
  SetActive(FirstRowGesture(TapCowGesturePath), false);
  MarkDone(Key::IsFirstTapCow);
  InitFactoryGuide();
}

void GuideManager::InitFactoryGuide() {
  if (!IsFirst(Key::IsFirstTapFactory)) return;
  // A second start while the delay runs would only show the same gesture twice; one suffices.
  platform::Routines().StopAll(FactoryDelayRoutine);
  platform::Routines().Start(ShowFactoryGestureLater(this), std::string(FactoryDelayRoutine), this);
}

void GuideManager::ShowFactoryGesture() {
  // The factory may have been tapped during the delay; the gesture must not appear after that.
  if (IsFirst(Key::IsFirstTapFactory)) SetActive(factoryGesture, true);
}

void GuideManager::FactoryGuideComplete() {
  if (!IsFirst(Key::IsFirstTapFactory)) return;
  MarkDone(Key::IsFirstTapFactory);
  SetActive(factoryGesture, false);
}

// --- the four guides shown at most once per run --------------------------------------------------

void GuideManager::InitCowUpgradeGuide() {
  if (isShowCowUpgrade || !IsFirst(Key::IsFirstTapCowUpgrade)) return;
  SetActive(FirstRowGesture(CowUpgradeGesturePath), true);
  isShowCowUpgrade = true;
}

void GuideManager::CowUpgradeGuideComplete() {
  if (!IsFirst(Key::IsFirstTapCowUpgrade) || !isShowCowUpgrade) return;
  MarkDone(Key::IsFirstTapCowUpgrade);
  SetActive(FirstRowGesture(CowUpgradeGesturePath), false);
  isShowCowUpgrade = false;
}

void GuideManager::InitFactoryUpgradeGuide() {
  if (isShowFactoryUpgrade || !IsFirst(Key::IsFirstTapFactoryUpgrade)) return;
  isShowFactoryUpgrade = true;
  SetActive(factoryUpgradeGesture, true);
}

void GuideManager::FactoryUpgradeGuideComplete() {
  if (!IsFirst(Key::IsFirstTapFactoryUpgrade) || !isShowFactoryUpgrade) return;
  isShowFactoryUpgrade = false;
  SetActive(factoryUpgradeGesture, false);
  MarkDone(Key::IsFirstTapFactoryUpgrade);
}

void GuideManager::InitTaskGuide() {
  if (isShowTask || !IsFirst(Key::IsFirstTapTask)) return;
  isShowTask = true;
  SetActive(taskGesture, true);
}

void GuideManager::TaskGuideComplete() {
  if (!IsFirst(Key::IsFirstTapTask) || !isShowTask) return;
  isShowTask = false;
  SetActive(taskGesture, false);
  MarkDone(Key::IsFirstTapTask);
}

void GuideManager::InitLevelUpgradeGuide() {
  if (isShowLevelUpgrade || !IsFirst(Key::IsFirstTapLevelUpgrade)) return;
  isShowLevelUpgrade = true;
  SetActive(levelUpgradeGesture, true);
}

void GuideManager::LevelUpgradeGuideComplete() {
  if (!IsFirst(Key::IsFirstTapLevelUpgrade) || !isShowLevelUpgrade) return;
  isShowLevelUpgrade = false;
  SetActive(levelUpgradeGesture, false);
  MarkDone(Key::IsFirstTapLevelUpgrade);
}
