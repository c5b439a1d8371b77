/*
 * Runs the hunt from one record, treasureHuntData, and draws the panel from it. Starting,
 * extending by video, opening a chest and the passing of each second change the record, store it
 * and redraw through RefreshUi, SetTreasureHuntProgress and RefreshBox. Between whole seconds the
 * time lives only in treasureHuntTime, which RefreshUi reloads from the record, so a change to the
 * hunting time must reach the record before RefreshUi runs. The stage indexes both the chest times
 * and the children of the reward list.
 */
#include "treasure/TreasureHuntManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/JsonUtils.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/Saturating.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "treasure/ChestLevel.h"
#include "treasure/OpenChestManager.h"
#include "treasure/PanelLookup.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/UiManager.h"
#include "ui/UiUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

using treasure::ComponentAt;
using treasure::SetActiveAt;

// --- lifecycle -----------------------------------------------------------------------------------

void TreasureHuntManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("treasureHuntPanel", treasureHuntPanel);
  // Without the property the default times stay. The values are read as floats and lose their
  // fraction on conversion, so 90.9 becomes 90.
  if (reader.Has("times")) {
    std::vector<float> seconds;
    reader.Read("times", seconds);
    times.assign(seconds.begin(), seconds.end());
  }
  reader.Read("boxIconSprites", boxIconSprites);
}

// Only the panel needs remapping: the other node and component pointers are looked up beneath it
// in Start.
void TreasureHuntManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, treasureHuntPanel);
}

void TreasureHuntManager::Start() {
  // LastStage would be -1 for an empty list, which is no valid upper bound for the clamp in
  // InitTreasureHuntData.
  if (times.empty()) {
    platform::LogError("TreasureHuntManager: the scene names no chest times; the hunt is off");
    return;
  }
  FindPanelObjects();
  if (UiManager::instance && treasureHuntPanel)
    UiManager::instance->InitBottomPanelAnimation(*treasureHuntPanel, treasureHuntPanelSequence, true);
  // The cow's tween has to exist before the record is read, because the RefreshUi call in there
  // plays or pauses it.
  InitCowMoveAnimation();
  InitTreasureHuntData();
  SetBoxIconAndName(false);
  if (AdsManager* ads = AdsManager::instance) {
    ads->SetRewardCallback(RewardAdType::StartTreasureHunt, this, [this] { StartTreasureHuntCallback(); });
    ads->SetRewardCallback(RewardAdType::AddTreasureHuntTime, this, [this] { LookAdsAddTreasureHuntTimeCallback(); });
  }
}

// Each lookup may yield null, and the drawing methods test for it, so a missing part costs only
// its own display.
void TreasureHuntManager::FindPanelObjects() {
  platform::Node* content = treasureHuntPanel ? treasureHuntPanel->FindChecked("Content") : nullptr;
  if (!content) return;
  cowAnimator = ComponentAt<platform::Animator>(content, "Cow/Model");
  bgRawImage = ComponentAt<platform::RawImage>(content, "Bg");
  timeText = ComponentAt<platform::Text>(content, "Time");
  dialogContent = content->FindChecked("Content");
  startContent = dialogContent ? dialogContent->FindChecked("Start") : nullptr;
  rewardContent = dialogContent ? dialogContent->FindChecked("Reward") : nullptr;
  thProgress = ComponentAt<platform::Image>(rewardContent, "ProgressBg/Progress");
  rewardList = rewardContent ? rewardContent->FindChecked("RewardList") : nullptr;
}

void TreasureHuntManager::FixedUpdate() {
  // RefreshUi updates shownCurrent_, so a day change triggers one redraw and not one per step. It
  // comes before MapMove so that an unfinished hunt of yesterday stops before more time is
  // counted.
  if (IsCurrentHunt() != shownCurrent_) {
    RefreshUi();
    SetTreasureHuntProgress();
    RefreshBox();
  }
  MapMove();
}

// --- panel ---------------------------------------------------------------------------------------

