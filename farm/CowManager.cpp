/*
 * Keeps the roster of cow species and the list of rows that shows it: it loads and completes the
 * stored roster, creates rows, and carries out unlocks, upgrades and resets. Actions that go
 * through ads run in two halves: the click stores a position, and the callback, which gets no
 * arguments, reads it back and changes the species. Each of these changes is saved through
 * SaveCowData before the row is redrawn, because saving also invalidates the frame's milking times
 * and wakes the sleeping cows. Gold changes take a separate path that only re-evaluates the
 * buttons against the kept prices.
 */
#include "farm/CowManager.h"

#include "ads/AdsManager.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/Key.h"
#include "core/NumberNotation.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueBounds.h"
#include "core/ValueUtils.h"
#include "farm/ObjectPool.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/AudioManager.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/GuideManager.h"
#include "ui/UiManager.h"

#include <algorithm>

namespace {

int StoredGameLevel() { return ValueBounds::StoredGameLevel(); }

const BigInt& Gold() {
  // A reference is returned, so the balance used without a GameManager has to outlive the call.
  static const BigInt none;
  return GameManager::instance ? GameManager::instance->GoldNum() : none;
}

// An affordable button animates at full opacity; otherwise its animator stops and it is dimmed to
// half. Whether it can be pressed is not touched here.
void SetAttention(platform::Node* node, bool on) {
  if (!node) return;
  if (auto* animator = node->GetComponent<platform::Animator>()) animator->SetEnabled(on);
  if (auto* group = node->GetComponent<platform::CanvasGroup>()) group->SetAlpha(on ? 1.0f : 0.5f);
}

void SetInteractable(platform::Node* node, bool on) {
  if (auto* button = node ? node->GetComponent<platform::Button>() : nullptr) button->SetInteractable(on);
}

}  // namespace

// One cow from the start and one more at each multiple of CreateCowLevelNum, up to CowNum. If the
// step were 25, level 24 would give 24 / 25 + 1 = 1 cow and level 25 would give 2.
int CowManager::CowsForLevel(int level) { return std::min(level / Config::CreateCowLevelNum + 1, Config::CowNum); }

void CowManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("levelContentItemPrefab", levelContentItemPrefab);
  reader.ReadNode("levelContentItemContent", levelContentItemContent);
  reader.ReadNodes("cowsPrefab", cowsPrefab);
  reader.ReadNode("createCowPos", createCowPos);
  reader.ReadNode("endCowPos", endCowPos);
  reader.ReadNode("cowMoneyTextPrefab", cowMoneyTextPrefab);
  reader.Read("starsSprites", starsSprites);
  reader.ReadNode("cowUpgradeDialog", cowUpgradeDialog);
  reader.ReadNode("unlockCowDialog", unlockCowDialog);
  reader.ReadNode("cowResetDialog", cowResetDialog);
  reader.ReadNode("unlockCowSuccessDialog", unlockCowSuccessDialog);
}

// Every node that Load reads has to be listed here as well; one left out would keep pointing at
// the node it was loaded with instead of its replacement.
void CowManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, levelContentItemPrefab, levelContentItemContent, createCowPos, endCowPos,
                       cowMoneyTextPrefab, cowUpgradeDialog, unlockCowDialog, cowResetDialog,
                       unlockCowSuccessDialog);
  for (platform::Node*& cow : cowsPrefab) platform::RemapNodes(remap, cow);
}

