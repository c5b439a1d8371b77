#pragma once
// The shop: sells income chips (into the bag, see ChipManager) and gene-fragment packs for
// money. The panel is built once from the design catalogue (GameManager's TaskData.shopDatas);
// a tap checks the price and opens either the purchase confirmation or the not-enough-money
// dialog; "Yes" spends the money, delivers the product and shows the success dialog. The shop
// also owns the icon list the whole booster interface draws from.
//
// The price is checked when an item is tapped; the purchase checks it once more only so that a
// second press of "Yes" while the confirmation closes cannot buy on money already spent.
//
// Lifecycle: Start builds the slide-up animation of the panel and the panel itself, and fills
// the not-enough-money dialog (its amount is a constant).
//
// Properties (scene content):
//   shopPanel                        the slide-up panel; its list is "Content/List/Viewport/Content"
//   shopClassificationTitlePrefab    a category title: child "Text" (localized)
//   shopClassificationContentPrefab  a category container (GridLayoutGroup, fixed column count)
//   shopItemPrefab                   one item: "Title", "Time", "MoneyBg/Text", "LightContent/Icon",
//                                    "LightContent/Num", "LoveStars"; the button on "MoneyBg"
//   confirmPurchaseDialog            the confirmation: under "Content", "LightContent/Icon",
//                                    "Message2", "Money" and the button "Yes"
//   iconSprites                      at least eleven icons, indexed by the catalogue's and the
//                                    bag's picIndex; fixed: 0, 2, 3, 5 chips of other multiples,
//                                    x4, x10 and x50; 6 the gene-fragment gift; 7 the video booster;
//                                    8 to 10 the larger gene packs

#include "core/GameData.h"
#include "core/TaskData.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class ShopManager : public platform::ComponentOf<ShopManager> {
 public:
  // Extra height under a category's rows; the last category leaves room above the panel's end.
  static constexpr float CategoryExtraHeight = 50;
  static constexpr float LastCategoryExtraHeight = 300;

  void Start() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  const std::vector<std::string>& IconSprites() const { return iconSprites; }
  // The icon at `index`, or icon 0 for an index outside the list (a damaged bag entry).
  std::string IconSprite(int index) const;

  // --- panel ---
  void InitShopClassificationData();
  void CreateShopItem(platform::Node& content, const std::vector<ShopItemData>& items, int classification);
  void SetShopItemData(platform::Node& item, const ShopItemData& data, int classification, int position);
  // Rows of the grid plus the extra height; the columns centred in the panel's width.
  void CalculateTheWidthOfTheList(platform::Node& content, int count, bool isFinish);
  // From the booster dialog (isFromChip): that dialog closes and reopens when the shop closes.
  void ShowShopPanel(bool isFromChip);
  void HideShopPanel();
  bool IsFromChip() const { return isFromChip; }
  void SetFromChip(bool fromChip) { isFromChip = fromChip; }
  platform::Node* ShopPanel() const { return shopPanel; }

  // --- purchase ---
  // Money short of the price: the not-enough-money dialog; otherwise the confirmation.
  void ShopItemClickListener(int classification, int position);
  void ShowConfirmPurchasesDialog(int classification, int position);
  void HideConfirmPurchaseDialog();
  void InitConfirmPurchaseDialogData(platform::Node* dialog, int classification, int position);
  // Spends the price, then a gene pack adds its fragments (stored as a preference only) and a
  // chip joins the bag (merged with an entry of the same multiple and duration, else added and
  // the bag sorted) and the save file is written; then the success dialog.
  void BuyShopItemClickListener(int classification, int position);
  // Index of the first chip in the bag with that multiple and duration, or -1.
  int CheckBagIsHaveChip(int multiple, std::int64_t duration) const;
  void ShowBuyProduceSuccessDialog(int classification, int position);
  void InitBuyProduceSuccessDialogData(platform::Node* dialog, int classification, int position);
  void InitGetMoneyDialogData(platform::Node* dialog);
  platform::Node* ConfirmPurchaseDialog() const { return confirmPurchaseDialog; }

  // Larger multiple first, equal multiples by longer duration first.
  static void SortBag(std::vector<BagItemData>& bag);

 private:
  const ShopItemData* Item(int classification, int position) const;

  platform::Node* shopPanel = nullptr;
  std::shared_ptr<platform::Sequence> shopPanelSequence;
  platform::Node* shopClassificationTitlePrefab = nullptr;
  platform::Node* shopClassificationContentPrefab = nullptr;
  platform::Node* shopItemPrefab = nullptr;
  platform::Node* confirmPurchaseDialog = nullptr;
  std::shared_ptr<platform::Sequence> confirmPurchaseDialogSequence;
  std::vector<std::string> iconSprites{"booster_chip_x2",    "icon_fragment",     "booster_chip_x4",
                                       "booster_chip_x10",   "icon_booster",      "booster_chip_x50",
                                       "booster_gene_gift",  "booster_chip_video", "gene_pack_basket",
                                       "gene_pack_crate",    "gene_pack_chest"};
  bool isFromChip = false;
};
