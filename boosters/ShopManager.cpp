/*
 * Builds the shop's list from the catalogue and carries an item from the tap through confirmation
 * and payment to delivery. The steps pass on a category index and a position instead of a pointer,
 * and Item turns the pair into catalogue data afresh each time, giving null if it no longer fits.
 * Money, gene fragments and the bag belong to GameManager; this code changes them there and then
 * has ChipManager redraw the bag. Start must run before the panel is shown, since it creates both
 * the panel's animation and its contents.
 */
#include "boosters/ShopManager.h"

#include "boosters/ChipManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/UiManager.h"
#include "ui/UiUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* ListPath = "Content/List/Viewport/Content";

platform::Node* Child(platform::Node* parent, std::string_view path) {
  return parent ? parent->FindChecked(path) : nullptr;
}

// Joins the node and component lookups, so a null parent, a path without a node and a missing
// component all end in null. The setters below then simply do nothing.
template <typename T>
T* ComponentAt(platform::Node* parent, std::string_view path) {
  platform::Node* node = Child(parent, path);
  return node ? node->GetComponent<T>() : nullptr;
}

void SetText(platform::Node* parent, std::string_view path, std::string text) {
  if (auto* label = ComponentAt<platform::Text>(parent, path)) label->SetText(std::move(text));
}

void SetSprite(platform::Node* parent, std::string_view path, std::string sprite) {
  if (auto* image = ComponentAt<platform::Image>(parent, path)) image->SetSprite(std::move(sprite));
}

// What the confirmation and the success dialog say about an item.
void SetItemMessage(platform::Text* message, const ShopItemData& item) {
  if (!message) return;
  // The two terms use different placeholder names: "num" for the gene amount, "0" and "1" for
  // multiple and duration. Every type other than Gene takes the chip text.
  if (item.type == ProductTypes::Gene) {
    message->SetTerm("Shop_GeneConfirmMessage", {{"num", std::to_string(item.num)}});
  } else {
    message->SetTerm("Shop_ChipConfirmMessage",
                     {{"0", std::to_string(item.multiple)}, {"1", BaseUtils::MillisecondToTime(item.duration)}});
  }
}

ChipManager* Chips() {
  return GameManager::instance ? GameManager::instance->GetComponent<ChipManager>() : nullptr;
}

}  // namespace

void ShopManager::Start() {
  UiManager* ui = UiManager::instance;
  // ShowShopPanel and HideShopPanel use this sequence without creating it, unlike the confirmation
  // dialog, whose sequence is made when it is first opened.
  if (ui && shopPanel) ui->InitBottomPanelAnimation(*shopPanel, shopPanelSequence, false);
  InitShopClassificationData();
  // The amount a video pays is a constant, so the dialog is filled once for the whole run.
  if (ui) InitGetMoneyDialogData(ui->GetMoneyDialog());
}

void ShopManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("shopPanel", shopPanel);
  reader.ReadNode("shopClassificationTitlePrefab", shopClassificationTitlePrefab);
  reader.ReadNode("shopClassificationContentPrefab", shopClassificationContentPrefab);
  reader.ReadNode("shopItemPrefab", shopItemPrefab);
  reader.ReadNode("confirmPurchaseDialog", confirmPurchaseDialog);
  reader.Read("iconSprites", iconSprites);
}

void ShopManager::RemapReferences(const platform::NodeRemap& remap) {
  // These are the same five nodes that Load reads. A node property added there needs an entry here
  // as well.
  platform::RemapNodes(remap, shopPanel, shopClassificationTitlePrefab, shopClassificationContentPrefab, shopItemPrefab,
                       confirmPurchaseDialog);
}

std::string ShopManager::IconSprite(int index) const {
  if (index >= 0 && index < int(iconSprites.size())) return iconSprites[std::size_t(index)];
  platform::LogOnce(platform::LogLevel::Warning, "ShopManager.iconIndex",
                    fmt::format("icon index {} is outside the shop's {} icons; showing icon 0", index, iconSprites.size()));
  // Reached only for an index outside the list. An empty list has no icon 0 to fall back on, so
  // the result is then an empty name.
  return iconSprites.empty() ? std::string() : iconSprites.front();
}

