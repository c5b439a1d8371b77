/*
 * Keeps the music, sound, shake, language and number notation settings in step between the stored
 * preferences, the dialog and the systems that use them. Start loads them all through InitSetting;
 * after that each click handler changes its member, stores it and updates what depends on it.
 * Without a dialog the settings still load, change and store, and only the display is skipped.
 * AddFeatureButton is separate: it puts extra buttons into the same dialog.
 */
#include "ui/SettingManager.h"

#include "core/Key.h"
#include "core/NumberNotation.h"
#include "core/PlayerPrefsUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/BaseUtilsFeedback.h"

#include <string>

SettingManager* SettingManager::instance = nullptr;

void SettingManager::Awake() { instance = this; }

void SettingManager::OnDestroy() {
  // Clears the pointer only while it still names this object, so a newer instance that has already
  // run Awake keeps its place.
  if (instance == this) instance = nullptr;
}

void SettingManager::Load(platform::PropertyReader& reader) { reader.ReadNode("settingDialog", settingDialog); }

void SettingManager::RemapReferences(const platform::NodeRemap& remap) {
  if (settingDialog) settingDialog = remap(settingDialog);
}

void SettingManager::Start() { InitSetting(); }

void SettingManager::InitSetting() {
  isOpenMusic = PlayerPrefsUtils::GetBool(Key::SettingMusic, true);
  RefreshMusic();
  isOpenShake = PlayerPrefsUtils::GetBool(Key::SettingShake, true);
  RefreshShake();
  isOpenSound = PlayerPrefsUtils::GetBool(Key::SettingSound, true);
  RefreshSound();
  languageIndex = platform::Prefs().GetInt(Key::languageIndex, 0);
  // Only a garbled store holds a position the cycle cannot reach; Left() would walk it further
  // away for ever, so it falls back to the first language.
  if (languageIndex < 0 || languageIndex >= platform::I18n().LanguageCount()) {
    platform::LogWarning("SettingManager: stored {} {} is not a language position; using 0", Key::languageIndex,
                         languageIndex);
    languageIndex = 0;
  }
  // Also stores the position again, so a fallback to 0 replaces the garbled value in the
  // preferences.
  SetLanguageIsInit();
  notationIndex = platform::Prefs().GetInt(Key::NumberNotation, 0);
  if (notationIndex < 0 || notationIndex >= NumberNotations::Count) {
    platform::LogWarning("SettingManager: stored {} {} is not a number notation; using the unit letters",
                         Key::NumberNotation, notationIndex);
    notationIndex = 0;
  }
  ApplyNotation();
  // Comes after isOpenMusic has been loaded above. The AudioManager is looked up on this same
  // node, and without one no music is started here.
  if (auto* audio = GetComponent<AudioManager>()) audio->PlayBgAudio();
}

void SettingManager::RefreshMarkers(std::string_view switchName, bool isOn) {
  if (!settingDialog) return;
  std::string base = "Content/" + std::string(switchName) + "/";
  // Both markers stand for the off state, so they are active exactly when the setting is off.
  for (const char* marker : {"Mask", "Close"})
    if (platform::Node* node = settingDialog->FindChecked(base + marker)) node->SetActive(!isOn);
}

void SettingManager::RefreshMusic() { RefreshMarkers("Music", isOpenMusic); }
void SettingManager::RefreshSound() { RefreshMarkers("Sound", isOpenSound); }
void SettingManager::RefreshShake() { RefreshMarkers("Shake", isOpenShake); }

void SettingManager::ClickMusic() {
  isOpenMusic = !isOpenMusic;
  PlayerPrefsUtils::SetBool(Key::SettingMusic, isOpenMusic);
  RefreshMusic();
  if (auto* audio = GetComponent<AudioManager>()) audio->PlayBgAudio();
  BaseUtils::Shake(true);
}

void SettingManager::ClickSound() {
  isOpenSound = !isOpenSound;
  PlayerPrefsUtils::SetBool(Key::SettingSound, isOpenSound);
  RefreshSound();
  BaseUtils::Shake(true);
}

void SettingManager::ClickShake() {
  isOpenShake = !isOpenShake;
  PlayerPrefsUtils::SetBool(Key::SettingShake, isOpenShake);
  RefreshShake();
  BaseUtils::Shake(true);
}

void SettingManager::Left() {
  // Wraps from the first language to the last: with 5 languages, 0 becomes 5 here and the
  // decrement makes it 4.
  if (languageIndex == 0) languageIndex = platform::I18n().LanguageCount();
  --languageIndex;
  SetLanguageIsInit();
  BaseUtils::Shake(true);
}

void SettingManager::Right() {
  if (languageIndex + 1 == platform::I18n().LanguageCount())
    languageIndex = 0;
  else
    ++languageIndex;
  SetLanguageIsInit();
  BaseUtils::Shake(true);
}

std::string_view SettingManager::LanguageAt(int index) {
  const auto& languages = platform::Localization::Languages;
  // Out of range gives an empty view, which SetLanguageIsInit takes as a sign to leave the current
  // language as it is.
  return index >= 0 && index < int(languages.size()) ? languages[std::size_t(index)] : std::string_view();
}

void SettingManager::SetLanguageIsInit() {
  std::string_view language = LanguageAt(languageIndex);
  if (!language.empty()) platform::I18n().SetCurrentLanguage(language);
  platform::Prefs().SetInt(Key::languageIndex, languageIndex);
}

void SettingManager::NotationLeft() {
  // Adding Count - 1 steps back without going negative, since -1 % Count would stay -1 in C++.
  // With a Count of 3, index 0 gives 2 % 3 = 2 and index 2 gives 4 % 3 = 1.
  notationIndex = (notationIndex + NumberNotations::Count - 1) % NumberNotations::Count;
  ApplyNotation();
  BaseUtils::Shake(true);
}

void SettingManager::NotationRight() {
  notationIndex = (notationIndex + 1) % NumberNotations::Count;
  ApplyNotation();
  BaseUtils::Shake(true);
}

void SettingManager::ApplyNotation() {
  const NumberNotation notation = NumberNotations::FromIndex(notationIndex);
  platform::Prefs().SetInt(Key::NumberNotation, notationIndex);
  // The label is optional: when the dialog or its name node is absent, the notation is still
  // stored above and made current below.
  platform::Node* name = settingDialog ? settingDialog->FindChecked("Content/Notation/Name") : nullptr;
  if (auto* text = name ? name->GetComponent<platform::Text>() : nullptr)
    text->SetTerm(std::string(NumberNotations::NameTerm(notation)));
  NumberNotations::SetCurrent(notation);
}

// Copies the "Template" child of the features row into that row and returns the copy. Returns null
// when the dialog, the row or the template is absent; onClick is then dropped, so callers must
// check the result before using it.
platform::Node* SettingManager::AddFeatureButton(std::string name, std::string term, std::function<void()> onClick) {
  platform::Node* row = settingDialog ? settingDialog->FindChecked("Content/Features") : nullptr;
  platform::Node* model = row ? row->FindChecked("Template") : nullptr;
  if (!model) return nullptr;
  platform::Node* button = platform::Instantiate(*model, row);
  button->SetName(std::move(name));
  // Activated explicitly so that the copy shows even when the template itself is kept inactive.
  button->SetActive(true);
  if (platform::Node* label = button->FindChecked("Label"))
    if (auto* text = label->GetComponent<platform::Text>()) text->SetTerm(std::move(term));
  if (auto* press = button->GetComponent<platform::Button>())
    press->AddListener([onClick = std::move(onClick)] {
      BaseUtils::Shake(true);
      onClick();
    });
  return button;
}
