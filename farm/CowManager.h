#pragma once
// The cow farm: the ordered roster of species and its progression (unlock for gold or by
// rewarded videos, level upgrades, reset for a star), the species rows of the field with their
// cows, and the four species dialogs. A species' 0-based position in the roster is its identity:
// row k of the field, cow template cowsPrefab[k], name term "CowName/CowName_<k+1>".
//
// Sections of the implementation:
//   CowManager.cpp       lifecycle, roster load and save, unlock, upgrade, reset, button states
//   CowManagerView.cpp   filling the rows and the dialogs, binding their buttons
//   CowManagerDialogs.cpp opening and closing the species dialogs
//   CowManagerField.cpp  placing cows in the rows, building the initial rows
//
// Lifecycle: Start loads the roster, reads the unlock frontier, registers the ad callbacks and
// the gold-change refresher, and starts building the rows (0.02 s of game time per row).
//
// Properties (scene content):
//   levelContentItemPrefab   template of one species row ("prefab:farm_row")
//   levelContentItemContent  container of the rows; child k is the row of species k
//   cowsPrefab               cow template of each species, by position
//   createCowPos, endCowPos  markers where arriving cows start and leaving cows end their walk
//   cowMoneyTextPrefab       template of the floating yield text
//   starsSprites             star badge art names; entry k shows k + 1 stars
//   cowUpgradeDialog, unlockCowDialog, cowResetDialog, unlockCowSuccessDialog
//                            the species dialogs (a dimmer with a child "Content"), inactive

