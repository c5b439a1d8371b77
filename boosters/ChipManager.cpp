#include "boosters/ChipManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/Saturating.h"
#include "factory/MilkFactoryManager.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"
#include "ui/UiManager.h"

#include <algorithm>
#include <cstdint>

namespace {

// Runs for the life of the component: a tick, then a second of game time.
platform::Routine ChipCountDown(ChipManager* self) {
  while (true) {
    self->RefreshBoosterListTime();
    co_await platform::WaitForSeconds(1);
  }
}

}  // namespace

void ChipManager::Start() {
  InitInventoryContentGlg();
  InitBoosterContentGlg();
  RefreshInventoryList();
  // Every booster of the save is shown, expired ones too: the countdown's first tick, right
  // below, retires those.
  RefreshBoosterList();
  // The lambda reads the field when called, so the factory sees each tick's multiplier without
  // being handed it again.
  if (GameManager* game = GameManager::instance)
    if (auto* factory = game->GetComponent<MilkFactoryManager>())
      factory->SetIncomeMultipleSource(this, [this] { return chipMultiple; });
  if (AdsManager::instance)
    AdsManager::instance->SetRewardCallback(RewardAdType::DoubleIncomeFiveMinute, this,
                                            [this] { LookAdsAddChipCallback(); });
  // Started last because the first tick writes times into the children that RefreshBoosterList has
  // just built.
  platform::Routines().Start(ChipCountDown(this), CountDownName, this);
}

void ChipManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("inventoryContent", inventoryContent);
  reader.ReadNode("boosterContent", boosterContent);
  reader.ReadNode("inventoryItemPrefab", inventoryItemPrefab);
  reader.ReadNode("boosterItemPrefab", boosterItemPrefab);
  reader.ReadNode("doubled", doubled);
  reader.ReadNode("timeBg", timeBg);
  reader.ReadNode("chipContent", chipContent);
  reader.Read("iconSprites", iconSprites);
  reader.ReadNode("boosterDialog", boosterDialog);
  reader.ReadNode("useBoostDialog", useBoostDialog);
  reader.ReadNode("videoBoosterDialog", videoBoosterDialog);
}

// Lists the same node pointers that Load reads; a new node property belongs in both. The icon
// sprites are names and need no remapping.
void ChipManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, inventoryContent, boosterContent, inventoryItemPrefab, boosterItemPrefab, doubled, timeBg,
                       chipContent, boosterDialog, useBoostDialog, videoBoosterDialog);
}

// Points at the live list, so edits through it change the game data directly; null means there is
// no GameManager.
std::vector<BagItemData>* ChipManager::Bag() const {
  return GameManager::instance ? &GameManager::instance->GameData().bagData : nullptr;
}

std::vector<DoubledData>* ChipManager::Boosters() const {
  return GameManager::instance ? &GameManager::instance->GameData().doubledData : nullptr;
}

void ChipManager::SaveGameData() const {
  if (GameManager::instance) GameManager::instance->SaveGameData();
}

// --- boosters ----------------------------------------------------------------------------------

ChipManager::Summary ChipManager::Summarize(const std::vector<DoubledData>& boosters) {
  // Saturating, so a save holding many boosters cannot wrap the product negative and make sales
  // take gold away. Each multiple is at least 1 (the save file's reader sees to it).
  int product = 1;
  Summary summary;
  for (const DoubledData& data : boosters) {
    product = Saturating::Mul(product, data.multiple);
    summary.expireDate = std::min(summary.expireDate, data.expireDate);
  }
  summary.multiple = product;
  return summary;
}

// Origin is part of the match, so an x2 chip and an x2 video booster stay separate entries and
// together give x4.
int ChipManager::CheckDoubledDataHaveMultiple(int multiple, bool isAds) const {
  const std::vector<DoubledData>* boosters = Boosters();
  if (!boosters) return -1;
  for (std::size_t i = 0; i < boosters->size(); ++i)
    if ((*boosters)[i].multiple == multiple && (*boosters)[i].isAds == isAds) return int(i);
  return -1;
}