void CowManager::Start() {
  if (AdsManager* ads = AdsManager::instance) {
    ads->SetRewardCallback(RewardAdType::UnlockCow, this, [this] { LookAdsUnlockCowCallback(); });
    ads->SetRewardCallback(RewardAdType::CowReset, this, [this] { CowResetCallback(); });
    ads->SetRewardCallback(RewardAdType::UpgradeCow, this, [this] { UpgradeCowCallBack(); });
  }
  if (GameManager* game = GameManager::instance) {
    // The refresher is registered without an owner, so it holds a handle: once this manager is
    // gone the handle is empty and the call does nothing.
    platform::Handle<CowManager> self(this);
    game->AddNeedGoldBtnsRefresher([self] {
      if (CowManager* manager = self.Get()) manager->RefreshCowBtnForGoldChange();
    });
    // Which species the player may unlock next depends on the level.
    game->levelReached.Subscribe(this, [this](int) {
      RefreshMeetTheUnlockConditionsPosition();
      SetRowSpeciesListData(false);
    });
  }
  // The rows show numbers as text, so a change of notation has to rewrite them.
  NumberNotations::Changed().Subscribe(this, [this] { SetRowSpeciesListData(false); });
  // The roster comes before the rows, because the number of rows to create is worked out from its
  // unlocked species.
  InitCowData();
  meetTheUnlockConditionsPosition =
      ValueBounds::StoredInt(Key::MeetTheUnlockConditionsPosition, 0, 0, ValueBounds::MaxCount);
  CreateCowSpeciesListData();
}

// Shared by all managers. While it is false, Cow::PlanSleep returns early and working cows step
// every frame.
bool CowManager::cowsSleep = true;

void CowManager::Update() {
  const std::int64_t buffTime = GameManager::instance ? GameManager::instance->GameData().buffTime : 0;
  // A cow plans its sleep from one frame time and one milking time, so the sleepers are given the
  // current frame time and a way to ask for the current milking time of a species.
  sleepers_.BeginFrame(
      platform::Time().FrameCount(), platform::Time().DeltaTime(), [this, buffTime](int species) {
        // No range check is made here: a cow plans a sleep only after CheckAddMoney has found its
        // species in the roster.
        return figures_.MilkingTime(species, cowDatas.cowDatas[std::size_t(species)], buffTime);
      });
}

// --- roster ------------------------------------------------------------------------------------

void CowManager::InitCowData() {
  // The roster is about to be replaced. Milking times answered earlier in this frame stop holding,
  // and sleeping cows are woken because their wake frames were planned from the old figures.
  figures_.RosterChanged();
  sleepers_.WakeAll();
  const ::CowDatas design = GameManager::instance ? GameManager::instance->TaskData().cowDatas : ::CowDatas{};
  // Without a stored roster the design data is used as it is and is not written until something
  // calls SaveCowData.
  if (!platform::Prefs().HasKey(Key::CowData)) {
    cowDatas = design;
    return;
  }
  const std::string stored = PlayerPrefsUtils::GetString(Key::CowData);
  std::optional<::CowDatas> read = JsonUtils::FromJson<::CowDatas>(stored, Key::CowData);
  // A roster that parses but holds no species is treated like an unreadable one.
  if (read && !read->cowDatas.empty()) {
    cowDatas = std::move(*read);
    CompleteRoster(design);
    return;
  }
  // Nothing earned can be recovered from an unreadable roster, but it is kept for inspection
  // and replaced by the first save.
  platform::LogError("CowManager: the stored \"{}\" cannot be read; it is kept under \"{}\" and the farm starts "
                     "from the design-data roster",
                     Key::CowData, CorruptRosterKey);
  PlayerPrefsUtils::SetString(CorruptRosterKey, stored);
  cowDatas = design;
}

// A species' place in the list is its identity: the missing tail can only be the design data's,
// and without it the farm would end at the stored length for good, since every save keeps it.
void CowManager::CompleteRoster(const ::CowDatas& design) {
  std::vector<CowData>& species = cowDatas.cowDatas;
  // Only a shorter list is completed. With 3 stored species and 5 in the design data, entries 3
  // and 4 are appended and the stored 0 to 2 keep their progress; an equal or longer list is left
  // alone.
  if (species.size() >= design.cowDatas.size()) return;
  platform::LogWarning(
      "CowManager: the stored \"{}\" holds {} species of the {} of the design data; the others "
      "are added as the design data has them",
      Key::CowData, species.size(), design.cowDatas.size());
  species.insert(species.end(), design.cowDatas.begin() + std::ptrdiff_t(species.size()),
                 design.cowDatas.end());
  SaveCowData();
}

// Call this after any change to a species. If a cow has already asked for its milking time in this
// frame, a new level would go unnoticed until the next frame without RosterChanged, and a sleeping
// cow would keep to a wake frame worked out from the old time.
void CowManager::SaveCowData() {
  figures_.RosterChanged();
  sleepers_.WakeAll();
  PlayerPrefsUtils::SetString(Key::CowData, JsonUtils::ToJson(cowDatas));
}