// Both indices are checked before use, and callers must test for null. The pointer leads into
// GameManager's catalogue, so it is fetched for immediate use and not stored.
const ShopItemData* ShopManager::Item(int classification, int position) const {
  if (!GameManager::instance) return nullptr;
  const std::vector<ShopClassificationData>& shop = GameManager::instance->TaskData().shopDatas;
  if (classification < 0 || classification >= int(shop.size())) return nullptr;
  const std::vector<ShopItemData>& items = shop[std::size_t(classification)].shopList;
  if (position < 0 || position >= int(items.size())) return nullptr;
  return &items[std::size_t(position)];
}

// --- panel -----------------------------------------------------------------------------------

void ShopManager::InitShopClassificationData() {
  platform::Node* list = Child(shopPanel, ListPath);
  if (!list || !GameManager::instance || !shopClassificationTitlePrefab || !shopClassificationContentPrefab) return;
  const std::vector<ShopClassificationData>& shop = GameManager::instance->TaskData().shopDatas;
  for (std::size_t i = 0; i < shop.size(); ++i) {
    // Title and container are added in turn as siblings, so two categories give title 0, container
    // 0, title 1, container 1.
    platform::Node* title = platform::Instantiate(*shopClassificationTitlePrefab, list);
    if (auto* text = ComponentAt<platform::Text>(title, "Text"))
      text->SetTerm("ShopClassificationTitles_" + std::to_string(i));
    platform::Node* content = platform::Instantiate(*shopClassificationContentPrefab, list);
    // The last category is recognized by its index; with three categories, i = 2 gets the larger
    // extra height.
    CalculateTheWidthOfTheList(*content, int(shop[i].shopList.size()), i + 1 == shop.size());
    CreateShopItem(*content, shop[i].shopList, int(i));
  }
}

void ShopManager::CreateShopItem(platform::Node& content, const std::vector<ShopItemData>& items, int classification) {
  if (!shopItemPrefab) return;
  // The index j goes into the item's click action and must match the position in shopList, because
  // Item uses it to find the data again.
  for (std::size_t j = 0; j < items.size(); ++j)
    SetShopItemData(*platform::Instantiate(*shopItemPrefab, &content), items[j], classification, int(j));
}

void ShopManager::SetShopItemData(platform::Node& item, const ShopItemData& data, int classification, int position) {
  // One prefab serves both kinds of product: gene packs show the title and the amount, the others
  // show the duration.
  const bool gene = data.type == ProductTypes::Gene;
  if (platform::Node* title = item.FindChecked("Title")) {
    title->SetActive(gene);
    if (auto* text = title->GetComponent<platform::Text>(); text && gene) text->SetTerm("Gene_Title");
  }
  if (platform::Node* time = item.FindChecked("Time")) {
    time->SetActive(!gene);
    // The label is active for every type but Gene, yet only Chip has a duration to show; any other
    // type gets an empty text.
    SetText(&item, "Time", data.type == ProductTypes::Chip ? BaseUtils::MillisecondToTime(data.duration) : "");
  }
  SetText(&item, "MoneyBg/Text", std::to_string(data.costMoney));
  SetSprite(&item, "LightContent/Icon", IconSprite(data.picIndex));
  if (platform::Node* num = item.FindChecked("LightContent/Num")) {
    num->SetActive(gene);
    SetText(&item, "LightContent/Num", "x" + std::to_string(data.num));
  }
  if (platform::Node* stars = item.FindChecked("LoveStars")) stars->SetActive(data.isShowLight);
  // The listener is added, not replaced, which suits an item that was just created. Running this
  // again on the same item would make one tap count twice.
  if (auto* button = ComponentAt<platform::Button>(&item, "MoneyBg"))
    button->AddListener([this, classification, position] { ShopItemClickListener(classification, position); });
}