void TreasureHuntManager::ShowTreasurePanel() {
  if (UiManager::instance && treasureHuntPanel)
    UiManager::instance->ShowBottomPanel(*treasureHuntPanel, treasureHuntPanelSequence, true);
}

void TreasureHuntManager::HideTreasurePanel() {
  if (UiManager::instance) UiManager::instance->HideBottomPanel(treasureHuntPanelSequence, true);
}

// --- start of the component ----------------------------------------------------------------------

void TreasureHuntManager::InitCowMoveAnimation() {
  if (bgRawImage) uvX = bgRawImage->UvRect().x;
  // 1 / moveUvX is the number of steps in which the map scrolls by one full width. At 0.0015 that
  // is about 667 steps, which gives 667 * 0.02 * 0.25, or about 3.3 seconds for one way of the
  // bob.
  cowMoveAnimationTime = 1.0f / moveUvX * 0.02f * 0.25f;
  // The tween moves the parent of the animated model, so the bob and the walk animation act on
  // different nodes.
  platform::Node* cow = cowAnimator ? cowAnimator->GetNode()->Parent() : nullptr;
  if (!cow) return;
  cowTweener = platform::DoAnchorPosY(*cow, CowBobY, cowMoveAnimationTime);
  cowTweener->SetEase(platform::Ease::Linear).SetLoops(-1, platform::LoopType::Yoyo).SetAutoKill(false);
  // Stays paused until RefreshUi finds a hunt that is travelling.
  cowTweener->Pause();
}

// A record that cannot be read is kept aside and replaced by a new one, so today's hunt can
// start; a stage outside the scene's chests would index past them and is brought into range.
void TreasureHuntManager::InitTreasureHuntData() {
  treasureHuntData = {};
  if (platform::Prefs().HasKey(Key::TreasureHunt)) {
    const std::string stored = PlayerPrefsUtils::GetString(Key::TreasureHunt);
    if (auto read = JsonUtils::FromJson<TreasureHuntData>(stored, Key::TreasureHunt)) {
      treasureHuntData = *read;
    } else {
      platform::LogError("TreasureHuntManager: the stored \"{}\" cannot be read; it is kept under \"{}\" and a new "
                         "hunt can start",
                         Key::TreasureHunt, CorruptRecordKey);
      PlayerPrefsUtils::SetString(CorruptRecordKey, stored);
    }
  }
  // With five chests, a stored stage of 7 becomes 4 and -1 becomes 0. The correction is made in
  // memory and reaches the store with the next save.
  const int stage = std::clamp(treasureHuntData.stage, 0, LastStage());
  if (stage != treasureHuntData.stage) {
    platform::LogWarning("TreasureHuntManager: the stored hunt is at chest {}, outside 0..{}; using {}",
                         treasureHuntData.stage, LastStage(), stage);
    treasureHuntData.stage = stage;
  }
  if (treasureHuntData.treasureHuntingTime < 0) {
    platform::LogWarning("TreasureHuntManager: the stored hunt time {} is negative; using 0",
                         treasureHuntData.treasureHuntingTime);
    treasureHuntData.treasureHuntingTime = 0;
  }
  // RefreshUi also loads treasureHuntTime from the record, which MapMove then counts on from.
  RefreshUi();
  SetTreasureHuntProgress();
  RefreshBox();
}

// Child i of the reward list stands for chest i: the index picks its title term, its icon and the
// position its button reports. With onlyTitles set, icons, buttons and the video message are left
// as they are.
void TreasureHuntManager::SetBoxIconAndName(bool onlyTitles) {
  const int chests = rewardList ? rewardList->ChildCount() : 0;
  for (int i = 0; i < chests; ++i) {
    platform::Node* box = rewardList->GetChild(i);
    if (auto* title = ComponentAt<platform::Text>(box, "Title")) title->SetTerm("ChestQuality_" + std::to_string(i));
    if (onlyTitles) continue;
    if (auto* icon = ComponentAt<platform::Image>(box, "Icon"); icon && i < int(boxIconSprites.size()))
      icon->SetSprite(boxIconSprites[i]);
    if (auto* button = box->GetComponent<platform::Button>())
      BaseUtils::ResetBtnClickListener(*button, [this, i] { BoxClickListener(i); });
  }
  if (onlyTitles) return;
  // The bonus is configured in seconds and shown in whole minutes, so 600 would read as 10.
  if (auto* message = ComponentAt<platform::Text>(rewardContent, "Btns/LookAds/Message"))
    message->SetParameter("num", std::to_string(Config::LookAdsAddTreasureHuntTime / 60));
}

