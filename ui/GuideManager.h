#pragma once
// The first-time hints: six guides, each a gesture (a pointing hand placed by the scene at the
// control to use) shown until the player first uses that control, then never again. Each guide
// keeps a stored first-time flag (Key::IsFirstTap*, true until done). Guides neither block input
// nor exclude one another.
//
// Who calls what:
//   InitGuide(levelContent)      the species list, once its last row exists; shows the tap-cow
//                                gesture (child "Gesture" of the first row)
//   TapCowComplete()             the cow row tap, on release, while the tap-cow flag is true;
//                                starts the factory guide (gesture one second of game time later)
//   FactoryGuideComplete()       the factory speed-up
//   InitCowUpgradeGuide()        the species list, for an affordable species upgrade; gesture
//                                "TitleBg/UpgradeContent/Gesture" of the first row
//   CowUpgradeGuideComplete()    the cow upgrade dialog, once open
//   InitFactoryUpgradeGuide()    the factory, when the gold covers its next upgrade
//   FactoryUpgradeGuideComplete() the factory upgrade dialog
//   InitTaskGuide()              the task reminder badge, whenever shown
//   TaskGuideComplete()          the task dialog
//   InitLevelUpgradeGuide()      the experience bar, when the next level is reached
//   LevelUpgradeGuideComplete()  the level-up dialog
// The four run-limited guides (cow upgrade, factory upgrade, task, level-up) show on the first
// Init call of a run while their flag is true, and their Complete acts only when the gesture
// was shown in this run: opening the dialog without the hint leaves the guide for later.
//
// Reach it through GuideManager::instance (the game scene's root node). Main thread only.
//
// Properties (scene content), gesture nodes:
//   factoryGesture, factoryUpgradeGesture, taskGesture, levelUpgradeGesture

#include "platform/scene/Component.h"

#include <string_view>

namespace platform {
class Node;
}

class GuideManager : public platform::ComponentOf<GuideManager> {
 public:
  static GuideManager* instance;
  // Game seconds between the tap-cow guide's completion and the factory gesture.
  static constexpr float FactoryGuideDelay = 1.0f;

  void Awake() override;
  void OnDestroy() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  void InitGuide(platform::Node* levelContent);
  void InitTapCowGuide(platform::Node* levelContent, bool isFirstTapCow);
  void TapCowComplete();

  void InitFactoryGuide();
  void FactoryGuideComplete();

  void InitCowUpgradeGuide();
  void CowUpgradeGuideComplete();

  void InitFactoryUpgradeGuide();
  void FactoryUpgradeGuideComplete();

  void InitTaskGuide();
  void TaskGuideComplete();

  void InitLevelUpgradeGuide();
  void LevelUpgradeGuideComplete();

  bool IsShowCowUpgrade() const { return isShowCowUpgrade; }
  bool IsShowFactoryUpgrade() const { return isShowFactoryUpgrade; }
  bool IsShowTask() const { return isShowTask; }
  bool IsShowLevelUpgrade() const { return isShowLevelUpgrade; }

  // Called by the factory delay's routine.
  void ShowFactoryGesture();

 private:
  // The gesture at `path` under the first species row, or null (logged) when the list is not
  // built yet or the row lacks it.
  platform::Node* FirstRowGesture(std::string_view path) const;
  static void SetActive(platform::Node* gesture, bool active);

  platform::Node* factoryGesture = nullptr;
  platform::Node* factoryUpgradeGesture = nullptr;
  platform::Node* taskGesture = nullptr;
  platform::Node* levelUpgradeGesture = nullptr;
  // The species list's row container, as InitGuide received it; not owned.
  platform::Node* levelContent = nullptr;

  bool isShowCowUpgrade = false;
  bool isShowFactoryUpgrade = false;
  bool isShowTask = false;
  bool isShowLevelUpgrade = false;
};
