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
  // Before the species list exists its gestures simply wait: Refresh runs again once it does.
  if (!levelContent) return nullptr;
  platform::Node* firstRow = levelContent->GetChild(0);
  if (!firstRow) {
    platform::LogOnce(platform::LogLevel::Warning, "guide.no-first-row",
                      "GuideManager: the species list has no first row; its guide gestures stay hidden");
    return nullptr;
  }
  return firstRow->FindChecked(path);
}

platform::Node* GuideManager::GestureOf(Guide guide) const {
  switch (guide) {
    case Guide::TapCow: return FirstRowGesture(TapCowGesturePath);
    case Guide::Factory: return factoryGesture;
    case Guide::CowUpgrade: return FirstRowGesture(CowUpgradeGesturePath);
    case Guide::FactoryUpgrade: return factoryUpgradeGesture;
    case Guide::LevelUpgrade: return levelUpgradeGesture;
    case Guide::Task: return taskGesture;
  }
  return nullptr;
}

// One hand at a time: the first wanted guide (in the order of the enum) whose gesture exists
// shows, every other gesture hides; a guide waiting behind it shows once it is done.
void GuideManager::Refresh() {
  bool handShown = false;
  for (int i = 0; i < GuideCount; ++i) {
    const auto guide = Guide(i);
    platform::Node* gesture = GestureOf(guide);
    const bool show = wanted_[i] && gesture && !handShown;
    SetActive(gesture, show);
    if (show) {
      handShown = true;
      shown_[i] = true;
    }
  }
  if (factoryBacklog_ && !handShown) SetActive(GestureOf(Guide::FactoryUpgrade), true);
}

void GuideManager::SetFactoryBacklog(bool piledUp) {
  if (piledUp == factoryBacklog_) return;
  factoryBacklog_ = piledUp;
  Refresh();
}

void GuideManager::Want(Guide guide, std::string_view key) {
  if (!IsFirst(key)) return;
  wanted_[int(guide)] = true;
  Refresh();
}

void GuideManager::Complete(Guide guide, std::string_view key) {
  // Used without its hint having been seen: the guide is left for later.
  if (!IsFirst(key) || !shown_[int(guide)]) return;
  MarkDone(key);
  wanted_[int(guide)] = false;
  Refresh();
}

bool GuideManager::IsShowing(Guide guide) const {
  platform::Node* gesture = GestureOf(guide);
  return gesture && gesture->ActiveSelf();
}

// --- tap a cow, then the factory ---------------------------------------------------------------

void GuideManager::InitGuide(platform::Node* content) { InitTapCowGuide(content, IsFirst(Key::IsFirstTapCow)); }

void GuideManager::InitTapCowGuide(platform::Node* content, bool isFirstTapCow) {
  levelContent = content;
  wanted_[int(Guide::TapCow)] = isFirstTapCow;
  Refresh();  // also shows a guide that was waiting for the first row
}

// The tap itself is what the hint teaches, so it ends the guide whether or not it was seen.
void GuideManager::TapCowComplete() {
  MarkDone(Key::IsFirstTapCow);
  wanted_[int(Guide::TapCow)] = false;
  Refresh();
  InitFactoryGuide();
}

void GuideManager::InitFactoryGuide() {
  if (!IsFirst(Key::IsFirstTapFactory)) return;
  // A second start while the delay runs would only show the same gesture twice; one suffices.
  platform::Routines().StopAll(FactoryDelayRoutine);
  platform::Routines().Start(ShowFactoryGestureLater(this), std::string(FactoryDelayRoutine), this);
}

// The factory may have been tapped during the delay; the gesture must not appear after that.
void GuideManager::ShowFactoryGesture() { Want(Guide::Factory, Key::IsFirstTapFactory); }

void GuideManager::FactoryGuideComplete() {
  if (!IsFirst(Key::IsFirstTapFactory)) return;
  MarkDone(Key::IsFirstTapFactory);
  wanted_[int(Guide::Factory)] = false;
  Refresh();
}

// --- the four guides that wait for their hint to be seen -----------------------------------------

void GuideManager::InitCowUpgradeGuide() { Want(Guide::CowUpgrade, Key::IsFirstTapCowUpgrade); }
void GuideManager::CowUpgradeGuideComplete() { Complete(Guide::CowUpgrade, Key::IsFirstTapCowUpgrade); }
void GuideManager::InitFactoryUpgradeGuide() { Want(Guide::FactoryUpgrade, Key::IsFirstTapFactoryUpgrade); }
void GuideManager::FactoryUpgradeGuideComplete() { Complete(Guide::FactoryUpgrade, Key::IsFirstTapFactoryUpgrade); }
void GuideManager::InitTaskGuide() { Want(Guide::Task, Key::IsFirstTapTask); }
void GuideManager::TaskGuideComplete() { Complete(Guide::Task, Key::IsFirstTapTask); }
void GuideManager::InitLevelUpgradeGuide() { Want(Guide::LevelUpgrade, Key::IsFirstTapLevelUpgrade); }
void GuideManager::LevelUpgradeGuideComplete() { Complete(Guide::LevelUpgrade, Key::IsFirstTapLevelUpgrade); }