// --- controls and callbacks ----------------------------------------------------------------------

void TreasureHuntManager::StartTreasureHunt() {
  AdsManager* ads = AdsManager::instance;
  // Checked before the haptic pulse, so a press with no video loaded gives no feedback at all. The
  // record changes only in StartTreasureHuntCallback.
  if (!ads || !ads->IsLoaded()) return;
  BaseUtils::Shake(true);
  ads->ShowRewardedAd(RewardAdType::StartTreasureHunt);
}

void TreasureHuntManager::LookAdsAddTreasureHuntTime() {
  BaseUtils::Shake(true);
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd(RewardAdType::AddTreasureHuntTime);
}

void TreasureHuntManager::StartTreasureHuntCallback() {
  // Read with the same GetTimeStamp(true) call that IsToday compares against, so the new hunt
  // counts as today's when RefreshUi asks.
  treasureHuntData.startTreasureHuntTime = BaseUtils::GetTimeStamp(true);
  treasureHuntData.treasureHuntingTime = 0;
  treasureHuntData.stage = 0;
  treasureHuntData.isReceivedBox = false;
  SaveTreasureHuntData();
  RefreshUi();
  // Not in the order of the other callbacks: a hunt restarted over a finished one must lose
  // its masks and its full bar at once, not at the next threshold.
  SetTreasureHuntProgress();
  RefreshBox();
}

// Caps the bonus at the current chest. With a target of 900, 700 seconds hunted and a bonus of
// 300, the sum of 1000 is cut to 900 and the chest becomes ready; the surplus is not carried over.
void TreasureHuntManager::LookAdsAddTreasureHuntTimeCallback() {
  const std::int64_t target = CurrentTarget();
  const std::int64_t extended =
      Saturating::Add(treasureHuntData.treasureHuntingTime, Config::LookAdsAddTreasureHuntTime);
  const bool reaches = extended >= target;
  treasureHuntData.treasureHuntingTime = reaches ? target : extended;
  SaveTreasureHuntData();
  // Reloads treasureHuntTime as well; otherwise the next whole second in MapMove would write the
  // old count over the bonus.
  RefreshUi();
  SetTreasureHuntProgress();
  // Masks and shaking depend on the stage and on whether its time is reached, so short of the
  // target the chests look the same.
  if (reaches) RefreshBox();
}

void TreasureHuntManager::CostMoneyOpenBox() {
  GameManager* game = GameManager::instance;
  if (!game) return;
  const std::int64_t price = GetGoNextChestNeedMoney();
  if (game->GetMoneyValue() < price) {
    if (UiManager::instance) UiManager::instance->ShowGetMoneyDialog();
    return;
  }
  BaseUtils::Shake(true);
  game->AddMoneyValue(-int(price));
  // Times are cumulative, so the bought stretch must be filled in. Buying chest 1 of the default
  // list sets 900, and the way to chest 2 then runs from 900 to 1800.
  treasureHuntData.treasureHuntingTime = CurrentTarget();
  SetTreasureHuntProgress();
  ReceiveBox(treasureHuntData.stage);
}

void TreasureHuntManager::BoxClickListener(int position) {
  // The range check comes first because the next line indexes times with the position; the reward
  // list may have more children than there are times.
  if (position != treasureHuntData.stage || position >= int(times.size())) return;
  if (treasureHuntData.treasureHuntingTime < times[position] || treasureHuntData.isReceivedBox) return;
  ReceiveBox(position);
}