#include "core/CowData.h"
#include "farm/CowFigures.h"
#include "farm/SleepingCows.h"
#include "farm/YieldTextThinner.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class CowManager : public platform::ComponentOf<CowManager> {
 public:
  // Duration unit of a row's milk-column animation: seconds per cow.
  static constexpr float MilkPoolTime = 0.3f;
  // Level bar of the upgrade dialog: seconds to reach the species' level.
  static constexpr float UpgradeProgressSeconds = 0.3f;
  // Money paid each time a species reaches its maximum level through the upgrade dialog.
  static constexpr int MaxLevelRewardMoney = 2;
  // Emission of a row's milk drops per working cow, particles per second.
  static constexpr float DropsPerCow = 0.4f;
  // Where a stored roster that could not be read is kept for inspection.
  static constexpr const char* CorruptRosterKey = "CowData.corrupt";
  static constexpr const char* BonusColor = "#E94800";

  void Start() override;
  // Before any cow's frame: wakes the sleeping cows that have something to do in it.
  void Update() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // --- read-only views ---
  platform::Node* CowMoneyTextPrefab() const { return cowMoneyTextPrefab; }
  // Decides which yields of a row get a floating number (Cow::AddMoney asks it).
  YieldTextThinner& YieldTexts() { return yieldTexts_; }
  // Each species' yield and prices, kept until what they depend on changes.
  CowFigures& Figures() { return figures_; }
  // The working cows sleeping through frames in which nothing happens to them.
  SleepingCows& Sleepers() { return sleepers_; }
  // Cleared by tests: every working cow is stepped every frame (a check that sleeping changes
  // nothing).
  static bool cowsSleep;
  platform::Node* EndCowPos() const { return endCowPos; }
  const std::vector<platform::Node*>& CowsPrefab() const { return cowsPrefab; }
  ::CowDatas& CowDatas() { return cowDatas; }
  const ::CowDatas& Roster() const { return cowDatas; }
  platform::Node* LevelContentItemContent() const { return levelContentItemContent; }
  int ChooseCowPosition() const { return chooseCowPosition; }
  int MeetTheUnlockConditionsPosition() const { return meetTheUnlockConditionsPosition; }

  // Cows of an unlocked species at `level`: level / 5 + 1, at most 10.
  static int CowsForLevel(int level);

  // --- roster ---
  // The stored roster, else the design data. A stored text that cannot be read is kept under
  // CorruptRosterKey, logged, and the design-data roster is used; a stored roster shorter than
  // the design data's is completed from it (logged).
  void InitCowData();
  // Stores the roster; every change of it ends here, which is how the figures hear of it.
  void SaveCowData();
  static int GetUnlockCowNum(const std::vector<CowData>& list);
  // Starts building every unlocked row plus the next five locked ones.
  void CreateCowSpeciesListData();
  // Raises the unlock frontier to the player level / 5 after a level-up.
  void RefreshMeetTheUnlockConditionsPosition();

  // --- unlock ---
  void ClickUnlockCowListener(int position);
  void UnlockCow(int position);
  // Views of other features that follow a species' unlock (the illustrated book) register here;
  // UnlockCow calls them with the position once the unlock is saved, skipping gone owners.
  void AddUnlockListener(const platform::Trackable* owner, std::function<void(int)> listener);
  void LookAdsUnlockCowClickListener(int position);
  void LookAdsUnlockCowCallback();

  // --- upgrade ---
  void CowUpgradeClickListener(int position);
  // Completes at once or, when an interstitial is due, once it closes (UpgradeCowCallBack).
  void UpgradeCow(int position);
  // Pays the price and raises the level; nothing is paid for an upgrade that never completes.
  void UpgradeCowCallBack();

  // --- reset ---
  void CowResetClickListener(int position);
  void CowResetCallback();
  void CowReset(int position);
  void ResetClearCow(int position);
  void ResetClearTube(int position);

  // --- gold-priced buttons, after every change of the gold balance ---
  void RefreshCowBtnForGoldChange();
  void RefreshCowUpgradeBtn();
  void RefreshCowUnlockBtn();

  // --- species dialogs (CowManagerDialogs.cpp) ---
  // Each fills its dialog for species `position` and opens it; without the interface shell
  // they do nothing.
  void ShowCowUpgradeDialog(int position);
  void HideCowUpgradeDialog();
  // The unlock dialog's title and button label are set on its first opening of a run only.
  void ShowUnlockCowDialog(int position);
  void HideUnlockCowDialog();
  void ShowCowResetDialog(int position);
  void HideCowResetDialog();
  void ShowUnlockCowSuccessDialog(int position);
  void HideUnlockCowSuccessDialog();

  // --- rows and dialogs (CowManagerView.cpp) ---
  void InitCowSpeciesSetData(platform::Node* row, int position);
  void SetRowSpeciesListData(bool isInit);
  void RefreshRowSpeciesListDataDetails(platform::Node* row, int position, bool isUnlock);
  void RefreshRowSpeciesListDataDetailsClickListener(platform::Node* row, int position);
  void RefreshCowTitleMessage(int position);
  void InitRowSpeciesUpgradeData(platform::Node* dialog, int position, bool isInitListener);
  void ClickUnlockCow(int position, bool isRefreshLanguage);
  void InitCowResetDialogData(platform::Node* dialog, int position);
  void InitCowSkillData(platform::Node* content, const CowData& data);
  void SetUnlockCowSuccessDialogData(platform::Node* dialog, int position);
  void CowSpeciesUpgradeClickListener(int position);
  void UnlockCowDialogClickListener(int position);
  void CowSpeciesResetClickListener(int position);

  // --- cows on the field (CowManagerField.cpp) ---
  // Places all cows of the species in its row, working at once.
  void CreateCow(platform::Node* row, int position);
  // One new cow walks into the row's first free slot (nothing when every slot is taken).
  void CreateNewRow(int position);
  void StartFirstCreateCowSpecies(int createNum);
  // Reports a cow tap to the tasks; for a control of the scene.
  void ClickCow();
  // Kept for the scene; coats do not change.
  void ChangeCowSkin(platform::Node* cow, int position);

  // Instantiates the row template as the last row and sets it up for species `position`.
  platform::Node* CreateRow(int position);
  // The row of species `position`, or null when it is not built yet.
  platform::Node* Row(int position) const;
  int RowCount() const;
  // The star badge art for `stars` stars (entry stars − 1; entry 0 for none).
  std::string StarsSprite(int stars) const;

 private:
  bool ValidPosition(int position) const;
  // Appends the species of `design` past the end of the stored roster.
  void CompleteRoster(const ::CowDatas& design);
  // Adds one row at the end of the list while rows are fewer than species.
  void AddNextRow();
  // The row's milk column, drops and tubes for `count` cows (the column tweened over `seconds`).
  void SetRowMilkColumn(platform::Node* row, float scaleY, float seconds);
  void SetRowDrops(platform::Node* row, bool active, float rate);
  void MaxLevelReward();
  // The controls of row `position` a gold change touches, found once per row: every sale
  // refreshes every row. Refound when the row node is another one.
  struct RowControls {
    platform::Handle<platform::Node> row;
    platform::Node* upgradeContent = nullptr;
    platform::Node* upgrade = nullptr;
    platform::Node* arrow = nullptr;
    platform::Node* unlockBg = nullptr;
  };
  const RowControls& ControlsOf(int position);

  platform::Node* levelContentItemPrefab = nullptr;
  platform::Node* levelContentItemContent = nullptr;
  std::vector<platform::Node*> cowsPrefab;
  platform::Node* createCowPos = nullptr;
  platform::Node* endCowPos = nullptr;
  platform::Node* cowMoneyTextPrefab = nullptr;
  platform::Node* cowUpgradeDialog = nullptr;
  std::shared_ptr<platform::Sequence> cowUpDialogSequence;
  platform::Node* unlockCowDialog = nullptr;
  std::shared_ptr<platform::Sequence> unlockCowDialogSequence;
  platform::Node* cowResetDialog = nullptr;
  std::shared_ptr<platform::Sequence> cowResetDialogSequence;
  platform::Node* unlockCowSuccessDialog = nullptr;
  std::shared_ptr<platform::Sequence> unlockCowSuccessDialogSequence;
  YieldTextThinner yieldTexts_;
  CowFigures figures_;
  SleepingCows sleepers_;
  std::vector<RowControls> rowControls_;
  std::vector<std::string> starsSprites;
  int chooseCowPosition = 0;
  int meetTheUnlockConditionsPosition = 0;
  int resetCowPosition = 0;
  int unlockCowPosition = 0;
  ::CowDatas cowDatas;
  std::vector<std::pair<platform::Handle<const platform::Trackable>, std::function<void(int)>>> unlockListeners_;
  int upgradeCowPosition = 0;
  // True while CowUpgradeClickListener runs the upgrade, which then refreshes the views itself.
  bool upgradeFromClick = false;
};
