#pragma once
// A short line that tells the player why a tap did nothing (a locked entry, an upgrade without
// the gold for it): the child "Panel" shows the localized text on "Panel/Label" for ShowSeconds
// of real time, over the dialogs; a new hint replaces the one shown. It never takes a tap.

#include "platform/i18n/Localization.h"
#include "platform/scene/Component.h"

#include <string>

class HintToast : public platform::ComponentOf<HintToast> {
 public:
  static constexpr float ShowSeconds = 2.0f;
  static HintToast* instance;

  // The hint of the running scene; nothing without one (another scene, a tool).
  static void Show(std::string term, platform::TextParams params = {});

  void Awake() override { instance = this; }
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void ShowHere(std::string term, platform::TextParams params);
  void SetShown(bool on);

  float remaining = 0;
};
