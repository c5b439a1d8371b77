#pragma once
// The first-time hints: six guides, each a gesture (a pointing hand placed by the scene at the
// control to use) shown until the player first uses that control, then never again. Each guide
// keeps a stored first-time flag (Key::IsFirstTap*, true until done). Guides do not block input.
// At most one hand shows at a time: of the guides asked for and not done, the first in the
// order of `Guide` whose gesture exists; the next one shows when it is done.
//
// Who calls what:
//   InitGuide(levelContent)      the species list, once its last row exists; asks for the tap-cow
//                                gesture (child "Gesture" of the first row) and shows any guide
//                                that waited for that row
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
// The four upgrade and task guides are done only when their Complete comes after their hand
// was on screen in this run: using the control without having seen the hint leaves the guide
// for later (asked for again by its next Init, or in the next run).
//
// Beside the first-time guides one hint comes back whenever it applies and is never stored:
// while milk piles up unsold and the next factory level is affordable, the factory upgrade hand
// shows (SetFactoryBacklog, from the factory), unless a first-time guide has the hand.
//
// Reach it through GuideManager::instance (the game scene's root node). Main thread only.
//
// Properties (scene content), gesture nodes:
//   factoryGesture, factoryUpgradeGesture, taskGesture, levelUpgradeGesture

#include "platform/scene/Component.h"

#include <array>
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

  // Whether milk piles up unsold while the factory's next level is affordable.
  void SetFactoryBacklog(bool piledUp);

  // In the order of priority: the first wanted one shows.
  enum class Guide { TapCow, Factory, CowUpgrade, FactoryUpgrade, LevelUpgrade, Task };
  // Whether the guide's hand is on screen now.
  bool IsShowing(Guide guide) const;

  // Called by the factory delay's routine.
  void ShowFactoryGesture();

 private:
  // The gesture at `path` under the first species row, or null (logged) when the list is not
  // built yet or the row lacks it.
  platform::Node* FirstRowGesture(std::string_view path) const;
  platform::Node* GestureOf(Guide guide) const;
  static void SetActive(platform::Node* gesture, bool active);
  void Refresh();
  // Asks for the guide while its flag under `key` says it is not done.
  void Want(Guide guide, std::string_view key);
  // Stores the guide as done when its hand was seen in this run.
  void Complete(Guide guide, std::string_view key);

  platform::Node* factoryGesture = nullptr;
  platform::Node* factoryUpgradeGesture = nullptr;
  platform::Node* taskGesture = nullptr;
  platform::Node* levelUpgradeGesture = nullptr;
  // The species list's row container, as InitGuide received it; not owned.
  platform::Node* levelContent = nullptr;

  static constexpr int GuideCount = 6;
  // Per guide: asked for and not done yet; its hand was on screen at some moment of this run.
  std::array<bool, GuideCount> wanted_{};
  std::array<bool, GuideCount> shown_{};
  bool factoryBacklog_ = false;
};
