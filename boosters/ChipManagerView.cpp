// ChipManager: the bag and booster views, the two summaries, the factory strip and the
// booster, use-booster and video-booster dialogs. The rules live in ChipManager.cpp.

#include "boosters/ChipManager.h"

#include "boosters/ShopManager.h"
#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiManager.h"
#include "ui/UiUtils.h"

#include <string>

namespace {

// Gap between the last shown slot of the factory strip and the strip's end.
constexpr float StripEndMargin = 8;
// Boosters side by side in the booster view: all that can run at once (one of each of the four
// shop chips and the video booster) share one row, above the bag's heading.
constexpr int BoostersPerRow = 5;

// A missing parent, child or Text component ends in null, and the callers then leave the label as
// it is. The scene content supplies these nodes by path, so a renamed child shows up here and not
// at compile time.
platform::Text* TextAt(platform::Node* parent, std::string_view path) {
  platform::Node* node = parent ? parent->FindChecked(path) : nullptr;
  return node ? node->GetComponent<platform::Text>() : nullptr;
}

void SetText(platform::Node* parent, std::string_view path, std::string text) {
  if (platform::Text* label = TextAt(parent, path)) label->SetText(std::move(text));
}

void SetSprite(platform::Node* parent, std::string_view path, std::string sprite) {
  platform::Node* node = parent ? parent->FindChecked(path) : nullptr;
  if (auto* image = node ? node->GetComponent<platform::Image>() : nullptr) image->SetSprite(std::move(sprite));
}

// Bag entries are bound again on each redraw of the bag, and the "Use" button each time its dialog
// is filled. The action therefore goes through ResetBtnClickListener instead of being added beside
// the earlier one, which would still hold an old position.
void Bind(platform::Node* parent, std::string_view path, std::function<void()> action) {
  platform::Node* node = parent ? parent->FindChecked(path) : nullptr;
  if (auto* button = node ? node->GetComponent<platform::Button>() : nullptr)
    BaseUtils::ResetBtnClickListener(*button, std::move(action));
}

// Shows exactly the first `count` children of `content`, creating copies of `prefab` until
// there are that many.
void ShowFirstChildren(platform::Node& content, platform::Node* prefab, int count) {
  while (prefab && content.ChildCount() < count) platform::Instantiate(*prefab, &content);
  // Surplus children are hidden, not destroyed, and serve again when the list grows. With count 3
  // and five children, 0 to 2 are shown and 3 and 4 hidden. Without a prefab the loop above
  // creates nothing, so fewer than `count` may be shown.
  for (int i = 0; i < content.ChildCount(); ++i) content.GetChild(i)->SetActive(i < count);
}

// Centres `columns` cells of `cellWidth` in `content`'s width: equal gaps at both margins and
// between the columns, rows `rowGapShare` of that gap apart.
void SpreadColumns(platform::Node& content, float cellWidth, int columns, float rowGapShare) {
  auto* grid = content.GetComponent<platform::GridLayoutGroup>();
  if (!grid) return;
  // There is one gap more than there are columns, as both margins count. A width of 1000 with
  // three cells of 250 leaves 250 for four gaps, 62.5 each. The margin is cut to 62, while the
  // spacing keeps the fraction.
  const float gap = (content.Size().x - float(columns) * cellWidth) / float(columns + 1);
  const float margin = float(int(gap));
  grid->SetPadding({margin, margin, 0, 0});
  grid->SetSpacing({gap, gap * rowGapShare});
}

}  // namespace

// The index refers to ShopManager's icon list, whose order differs from this class's own
// iconSprites. With no GameManager or no shop on it the name is empty.
std::string ChipManager::ShopIcon(int index) const {
  const ShopManager* shop = GameManager::instance ? GameManager::instance->GetComponent<ShopManager>() : nullptr;
  return shop ? shop->IconSprite(index) : std::string();
}

// --- booster view and summaries ------------------------------------------------------------

void ChipManager::RefreshBoosterList() {
  const std::vector<DoubledData>* boosters = Boosters();
  if (!boosters) return;
  const int count = int(boosters->size());
  if (boosterContent) {
    // Children beyond the boosters are hidden in both cases, also right after new ones were
    // created, so a booster view that shrank and then grew shows no stale entry.
    ShowFirstChildren(*boosterContent, boosterItemPrefab, count);
    // The child count is tested too, because without a prefab the view can hold fewer children
    // than there are boosters.
    for (int k = 0; k < count && k < boosterContent->ChildCount(); ++k)
      SetBoosterItemData(*boosterContent->GetChild(k), (*boosters)[std::size_t(k)]);
  }
  // The summary is taken from the list as it stands now, not from chipMultiple, which is why a new
  // booster appears here before the next countdown tick makes it pay.
  const Summary summary = Summarize(*boosters);
  RefreshSumMultiple(summary.multiple, summary.expireDate);
  // The list itself changed; the product may not have (one booster replaced by another).
  ChangeFactoryChip();
}