void ChipManager::AddDataToDoubledData(int multiple, std::int64_t duration, bool isAds) {
  std::vector<DoubledData>* boosters = Boosters();
  if (!boosters) return;
  const int found = CheckDoubledDataHaveMultiple(multiple, isAds);
  if (found < 0) {
    boosters->push_back({multiple, Saturating::Add(BaseUtils::GetTimeStamp(true), duration), isAds});
    return;
  }
  // A second grant of the same booster counts from the old expiry, not from now.
  std::int64_t& expireDate = (*boosters)[std::size_t(found)].expireDate;
  expireDate = Saturating::Add(expireDate, duration);
}

void ChipManager::UseBoost(int position) {
  HideUseBoostDialog();
  std::vector<BagItemData>* bag = Bag();
  // The dialog closes even when the position no longer names a bag entry; nothing else happens
  // then.
  if (!bag || position < 0 || position >= int(bag->size())) return;
  BagItemData& item = (*bag)[std::size_t(position)];
  // Must come before the erase below, because item refers into the bag.
  AddDataToDoubledData(item.multiple, item.duration, false);
  if (item.num > 1) {
    --item.num;
  } else {
    // Erasing the last chip of an entry moves later entries down by one, so the bag view has to be
    // redrawn to match the new positions.
    bag->erase(bag->begin() + position);
  }
  SaveGameData();
  RefreshBoosterList();
  RefreshInventoryList();
}

void ChipManager::RefreshBoosterListTime() {
  std::vector<DoubledData>* boosters = Boosters();
  if (!boosters || boosters->empty()) {
    // An empty list gets the same values Summarize would return for it.
    RefreshSumMultiple(1, INT64_MAX);
    chipMultiple = 1;
    return;
  }
  const std::int64_t now = BaseUtils::GetTimeStamp(true);
  bool removed = false;
  // From the last to the first, so a removal leaves the indices still to visit in place.
  for (int i = int(boosters->size()) - 1; i >= 0; --i) {
    const DoubledData& data = (*boosters)[std::size_t(i)];
    // The comparison is strict: at 1000, an expiry of 999 is retired while 1000 stays for this
    // tick.
    if (data.expireDate < now) {
      boosters->erase(boosters->begin() + i);
      removed = true;
      continue;
    }
    // Child i still matches booster i here: only higher entries have been erased so far, and the
    // view is rebuilt after the loop.
    platform::Node* item = boosterContent ? boosterContent->GetChild(i) : nullptr;
    platform::Node* time = item ? item->FindChecked("Time") : nullptr;
    if (auto* text = time ? time->GetComponent<platform::Text>() : nullptr)
      text->SetText(BaseUtils::GetTimeLeft(data.expireDate));
  }
  // Summed up after the removals, so an expired booster no longer pays: x2 and x10 give 20, then 2
  // once the x10 is gone.
  const Summary summary = Summarize(*boosters);
  RefreshSumMultiple(summary.multiple, summary.expireDate);
  chipMultiple = summary.multiple;
  // Saving only after a removal spares a write on every tick; the redraw brings children and
  // indices back in line.
  if (removed) {
    SaveGameData();
    RefreshBoosterList();
  }
}

// --- video booster -------------------------------------------------------------------------------

void ChipManager::LookAdsAddChip() {
  if (!AdsManager::instance || !AdsManager::instance->IsLoaded()) return;
  // The payout arrives through the callback that Start registered for this reward type.
  AdsManager::instance->ShowRewardedAd(RewardAdType::DoubleIncomeFiveMinute);
}

void ChipManager::LookAdsAddChipCallback() {
  // Granted at the payout, so closing the game during the fly-in loses nothing; the fly-in only
  // shows it, crossing an uncovered screen to the booster button.
  GrantVideoBooster();
  if (videoBoosterDialog && videoBoosterDialog->ActiveSelf()) HideVideoBoosterDialog();
  if (UiManager::instance) UiManager::instance->PlayGetDoubleIncomeAnimation();
}

void ChipManager::GrantVideoBooster() {
  // A second video while the first still runs lengthens the same entry, so two give 600 seconds at
  // x2, not x4.
  AddDataToDoubledData(VideoBoosterMultiple, VideoBoosterSeconds, true);
  SaveGameData();
  RefreshBoosterList();
}