// The chest's rewards are credited and the record moves on within this one call, so both reach
// the store in the same commit: a run killed during the reveal neither pays twice nor loses them.
void TreasureHuntManager::ReceiveBox(int level) {
  BaseUtils::Shake(true);
  if (auto* chest = GetNode()->GetComponent<OpenChestManager>()) chest->ShowOpenChestPanel(ChestLevel(level));
  // The stage never passes the last index: with five chests it goes from 3 to 4, and opening chest
  // 4 sets isReceivedBox instead. The chest panel above is given the level from before this step.
  if (treasureHuntData.stage < LastStage())
    treasureHuntData.stage += 1;
  else
    treasureHuntData.isReceivedBox = true;
  SaveTreasureHuntData();
  RefreshUi();
  SetTreasureHuntProgress();  // a chest of an earlier day gives way to today's start, time 0
  RefreshBox();
}

void TreasureHuntManager::SaveTreasureHuntData() {
  PlayerPrefsUtils::SetString(Key::TreasureHunt, JsonUtils::ToJson(treasureHuntData));
}

// --- rules ---------------------------------------------------------------------------------------

std::int64_t TreasureHuntManager::GoNextChestNeedMoney(std::int64_t secondsLeft) {
  // Rounds up in two steps, since both leftover seconds and leftover minutes start a new unit. If
  // one coin covered 5 minutes, 450 seconds would be 7 minutes and 30 seconds: 7 / 5 gives 1, and
  // the remainder makes it 2. Exactly 300 seconds costs 1, and 0 costs nothing.
  const std::int64_t minutes = secondsLeft / 60;
  std::int64_t price = minutes / Config::OneMoneyInAFewMinutes;
  if (secondsLeft % 60 != 0 || minutes % Config::OneMoneyInAFewMinutes != 0) price += 1;
  return price;
}

std::int64_t TreasureHuntManager::GetGoNextChestNeedMoney() const {
  return GoNextChestNeedMoney(CurrentTarget() - treasureHuntData.treasureHuntingTime);
}

float TreasureHuntManager::ProgressFill(const std::vector<std::int64_t>& times, int stage, std::int64_t huntingTime) {
  if (times.empty()) return 0;
  const int last = int(times.size()) - 1;
  stage = std::clamp(stage, 0, last);
  // Stage 1 of the default times at 600 seconds starts at 0.1 with width 0.2 and is halfway from
  // 300 to 900, giving 0.2. The last of five chests starts at 0.7 and ends at 1.
  float start = 0, width = 0.1f;
  if (stage > 0) {
    start = float(stage - 1) * 0.2f + 0.1f;
    width = stage == last ? 0.3f : 0.2f;
  }
  const std::int64_t previous = stage > 0 ? times[stage - 1] : 0;
  const std::int64_t span = times[stage] - previous;
  // Two equal or falling times would divide by zero or turn the bar backwards; such a segment is
  // drawn full.
  if (span <= 0) return start + width;
  return start + width * float(huntingTime - previous) / float(span);
}

bool TreasureHuntManager::IsToday() const {
  return BaseUtils::IsOneDay(BaseUtils::GetDateTime(treasureHuntData.startTreasureHuntTime),
                             BaseUtils::GetDateTime(BaseUtils::GetTimeStamp(true)));
}

bool TreasureHuntManager::IsCurrentHunt() const {
  const TreasureHuntData& data = treasureHuntData;
  // The start time must be set, so an empty record is not taken for a waiting chest. Once the last
  // chest is taken, only the calendar day keeps the hunt on show.
  const bool chestWaiting =
      data.startTreasureHuntTime != 0 && !data.isReceivedBox && data.treasureHuntingTime >= CurrentTarget();
  return chestWaiting || IsToday();
}

std::int64_t TreasureHuntManager::CurrentTarget() const {
  return times.empty() ? 0 : times[std::clamp(treasureHuntData.stage, 0, LastStage())];
}

// --- views ---------------------------------------------------------------------------------------