void ChipManager::SetBoosterItemData(platform::Node& item, const DoubledData& data) const {
  SetSprite(&item, "Icon", GetBoosterIconSprites(data));
  SetText(&item, "Time", BaseUtils::GetTimeLeft(data.expireDate));
}

void ChipManager::RefreshSumMultiple(int multiple, std::int64_t expireDate) {
  // A product of 1 stands for "nothing in effect". For an empty list expireDate is INT64_MAX, so
  // this branch must not format it: the result would be a countdown to the year 9999.
  if (multiple == 1) {
    if (platform::Text* none = TextAt(doubled, "DoubledNum")) none->SetTerm(NoBoosterTerm);
    SetText(doubled, "Time", "");
    SetText(timeBg, "Multiple", "");
    SetText(timeBg, "Time", "");
  } else {
    // Boosters of x2 and x4 show as "x8". The time beside it belongs to the booster that expires
    // first, so it tells how long this product lasts, not how long the last booster runs.
    const std::string product = "x" + std::to_string(multiple);
    const std::string left = BaseUtils::GetTimeLeft(expireDate);
    SetText(doubled, "DoubledNum", product);
    SetText(doubled, "Time", left);
    SetText(timeBg, "Multiple", product);
    SetText(timeBg, "Time", left);
  }
  GameManager* game = GameManager::instance;
  // GameManager's multiple serves as the last product shown. A call that merely moves the time
  // left finds it equal and skips the strip. chipMultiple, which the sales read, is not touched
  // here.
  if (game && game->ChipMultiple() != multiple) {
    ChangeFactoryChip();
    game->SetChipMultiple(multiple);
  }
}

std::string ChipManager::GetBoosterIconSprites(const DoubledData& data) const {
  // The origin is tested before the multiple: the video booster is x2 like the smallest chip and
  // would otherwise get that chip's icon.
  if (data.isAds) return ShopIcon(7);
  switch (data.multiple) {
    case 4: return ShopIcon(2);
    case 10: return ShopIcon(3);
    case 50: return ShopIcon(5);
    default: return ShopIcon(0);
  }
}

// --- factory strip ---------------------------------------------------------------------------

void ChipManager::ChangeFactoryChip() {
  platform::Node* slots = chipContent ? chipContent->FindChecked("Content") : nullptr;
  const std::vector<DoubledData>* boosters = Boosters();
  if (!slots || !boosters) return;
  const int slotCount = slots->ChildCount();
  // Boosters beyond the number of slots are left out of the strip, though they still count in the
  // product.
  const int shown = std::min(int(boosters->size()), slotCount);
  for (int index = slotCount - 1; index >= 0; --index) {
    platform::Node* slot = slots->GetChild(index);
    // With five slots and two boosters, slot 4 gets booster 0, slot 3 gets booster 1, and slots 0
    // to 2 are hidden.
    const int k = slotCount - 1 - index;  // the oldest booster takes the last slot
    slot->SetActive(k < shown);
    if (k < shown) SetFactoryIcon(*slot, (*boosters)[std::size_t(k)]);
  }
  const platform::Vec2 size = chipContent->Size();
  float width = size.y;
  if (shown > 0) {
    // This is the newest booster shown. Slots are laid out from the last one outward, so its far
    // edge is where the strip has to end: at x 52 with a width of 40 the strip becomes 100 wide,
    // margin included.
    const platform::Node* first = slots->GetChild(slotCount - shown);
    width = first->AnchoredPosition().x + first->Size().x + StripEndMargin;
  }
  chipContent->SetSize({width, size.y});
}

// These numbers index iconSprites of this class, not the shop's list used by
// GetBoosterIconSprites. A new chip multiple needs a case in both methods, or it is drawn with the
// x2 icon.
void ChipManager::SetFactoryIcon(platform::Node& slot, const DoubledData& data) const {
  std::size_t icon = 0;
  if (data.isAds) {
    icon = 4;
  } else if (data.multiple == 4) {
    icon = 1;
  } else if (data.multiple == 10) {
    icon = 2;
  } else if (data.multiple == 50) {
    icon = 3;
  }
  // The list can be replaced by scene content and may be shorter than five, hence the bounds test.
  if (auto* image = slot.GetComponent<platform::Image>())
    image->SetSprite(icon < iconSprites.size() ? iconSprites[icon] : std::string());
}

// --- bag view --------------------------------------------------------------------------------

void ChipManager::RefreshInventoryList() {
  const std::vector<BagItemData>* bag = Bag();
  if (!bag) return;
  // Children must be created and shown before they are filled, because the filling step counts the
  // active ones to know how far to go.
  CheckInventoryListIsCreateOrHide(*bag);
  RefreshInventoryListData(*bag);
}

void ChipManager::CheckInventoryListIsCreateOrHide(const std::vector<BagItemData>& bag) {
  // One more than the bag: child 0 is the scene's fixed leading entry.
  if (inventoryContent) ShowFirstChildren(*inventoryContent, inventoryItemPrefab, int(bag.size()) + 1);
}