int CowManager::GetUnlockCowNum(const std::vector<CowData>& list) {
  return int(std::count_if(list.begin(), list.end(), [](const CowData& data) { return data.unlock; }));
}

void CowManager::CreateCowSpeciesListData() {
  const int species = int(cowDatas.cowDatas.size());
  // Five rows are shown beyond the unlocked count, limited by the roster, and rows that already
  // exist are subtracted. With 3 of 20 species unlocked and no rows, min(8, 20) - 0 creates 8;
  // with 18 unlocked the limit of 20 applies.
  const int createNum = std::min(GetUnlockCowNum(cowDatas.cowDatas) + 5, species) - RowCount();
  StartFirstCreateCowSpecies(createNum);
}

void CowManager::RefreshMeetTheUnlockConditionsPosition() {
  const int level = GameManager::instance ? GameManager::instance->GameLevel() : StoredGameLevel();
  // Taking the larger value keeps a position reached through an ad unlock from falling back when
  // the level alone would give a smaller one.
  meetTheUnlockConditionsPosition = std::max(meetTheUnlockConditionsPosition, level / Config::CreateCowLevelNum);
  PlayerPrefsUtils::SetInt(Key::MeetTheUnlockConditionsPosition, meetTheUnlockConditionsPosition);
}

// This checks against the roster, not the rows. A valid position can still have no row, which is
// why callers test Row separately.
bool CowManager::ValidPosition(int position) const {
  if (position >= 0 && position < int(cowDatas.cowDatas.size())) return true;
  platform::LogError("CowManager: no species at position {}", position);
  return false;
}

void CowManager::AddNextRow() {
  // Row k shows species k, so the current row count is also the position of the next species to
  // add. Once every species has a row, nothing happens.
  if (RowCount() >= int(cowDatas.cowDatas.size())) return;
  CreateRow(RowCount());
  // The new row's buttons start in the template's state, not the balance's.
  RefreshCowBtnForGoldChange();
}

// --- unlock ------------------------------------------------------------------------------------

void CowManager::ClickUnlockCowListener(int position) {
  if (!ValidPosition(position)) return;
  BaseUtils::Shake(true);
  // The price is spent by adding a negative amount.
  if (GameManager::instance)
    GameManager::instance->AddGoldValue(-ValueUtils::GetUnlockCowMoney(cowDatas.cowDatas[position].stage));
  HideUnlockCowDialog();
  ShowUnlockCowSuccessDialog(position);
  UnlockCow(position);
  AddNextRow();
}

// Both the gold and the ad unlock end here. The unlock is saved before the row is looked up, so it
// holds even if the row does not exist.
void CowManager::UnlockCow(int position) {
  if (!ValidPosition(position)) return;
  CowData& data = cowDatas.cowDatas[position];
  data.unlock = true;
  SaveCowData();
  // The stored stage only rises: unlocking a species of a lower stage than one unlocked before
  // leaves it as it is.
  if (PlayerPrefsUtils::GetInt(Key::CowUnlockStage, 1) < data.stage)
    PlayerPrefsUtils::SetInt(Key::CowUnlockStage, data.stage);
  platform::Node* row = Row(position);
  if (row) {
    RefreshRowSpeciesListDataDetails(row, position, true);
    CreateCow(row, position);
  }
  ValueUtils::AddTaskCount(TaskType::UnlockStage, data.stage, "0");
  // The loop goes by index because a listener may register another one while it runs, and growing
  // the vector would invalidate iterators.
  for (std::size_t i = 0; i < unlockListeners_.size(); ++i)
    if (unlockListeners_[i].first.Get()) {
      // The function is copied for the same reason: if the vector moved its entries, the listener
      // would be destroyed in the middle of its own call.
      auto listener = unlockListeners_[i].second;
      listener(position);
    }
}

// The owner is held by a handle, and UnlockCow skips the entry once that owner is gone.
void CowManager::AddUnlockListener(const platform::Trackable* owner, std::function<void(int)> listener) {
  unlockListeners_.emplace_back(platform::Handle<const platform::Trackable>(owner), std::move(listener));
}

