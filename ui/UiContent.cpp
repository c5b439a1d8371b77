/*
 * Makes the interface shell's component types and control operations available by name. Component
 * types go into the component registry, while each operation goes into the action registry under
 * its class name, a dot and the operation's name. Registration touches no live object: an action
 * looks up the current instance only when it runs, so this can be called before any scene exists.
 */
#include "ui/UiContent.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/Adaptive.h"
#include "ui/AudioManager.h"
#include "ui/GuideManager.h"
#include "ui/HintToast.h"
#include "ui/SaveNotice.h"
#include "ui/SettingManager.h"
#include "ui/UIDepth.h"
#include "ui/UiManager.h"

#include <string>
#include <string_view>

void RegisterUiContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<UiManager>("UiManager");
  // The shell's own operations bound to controls; a feature registers its dialogs' in its content file.
  auto ui = [&actions](std::string name, void (UiManager::*operation)()) {
    // `operation` is captured by value because the action outlives this call. The instance is read
    // on each run, so an action follows whichever UiManager is current and does nothing while
    // there is none. The action's string argument is ignored.
    actions.Register("UiManager." + name, [operation](std::string_view) {
      if (UiManager::instance) (UiManager::instance->*operation)();
    });
  };
  // The helper adds the prefix, so this one is registered as "UiManager.ShowSettingDialog"; a
  // control bound under another spelling would not match it.
  ui("ShowSettingDialog", &UiManager::ShowSettingDialog);
  ui("HideSettingDialog", &UiManager::HideSettingDialog);
  ui("ShowGetMoneyDialog", &UiManager::ShowGetMoneyDialog);
  ui("HideGetMoneyDialog", &UiManager::HideGetMoneyDialog);
  ui("LookAdsGetMoney", &UiManager::LookAdsGetMoney);
  ui("ShowLevelUpgradeDialog", &UiManager::ShowLevelUpgradeDialog);
  ui("HideLevelUpgradeDialog", &UiManager::HideLevelUpgradeDialog);
  ui("HideGetCowMaxRewardDialog", &UiManager::HideGetCowMaxRewardDialog);
  ui("HideBuyProduceSuccessDialog", &UiManager::HideBuyProduceSuccessDialog);
  components.Register<AudioManager>("AudioManager");
  components.Register<GuideManager>("GuideManager");
  components.Register<SettingManager>("SettingManager");
  components.Register<Adaptive>("Adaptive");
  components.Register<UIDepth>("UIDepth");
  components.Register<SaveNotice>("SaveNotice");
  components.Register<HintToast>("HintToast");
  // The settings dialog's controls; without the component (another scene) they do nothing.
  auto setting = [&actions](std::string name, void (SettingManager::*operation)()) {
    // Same late lookup as for UiManager, but against SettingManager's own instance.
    actions.Register("SettingManager." + name, [operation](std::string_view) {
      if (SettingManager::instance) (SettingManager::instance->*operation)();
    });
  };
  setting("ClickMusic", &SettingManager::ClickMusic);
  setting("ClickSound", &SettingManager::ClickSound);
  setting("ClickShake", &SettingManager::ClickShake);
  setting("Left", &SettingManager::Left);
  setting("Right", &SettingManager::Right);
  setting("NotationLeft", &SettingManager::NotationLeft);
  setting("NotationRight", &SettingManager::NotationRight);
}
