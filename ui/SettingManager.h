#pragma once
// The player's settings: music, sound effects and vibration switches and the display language.
// Each switch is stored at once when flipped and drawn into the settings dialog as two off
// markers ("Mask" and "Close") that are visible exactly while it is off. The language cycles over
// the localization's languages and applies at once; every localized text redraws itself. The
// number notation cycles the same way over NumberNotations and applies at once; what shows an
// amount redraws through NumberNotations::Changed().
//
// Lifecycle: Awake publishes `instance` (the settings dialog's controls reach it there); Start
// runs InitSetting (reads the stored settings, applies the language, starts the music). Main
// thread only.
//
// Properties (scene content):
//   settingDialog   the settings dialog; its children "Content/Music", "Content/Sound" and
//                   "Content/Shake" each hold the "Mask" and "Close" markers; the text
//                   "Content/Notation/Name" names the number notation; the row
//                   "Content/Features" holds the features' own buttons, copies of its hidden
//                   child "Template" (an Image and Button, with the Text "Label")

#include "platform/scene/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Node;
}

class SettingManager : public platform::ComponentOf<SettingManager> {
 public:
  static SettingManager* instance;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  void InitSetting();
  void RefreshMusic();
  void RefreshSound();
  void RefreshShake();

  // Bound to the settings dialog's controls.
  void ClickMusic();
  void ClickSound();
  void ClickShake();
  void Left();
  void Right();
  void NotationLeft();
  void NotationRight();

  // A feature's own button in the settings' features row (the features below the shell cannot
  // be named here): a copy of the row's template named `name`, labelled with the localized
  // `term`, calling `onClick` when pressed. Null, logged, when the dialog has no such row.
  platform::Node* AddFeatureButton(std::string name, std::string term, std::function<void()> onClick);

  // Applies the language at `languageIndex` and stores the index; an index without a language
  // keeps the current one but is stored all the same.
  void SetLanguageIsInit();

  bool IsOpenMusic() const { return isOpenMusic; }
  bool IsOpenSound() const { return isOpenSound; }
  bool IsOpenShake() const { return isOpenShake; }
  int LanguageIndex() const { return languageIndex; }

  // The language each position selects; positions past the list select none.
  static std::string_view LanguageAt(int index);

 private:
  void RefreshMarkers(std::string_view switchName, bool isOn);
  // Applies and stores notationIndex and names it in the dialog.
  void ApplyNotation();

  platform::Node* settingDialog = nullptr;
  int languageIndex = 0;
  int notationIndex = 0;
  bool isOpenMusic = true;
  bool isOpenShake = true;
  bool isOpenSound = true;
};