void CowManager::LookAdsUnlockCowClickListener(int position) {
  AdsManager* ads = AdsManager::instance;
  if (!ads || !ads->IsLoaded()) return;
  BaseUtils::Shake(true);
  // Stored before the ad is requested, since the reward callback has only this field to tell which
  // species was meant.
  unlockCowPosition = position;
  ads->ShowRewardedAd(RewardAdType::UnlockCow);
}

void CowManager::LookAdsUnlockCowCallback() {
  const int position = unlockCowPosition;
  if (!ValidPosition(position)) return;
  CowData& data = cowDatas.cowDatas[position];
  data.lookAds += 1;
  SaveCowData();
  // Watched ads add up across calls and are saved each time. If needLookAds is 3, the first two
  // only redraw the row with its new count and the third goes on to unlock.
  if (data.lookAds < data.needLookAds) {
    if (platform::Node* row = Row(position)) RefreshRowSpeciesListDataDetails(row, position, false);
    return;
  }
  // The position moves before the unlock, so the rows redrawn or created below already see the new
  // value.
  meetTheUnlockConditionsPosition = position;
  PlayerPrefsUtils::SetInt(Key::MeetTheUnlockConditionsPosition, position);
  UnlockCow(position);
  ShowUnlockCowSuccessDialog(position);
  AddNextRow();
  // The following row may have been drawn before the position moved. At the end of the list there
  // is no such row.
  if (platform::Node* next = Row(position + 1)) RefreshRowSpeciesListDataDetails(next, position + 1, false);
}

// --- upgrade -----------------------------------------------------------------------------------

void CowManager::CowUpgradeClickListener(int position) {
  if (!ValidPosition(position)) return;
  const CowData& data = cowDatas.cowDatas[position];
  if (data.level >= data.maxLevel) return;
  // The flag is set only while UpgradeCow runs. If the upgrade completes inside that call, the
  // callback leaves the redrawing to the lines below; if it completes later, the flag is false and
  // the callback redraws by itself.
  upgradeFromClick = true;
  UpgradeCow(position);
  upgradeFromClick = false;
  if (platform::Node* row = Row(position)) RefreshRowSpeciesListDataDetails(row, position, false);
  InitRowSpeciesUpgradeData(cowUpgradeDialog, position, false);
}

void CowManager::UpgradeCow(int position) {
  // UpgradeCowCallBack takes its position from this field, whether it runs through the ads or is
  // called directly.
  upgradeCowPosition = position;
  if (AdsManager::instance)
    AdsManager::instance->RequestUpgrade(RewardAdType::UpgradeCow);
  else
    UpgradeCowCallBack();
}