void ShopManager::CalculateTheWidthOfTheList(platform::Node& content, int count, bool isFinish) {
  auto* grid = content.GetComponent<platform::GridLayoutGroup>();
  if (!grid) return;
  // The item count is divided by this, so the grid needs at least one column.
  const int columns = grid->ConstraintCount();
  const platform::Vec2 cell = grid->CellSize();
  const platform::Vec2 spacing = grid->Spacing();
  // A part-filled row takes a full row's height: seven items in three columns make three rows.
  const float rows = std::ceil(float(count) / float(columns));
  const float extra = isFinish ? LastCategoryExtraHeight : CategoryExtraHeight;
  // There is one spacing fewer than there are rows. Three rows of 200 with a spacing of 20 and the
  // extra 50 give 600 + 40 + 50 = 690.
  content.SetSize({content.Size().x, rows * cell.y + (rows - 1) * spacing.y + extra});
  // The width comes from the panel's parent where there is one, otherwise from the container
  // itself.
  const platform::Node* panelParent = shopPanel ? shopPanel->Parent() : nullptr;
  const float width = panelParent ? panelParent->Size().x : content.Size().x;
  // Half of what cells and spacings leave over goes to each side. With a width of 1080, three
  // cells of 320 and a spacing of 20, that is (1080 - 960 - 40) / 2 = 40.
  const float margin = float(int((width - cell.x * float(columns) - spacing.x * float(columns - 1)) * 0.5f));
  grid->SetPadding({margin, margin, 0, 0});
}

void ShopManager::ShowShopPanel(bool fromChip) {
  UiManager* ui = UiManager::instance;
  if (!ui || !shopPanel) return;
  // Remembered until the shop closes, when HideShopPanel decides by it whether to bring the
  // booster dialog back.
  SetFromChip(fromChip);
  if (fromChip)
    if (ChipManager* chips = Chips()) chips->HideBoosterDialog();
  ui->ShowBottomPanel(*shopPanel, shopPanelSequence, true);
}

void ShopManager::HideShopPanel() {
  UiManager* ui = UiManager::instance;
  if (!ui) return;
  // The flag has to be read before it is cleared below, or the booster dialog would not return.
  if (isFromChip)
    if (ChipManager* chips = Chips()) chips->ShowBoosterDialog();
  SetFromChip(false);
  ui->HideBottomPanel(shopPanelSequence, true);
}

// --- purchase --------------------------------------------------------------------------------

void ShopManager::ShopItemClickListener(int classification, int position) {
  const ShopItemData* item = Item(classification, position);
  if (!item || !GameManager::instance || !UiManager::instance) return;
  // Having exactly the price is enough: 100 money for a price of 100 leads to the confirmation.
  if (GameManager::instance->GetMoneyValue() < item->costMoney) {
    UiManager::instance->ShowGetMoneyDialog();
  } else {
    ShowConfirmPurchasesDialog(classification, position);
  }
}

void ShopManager::ShowConfirmPurchasesDialog(int classification, int position) {
  UiManager* ui = UiManager::instance;
  if (!ui || !confirmPurchaseDialog) return;
  if (!confirmPurchaseDialogSequence) ui->InitDialogAnimation(*confirmPurchaseDialog, confirmPurchaseDialogSequence);
  // The dialog is shared by all items, so its contents and its "Yes" action are set for this one
  // before it appears.
  InitConfirmPurchaseDialogData(confirmPurchaseDialog, classification, position);
  confirmPurchaseDialog->SetAsLastSibling();
  ui->ShowDialog(*confirmPurchaseDialog, confirmPurchaseDialogSequence);
}

void ShopManager::HideConfirmPurchaseDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(confirmPurchaseDialogSequence);
}

void ShopManager::InitConfirmPurchaseDialogData(platform::Node* dialog, int classification, int position) {
  const ShopItemData* item = Item(classification, position);
  platform::Node* content = Child(dialog, "Content");
  if (!item || !content) return;
  SetSprite(content, "LightContent/Icon", IconSprite(item->picIndex));
  SetItemMessage(ComponentAt<platform::Text>(content, "Message2"), *item);
  SetText(content, "Money", std::to_string(item->costMoney));
  if (auto* yes = ComponentAt<platform::Button>(content, "Yes"))
    BaseUtils::ResetBtnClickListener(*yes, [this, classification, position] {
      BuyShopItemClickListener(classification, position);
    });
}