void ChipManager::RefreshInventoryListData(const std::vector<BagItemData>& bag) {
  if (!inventoryContent) return;
  // The count includes the fixed child 0. A bag of three gives four active children, and children
  // 1 to 3 receive entries 0 to 2.
  const int shown = GetContentChildSelfNum(*inventoryContent);
  for (int i = 1; i < shown && i - 1 < int(bag.size()); ++i)
    SetInventoryItemData(*inventoryContent->GetChild(i), bag[std::size_t(i - 1)], i - 1);
}

void ChipManager::SetInventoryItemData(platform::Node& item, const BagItemData& data, int position) {
  SetSprite(&item, "Icon", ShopIcon(data.picIndex));
  SetText(&item, "Title", BaseUtils::MillisecondToTime(data.duration));
  if (platform::Node* num = item.FindChecked("Num")) {
    // A single chip shows no number. The text is written even while hidden, so a reused child does
    // not keep an old amount.
    num->SetActive(data.num > 1);
    SetText(&item, "Num", "x" + std::to_string(data.num));
  }
  // The button remembers an index into the bag, not the entry itself. After chips are added,
  // removed or sorted the view has to be redrawn, or a tap would open a different entry.
  Bind(&item, "BtnBg", [this, position] { UseInventoryItemClickListener(position); });
}

// Counting stops at the first gap: active, active, inactive, active gives 2. It fits lists filled
// by ShowFirstChildren, which keeps the shown children together at the front.
int ChipManager::GetContentChildSelfNum(const platform::Node& content) {
  int count = 0;
  while (count < content.ChildCount() && content.GetChild(count)->ActiveSelf()) ++count;
  return count;
}

void ChipManager::InitInventoryContentGlg() {
  auto* grid = inventoryContent ? inventoryContent->GetComponent<platform::GridLayoutGroup>() : nullptr;
  // The column count comes from the grid's own constraint, so a change in the scene carries over.
  // Rows stand half a column gap apart.
  if (grid) SpreadColumns(*inventoryContent, grid->CellSize().x, grid->ConstraintCount(), 0.5f);
}

// Here the cell width is read from the booster template, not from the grid, so nothing is spread
// while that template is missing.
void ChipManager::InitBoosterContentGlg() {
  if (boosterContent && boosterItemPrefab)
    SpreadColumns(*boosterContent, boosterItemPrefab->Size().x, BoostersPerRow, 1.0f);
}

// --- dialogs ---------------------------------------------------------------------------------

void ChipManager::ShowBoosterDialog() {
  UiManager* ui = UiManager::instance;
  if (!ui || !boosterDialog) return;
  // The animation is built on first use and kept, so later openings replay the same sequence. The
  // other two dialogs follow the same pattern.
  if (!boosterDialogSequence) ui->InitDialogAnimation(*boosterDialog, boosterDialogSequence);
  ui->ShowDialog(*boosterDialog, boosterDialogSequence);
}

void ChipManager::HideBoosterDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(boosterDialogSequence);
}

void ChipManager::UseInventoryItemClickListener(int position) { ShowUseBoostDialog(position); }

void ChipManager::ShowUseBoostDialog(int position) {
  UiManager* ui = UiManager::instance;
  if (!ui || !useBoostDialog) return;
  if (!useBoostDialogSequence) ui->InitDialogAnimation(*useBoostDialog, useBoostDialogSequence);
  // The texts and the "Use" action are set before the dialog opens, so it appears with the tapped
  // entry's data.
  InitUseBoostDialogData(useBoostDialog, position);
  useBoostDialog->SetAsLastSibling();  // over the booster dialog that lists the bag
  ui->ShowDialog(*useBoostDialog, useBoostDialogSequence);
}

void ChipManager::HideUseBoostDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(useBoostDialogSequence);
}

void ChipManager::InitUseBoostDialogData(platform::Node* dialog, int position) {
  const std::vector<BagItemData>* bag = Bag();
  platform::Node* content = dialog ? dialog->FindChecked("Content") : nullptr;
  if (!bag || !content || position < 0 || position >= int(bag->size())) return;
  const BagItemData& item = (*bag)[std::size_t(position)];
  SetSprite(content, "LightContent/Icon", ShopIcon(item.picIndex));
  // The localized message takes its values by placeholder name: "0" is the multiple and "1" the
  // duration. Translations must keep both names.
  if (platform::Text* message = TextAt(content, "Message2"))
    message->SetTerm("Chip_UseBoostMessage",
                     {{"0", std::to_string(item.multiple)}, {"1", BaseUtils::MillisecondToTime(item.duration)}});
  // The position is captured, not the reference `item`, which would dangle once the bag's vector
  // reallocates or loses an entry.
  Bind(content, "Use", [this, position] { UseBoost(position); });
}

void ChipManager::ShowVideoBoosterDialog() {
  UiManager* ui = UiManager::instance;
  if (!ui || !videoBoosterDialog) return;
  if (!videoBoosterDialogSequence) ui->InitDialogAnimation(*videoBoosterDialog, videoBoosterDialogSequence);
  ui->ShowDialog(*videoBoosterDialog, videoBoosterDialogSequence);
}

void ChipManager::HideVideoBoosterDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(videoBoosterDialogSequence);
}