void CowManager::UpgradeCowCallBack() {
  const int position = upgradeCowPosition;
  if (!ValidPosition(position)) return;
  CowData& data = cowDatas.cowDatas[position];
  // Paid here, when the level rises, not at the click: an upgrade held back by an interstitial
  // then costs nothing if the game ends before the interstitial closes.
  GameManager* game = GameManager::instance;
  const BigInt price = ValueUtils::GetCowUpgradeMoneyForStageAndLevel(data.stage, data.level);
  // Level and gold are tested again because time may have passed since the click. If the species
  // has reached its maximum or the gold has been spent meanwhile, the upgrade is dropped without
  // charge.
  if (data.level >= data.maxLevel || (game && game->GoldNum() < price)) return;
  if (game) game->AddGoldValue(-price);
  BaseUtils::Shake(true);
  if (game)
    if (auto* audio = game->GetNode()->GetComponent<AudioManager>()) audio->PlayUpgradeAudio();
  ValueUtils::AddTaskCount(TaskType::Upgrade, 1, "0");
  ValueUtils::AddTaskCount(TaskType::UpgradeCow, 1, "0");
  // The old level is kept to find out further down whether this step adds a cow.
  const int old = data.level;
  data.level = old + 1;
  // The maximum level's reward is credited with the level, in the same commit; the level bar's
  // reward dialog only shows it.
  if (game && data.level == data.maxLevel) game->AddMoneyValue(MaxLevelRewardMoney);
  SaveCowData();
  platform::Node* row = Row(position);
  // An upgrade completed by a closing interstitial: the click refreshed the row and the dialog
  // before the level rose, so they are brought up to date here (the dialog only while it still
  // shows this species, which also lets its level bar show the maximum-level reward).
  if (!upgradeFromClick) {
    if (row) RefreshRowSpeciesListDataDetails(row, position, false);
    if (cowUpgradeDialog && cowUpgradeDialog->ActiveSelf() && chooseCowPosition == position)
      InitRowSpeciesUpgradeData(cowUpgradeDialog, position, false);
  }
  // The rest runs only when the level crosses a step that brings another cow. With a step of 25,
  // going from 24 to 25 raises the count from 1 to 2, while 25 to 26 changes nothing; at CowNum
  // cows it no longer happens.
  if (!row || CowsForLevel(old + 1) <= CowsForLevel(old)) return;
  CreateNewRow(position);
  if (platform::Node* tubes = row->Find("TubeContent"))
    if (platform::Node* tube = tubes->GetChild(std::min((old + 1) / Config::CreateCowLevelNum, Config::CowNum - 1)))
      tube->SetActive(true);
  if (platform::Node* column = row->Find("Left/PipelineA/MilkProgress"))
    SetRowMilkColumn(row, column->LocalScale().y + 0.1f, MilkPoolTime);
  if (platform::Node* water = row->Find("Left/WaterDroplets/Water")) {
    water->SetActive(true);
    if (auto* drops = water->GetComponent<platform::ParticleSystem>())
      drops->SetRateOverTime(drops->RateOverTime() + DropsPerCow);
  }
}

void CowManager::MaxLevelReward() {
  HideCowUpgradeDialog();
  if (UiManager* ui = UiManager::instance) {
    ui->ShowGetRewardDialog(BigInt(MaxLevelRewardMoney), true, SignInRewardType::Money, false);
  }
}

// --- reset -------------------------------------------------------------------------------------

void CowManager::CowResetClickListener(int position) {
  AdsManager* ads = AdsManager::instance;
  if (!ads || !ads->IsLoaded()) return;
  BaseUtils::Shake(true);
  resetCowPosition = position;
  ads->ShowRewardedAd(RewardAdType::CowReset);
}

void CowManager::CowResetCallback() {
  CowReset(resetCowPosition);
  HideCowResetDialog();
}

// Trades the species' levels for a star: the level returns to 1 and the star count, which is an
// input of the yield, goes up by one. The data is saved before the row is looked up, so a missing
// row skips only the visual part.
void CowManager::CowReset(int position) {
  if (!ValidPosition(position)) return;
  CowData& data = cowDatas.cowDatas[position];
  data.level = 1;
  data.stars += 1;
  SaveCowData();
  platform::Node* row = Row(position);
  if (row) {
    // Column and drops go back to what a single cow produces, matching the one slot and one tube
    // that the two clear calls leave in use.
    SetRowMilkColumn(row, 0.1f, MilkPoolTime);
    SetRowDrops(row, true, DropsPerCow);
    ResetClearCow(position);
    ResetClearTube(position);
    RefreshRowSpeciesListDataDetails(row, position, false);
  }
  ValueUtils::AddTaskCount(TaskType::ResetStage, data.stage, "0");
}

void CowManager::ResetClearCow(int position) {
  platform::Node* row = Row(position);
  platform::Node* slots = row ? row->Find("CowContent/Content") : nullptr;
  platform::Node* leaving = row ? row->Find("LevelContent") : nullptr;
  if (!slots || !leaving) return;
  // Starting at 1 leaves the cow in the first slot working.
  for (int i = 1; i < slots->ChildCount(); ++i) {
    platform::Node* slot = slots->GetChild(i);
    if (slot->ChildCount() == 0) continue;
    platform::Node* cow = slot->GetChild(0);
    ObjectPool::Instance().Unspawn(cow);
    // The cow is moved out of the slot after it goes back to the pool; left there, it would still
    // be counted as the slot's child.
    cow->SetParent(leaving, true);
  }
}