void ShopManager::BuyShopItemClickListener(int classification, int position) {
  const ShopItemData* item = Item(classification, position);
  GameManager* game = GameManager::instance;
  if (!item || !game) return;
  // "Yes" stays pressable while the confirmation closes; a second press must not buy again
  // on money that is no longer there.
  if (game->GetMoneyValue() < item->costMoney) {
    platform::LogInfo("purchase of \"{}\" refused: {} money for a price of {}", item->description,
                      game->GetMoneyValue(), item->costMoney);
    return;
  }
  // The price is taken before delivery, so another press of "Yes" meets the reduced balance in the
  // check above.
  game->AddMoneyValue(-item->costMoney);
  if (item->type == ProductTypes::Gene) {
    game->AddGeneFragmentValue(item->num);
  } else {
    // A reference to the bag inside the game data, so the changes below are part of what
    // SaveGameData is asked to save.
    std::vector<BagItemData>& bag = game->GameData().bagData;
    const int found = CheckBagIsHaveChip(item->multiple, item->duration);
    if (found >= 0) {
      // Raising the count leaves multiple and duration alone, so the order still holds and no
      // sorting is needed. Buying a second x4 chip of the same duration turns a count of 1 into 2.
      ++bag[std::size_t(found)].num;
    } else {
      bag.push_back({item->description, BagItemType::Chip, item->multiple, item->duration, 1, item->picIndex});
      // The new entry was put at the end and has to move to its place in the order.
      SortBag(bag);
    }
    game->SaveGameData();
    // Sorting may have shifted entries, and the bag view's buttons hold positions, so they must be
    // bound again along with the new counts.
    if (ChipManager* chips = Chips()) chips->RefreshInventoryList();
  }
  HideConfirmPurchaseDialog();
  ShowBuyProduceSuccessDialog(classification, position);
}

// The type must match too, so a bag entry of another type is not merged with. The result is also
// -1 without a GameManager.
int ShopManager::CheckBagIsHaveChip(int multiple, std::int64_t duration) const {
  if (!GameManager::instance) return -1;
  const std::vector<BagItemData>& bag = GameManager::instance->GameData().bagData;
  for (std::size_t i = 0; i < bag.size(); ++i)
    if (bag[i].type == BagItemType::Chip && bag[i].multiple == multiple && bag[i].duration == duration) return int(i);
  return -1;
}

void ShopManager::SortBag(std::vector<BagItemData>& bag) {
  // Entries equal in both values keep their order. As multiple and duration, (4, 60), (10, 30),
  // (4, 120) become (10, 30), (4, 120), (4, 60). Both comparisons must stay strict, since the sort
  // requires that equal entries do not precede each other.
  std::stable_sort(bag.begin(), bag.end(), [](const BagItemData& a, const BagItemData& b) {
    if (a.multiple != b.multiple) return a.multiple > b.multiple;
    return a.duration > b.duration;
  });
}

void ShopManager::ShowBuyProduceSuccessDialog(int classification, int position) {
  UiManager* ui = UiManager::instance;
  if (!ui) return;
  // The sound is optional: without an AudioManager the dialog still appears.
  if (auto* audio = GameManager::instance ? GameManager::instance->GetComponent<AudioManager>() : nullptr)
    audio->PlayGetRewardAudio();
  // Filled before the animation starts, so that the previous purchase is not seen in it.
  InitBuyProduceSuccessDialogData(ui->BuyProduceSuccessDialog(), classification, position);
  ui->ShowBuyProduceSuccessAnimation();
}

void ShopManager::InitBuyProduceSuccessDialogData(platform::Node* dialog, int classification, int position) {
  const ShopItemData* item = Item(classification, position);
  if (!item || !dialog) return;
  SetSprite(dialog, "Icon", IconSprite(item->picIndex));
  // Uses the same wording as the confirmation, through the shared SetItemMessage.
  SetItemMessage(ComponentAt<platform::Text>(dialog, "Message"), *item);
}

void ShopManager::InitGetMoneyDialogData(platform::Node* dialog) {
  // A null dialog is tolerated: Child passes the null on and SetText then does nothing.
  SetText(Child(dialog, "Content"), "Message2", std::to_string(Config::LookAdsGetMoneyNum));
}