void TreasureHuntManager::RefreshUi() {
  // Drops any fraction of a second counted since the last whole one.
  treasureHuntTime = double(treasureHuntData.treasureHuntingTime);
  const bool today = IsCurrentHunt();
  shownCurrent_ = today;
  // Stays true after the last chest is taken, so the buttons remain hidden and the cow stands
  // still in the finished view.
  const bool reached = treasureHuntTime >= double(CurrentTarget());
  if (startContent) startContent->SetActive(!today);
  if (rewardContent) rewardContent->SetActive(today);
  SetActiveAt(rewardContent, "Btns", !reached);
  SetActiveAt(rewardContent, "OpenMessage", reached && !treasureHuntData.isReceivedBox);
  SetActiveAt(rewardContent, "Finished", treasureHuntData.isReceivedBox);
  isMove = today && !reached;
  if (cowTweener) isMove ? cowTweener->Play() : cowTweener->Pause();
  ChangeCowAnimator(isMove);
}

void TreasureHuntManager::SetTreasureHuntProgress() {
  const std::int64_t hunted = treasureHuntData.treasureHuntingTime;
  // A new day's start view shows no time of an earlier hunt.
  if (timeText) timeText->SetText(BaseUtils::GetTime(IsCurrentHunt() ? hunted : 0, 0, true));
  if (thProgress)
    platform::DoFillAmount(*thProgress, ProgressFill(times, treasureHuntData.stage, hunted), 0.02f)
        ->SetEase(platform::Ease::Linear);
  if (auto* price = ComponentAt<platform::Text>(rewardContent, "Btns/UseMoney/Text"))
    price->SetText(std::to_string(GetGoNextChestNeedMoney()));
}

void TreasureHuntManager::RefreshBox() {
  // The shake runs in one-second cycles, so time 10 falls on a cycle boundary and the icon is not
  // left tilted mid-swing. This has to precede Kill, after which the id finds no tween to move.
  platform::Tweens().Goto(BoxShakeTweenId, 10);
  platform::Tweens().Kill(BoxShakeTweenId);
  const int chests = rewardList ? rewardList->ChildCount() : 0;
  const TreasureHuntData& data = treasureHuntData;
  for (int i = 0; i < chests; ++i) {
    platform::Node* box = rewardList->GetChild(i);
    // Only the chest at the current stage can be ready; earlier ones are masked and later ones
    // plain.
    const bool ready = i == data.stage && i < int(times.size()) && data.treasureHuntingTime >= times[i];
    SetActiveAt(box, "Mask", i < data.stage || data.isReceivedBox);
    SetActiveAt(box, "BtnEffect", ready && !data.isReceivedBox);
    platform::Node* icon = box->FindChecked("Icon");
    if (!icon || !ready || data.isReceivedBox) continue;
    platform::DoShakeRotation(*icon, 1, 20, 8, 360, false)
        ->SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental)
        .SetId(BoxShakeTweenId);
  }
}

void TreasureHuntManager::ChangeCowAnimator(bool isWalk) {
  if (cowAnimator) cowAnimator->SetBool(Key::Walk, isWalk);
}

// --- hunt progress -------------------------------------------------------------------------------

void TreasureHuntManager::MapMove() {
  if (!isMove) return;
  uvX -= moveUvX;
  if (bgRawImage) bgRawImage->SetUvRect({uvX, 0, 1, 1});
  treasureHuntTime += platform::Time().FixedDeltaTime();
  const auto whole = std::int64_t(std::floor(treasureHuntTime));
  // Fixed steps are far shorter than a second, so storing and redrawing happen only when the whole
  // number changes, for example from 12.98 to 13.0.
  if (whole == temporaryTimeInt) return;
  temporaryTimeInt = whole;
  SetTreasureHuntTime();
  SetTreasureHuntProgress();
}

void TreasureHuntManager::SetTreasureHuntTime() {
  // Written first, because RefreshUi below takes the time from the record and would otherwise work
  // with the previous second.
  treasureHuntData.treasureHuntingTime = temporaryTimeInt;
  if (treasureHuntData.treasureHuntingTime >= CurrentTarget()) {
    isMove = false;
    RefreshUi();
    RefreshBox();
  }
  SaveTreasureHuntData();
}