void CowManager::ResetClearTube(int position) {
  platform::Node* row = Row(position);
  platform::Node* tubes = row ? row->Find("TubeContent") : nullptr;
  if (!tubes) return;
  // Tube 0 is switched on and all others off, whatever their state was.
  for (int i = 0; i < tubes->ChildCount(); ++i) tubes->GetChild(i)->SetActive(i == 0);
}

// --- gold-priced buttons -----------------------------------------------------------------------

void CowManager::RefreshCowBtnForGoldChange() {
  RefreshCowUpgradeBtn();
  RefreshCowUnlockBtn();
}

// Runs on every gold change (every sale): the prices come from the kept cow figures.
void CowManager::RefreshCowUpgradeBtn() {
  const BigInt& gold = Gold();
  // The dialog's button is kept up to date even while the dialog is hidden. It can be pressed only
  // below the maximum level and with enough gold.
  if (cowUpgradeDialog && ValidPosition(chooseCowPosition)) {
    const CowData& chosen = cowDatas.cowDatas[chooseCowPosition];
    SetInteractable(
        cowUpgradeDialog->Find("Content/Upgrade"),
        chosen.level < chosen.maxLevel && gold >= figures_.UpgradePrice(chooseCowPosition, chosen));
  }
  bool anyAffordable = false;
  const int rows = std::min(RowCount(), int(cowDatas.cowDatas.size()));
  for (int k = 0; k < rows; ++k) {
    const CowData& data = cowDatas.cowDatas[k];
    if (!data.unlock) continue;
    const bool affordable = gold >= figures_.UpgradePrice(k, data);
    const RowControls& controls = ControlsOf(k);
    // A row without upgrade content is skipped before it can count towards the guide below.
    if (!controls.upgradeContent) continue;
    SetAttention(controls.upgrade, affordable);
    if (controls.arrow) controls.arrow->SetActive(affordable);
    anyAffordable = anyAffordable || affordable;
  }
  // The guide is asked for once after the loop, however many rows are affordable.
  if (anyAffordable && GuideManager::instance) GuideManager::instance->InitCowUpgradeGuide();
}

// Keeps the result of the name lookups for each row, since the refreshes go through all rows on
// each gold change. Use the returned reference before the next call: growing the list for a higher
// position can move the entries.
const CowManager::RowControls& CowManager::ControlsOf(int position) {
  if (position >= int(rowControls_.size())) rowControls_.resize(position + 1);
  RowControls& controls = rowControls_[position];
  platform::Node* row = Row(position);
  // The entry holds only for the row it was filled from, so a destroyed or replaced row is
  // searched again. The extra test for null matters because an empty handle would otherwise match
  // a missing row.
  if (controls.row.Get() == row && row) return controls;
  controls = {};
  controls.row = platform::Handle<platform::Node>(row);
  if (!row) return controls;
  controls.upgradeContent = row->Find("TitleBg/UpgradeContent");
  controls.upgrade = controls.upgradeContent ? controls.upgradeContent->Find("Upgrade") : nullptr;
  controls.arrow = controls.upgradeContent ? controls.upgradeContent->Find("Arrow") : nullptr;
  controls.unlockBg = row->Find("TitleBg/Unlock/Bg");
  return controls;
}

void CowManager::RefreshCowUnlockBtn() {
  const BigInt& gold = Gold();
  if (unlockCowDialog && ValidPosition(chooseCowPosition))
    SetInteractable(unlockCowDialog->Find("Content/Unlock"),
                    gold >= figures_.UnlockPrice(chooseCowPosition, cowDatas.cowDatas[chooseCowPosition]));
  const int level = StoredGameLevel();
  const int rows = std::min(RowCount(), int(cowDatas.cowDatas.size()));
  for (int k = 0; k < rows; ++k) {
    const CowData& data = cowDatas.cowDatas[k];
    // Species k can be bought from level CreateCowLevelNum * k: with a step of 25, species 2 opens
    // at level 50. Rows below that level and rows already unlocked keep their current look.
    if (data.unlock || level < Config::CreateCowLevelNum * k) continue;
    SetAttention(ControlsOf(k).unlockBg, gold >= figures_.UnlockPrice(k, data));
  }
}
