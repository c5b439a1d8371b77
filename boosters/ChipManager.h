#pragma once
// Income chips: the bag of unused chips, the boosters in effect, the once-per-second countdown
// that retires expired boosters, and the income multiplier every bottle sale reads (the product
// of the boosters in effect). Also the booster, use-booster and video-booster dialogs and the
// booster strip on the factory.
//
// Both lists live in GameManager's GameData and are saved after every change made here. Expiry
// is judged on the wall clock (Unix seconds), so boosters run out while the game is closed; the
// countdown itself runs on game time and stands still while the game is paused. The multiplier
// the sale reads changes only on a countdown tick, so a new booster pays from the next tick on
// (at most a second later); the summaries change at once.
//
// Lifecycle: Start sizes the bag grid, builds the bag and booster views, hands the factory its
// multiplier source, registers the video booster's payout and starts the countdown, whose first
// tick runs at once (boosters that expired while the game was closed leave at start).
//
// Sections of the implementation: boosters, countdown and video booster here in
// ChipManager.cpp; the views, the factory strip and the dialogs in ChipManagerView.cpp.
//
// Properties (scene content):
//   inventoryContent     bag grid (GridLayoutGroup, fixed column count); child 0 is a fixed
//                        leading entry, bag entry k is shown by child k + 1
//   boosterContent       booster view (GridLayoutGroup); child k shows booster k
//   inventoryItemPrefab  bag entry template: "Icon" (Image), "Title", "Num" (Text), "BtnBg" (Button)
//   boosterItemPrefab    booster template: "Icon" (Image), "Time" (Text)
//   doubled              first summary: "DoubledNum" and "Time" (Text)
//   timeBg               second summary: "Multiple" and "Time" (Text)
//   chipContent          factory strip; its child "Content" holds the icon slots (Image each),
//                        laid out so the last slot sits nearest the strip's left edge
//   iconSprites          the five strip icons: x2 (and any other multiple), x4, x10, x50, video
//   boosterDialog, useBoostDialog, videoBoosterDialog   the three dialogs (a dimmer Image on the
//                        root and a child "Content")

#include "core/GameData.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class ChipManager : public platform::ComponentOf<ChipManager> {
 public:
  // The video booster: x2 income for five minutes.
  static constexpr int VideoBoosterMultiple = 2;
  static constexpr std::int64_t VideoBoosterSeconds = 300;
  static constexpr const char* CountDownName = "ChipCountDown";
  // What the dialog's summary says while no booster is in effect.
  static constexpr const char* NoBoosterTerm = "Chip_NoneRunning";

  void Start() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // --- multiplier and boosters (ChipManager.cpp) ---
  // The multiplier of every sale: the product of the boosters at the last countdown tick.
  int ChipMultiple() const { return chipMultiple; }
  // Adds a booster, or lengthens the one of the same multiple and origin from its old expiry.
  void AddDataToDoubledData(int multiple, std::int64_t duration, bool isAds);
  // Index of the first booster with that multiple and origin, or -1.
  int CheckDoubledDataHaveMultiple(int multiple, bool isAds) const;
  // Turns one chip of bag entry `position` into a booster (the use-booster dialog's "Use").
  void UseBoost(int position);
  // One countdown tick: retires boosters whose expiry is before this second, shows the time
  // left of the others and takes their product as the sale multiplier.
  void RefreshBoosterListTime();
  // The product of the boosters' multiples (capped at the int range; a multiple below 1 counts
  // as 1) and their earliest expiry (INT64_MAX when there is none).
  struct Summary {
    int multiple = 1;
    std::int64_t expireDate = INT64_MAX;
  };
  static Summary Summarize(const std::vector<DoubledData>& boosters);

  // --- video booster (ChipManager.cpp) ---
  // Asks for a rewarded video when one is loaded; otherwise does nothing.
  void LookAdsAddChip();
  // The video paid out: the booster is granted and saved at once, then the fly-in shows it.
  void LookAdsAddChipCallback();

  // --- views (ChipManagerView.cpp) ---
  // Redraws the booster view and the summaries.
  void RefreshBoosterList();
  // Writes both summaries; redraws the factory strip when the product changed.
  void RefreshSumMultiple(int multiple, std::int64_t expireDate);
  // Redraws the bag view (the shop calls it after a chip purchase).
  void RefreshInventoryList();
  void CheckInventoryListIsCreateOrHide(const std::vector<BagItemData>& bag);
  void RefreshInventoryListData(const std::vector<BagItemData>& bag);
  // Redraws the factory strip: the oldest booster in the last slot, each newer one a slot
  // nearer the first; the strip's width follows the slots shown (its height with none).
  void ChangeFactoryChip();
  void SetFactoryIcon(platform::Node& slot, const DoubledData& data) const;
  // The booster view's icon (a name of the shop's icon list).
  std::string GetBoosterIconSprites(const DoubledData& data) const;
  // Centre the columns of the bag grid and the four boosters of the booster view.
  void InitInventoryContentGlg();
  void InitBoosterContentGlg();
  // Children counted from the first until the first inactive one.
  static int GetContentChildSelfNum(const platform::Node& content);

  // --- dialogs (ChipManagerView.cpp) ---
  void ShowBoosterDialog();
  void HideBoosterDialog();
  // A bag entry was tapped: the use-booster dialog for it opens.
  void UseInventoryItemClickListener(int position);
  void ShowUseBoostDialog(int position);
  void HideUseBoostDialog();
  void InitUseBoostDialogData(platform::Node* dialog, int position);
  void ShowVideoBoosterDialog();
  void HideVideoBoosterDialog();

  platform::Node* BoosterDialog() const { return boosterDialog; }
  platform::Node* UseBoostDialog() const { return useBoostDialog; }
  platform::Node* VideoBoosterDialog() const { return videoBoosterDialog; }
  platform::Node* InventoryContent() const { return inventoryContent; }
  platform::Node* BoosterContent() const { return boosterContent; }
  platform::Node* ChipContent() const { return chipContent; }

 private:
  std::vector<BagItemData>* Bag() const;
  std::vector<DoubledData>* Boosters() const;
  void SaveGameData() const;
  void GrantVideoBooster();
  void SetBoosterItemData(platform::Node& item, const DoubledData& data) const;
  void SetInventoryItemData(platform::Node& item, const BagItemData& data, int position);
  std::string ShopIcon(int index) const;

  platform::Node* inventoryContent = nullptr;
  platform::Node* boosterContent = nullptr;
  platform::Node* inventoryItemPrefab = nullptr;
  platform::Node* boosterItemPrefab = nullptr;
  platform::Node* doubled = nullptr;
  platform::Node* timeBg = nullptr;
  platform::Node* chipContent = nullptr;
  std::vector<std::string> iconSprites{"booster_chip_x2", "booster_chip_x4", "booster_chip_x10", "booster_chip_x50",
                                       "booster_chip_video"};
  int chipMultiple = 1;

  platform::Node* boosterDialog = nullptr;
  std::shared_ptr<platform::Sequence> boosterDialogSequence;
  platform::Node* useBoostDialog = nullptr;
  std::shared_ptr<platform::Sequence> useBoostDialogSequence;
  platform::Node* videoBoosterDialog = nullptr;
  std::shared_ptr<platform::Sequence> videoBoosterDialogSequence;
};
