/*
 * Drives both offers from per-frame timers and carries each from its appearance to its payout. On
 * the crate side, one prize is rolled when the dialog opens, and its three choices all end in
 * HideAirdropDialog, which credits the gold. The buff side is steered by two flags, isExhibitIcon
 * while an offer is up and isHaveBuff while a buff runs; either one stops the offer timer. Video
 * rewards are split into a request that shows the ad and a callback, registered in Start, that
 * pays out.
 */
#include "engagement/AirdropManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "engagement/Airdrop.h"
#include "engagement/DialogFill.h"
#include "factory/MilkFactoryManager.h"
#include "farm/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "ui/AudioManager.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/UiManager.h"

#include <string>

namespace {

std::int64_t Now() { return BaseUtils::GetTimeStamp(true); }

// Gives 0 when there is no game or factory, which makes the rolled prize 0 as well.
BigInt FactoryCapacity() {
  GameManager* game = GameManager::instance;
  auto* factory = game ? game->GetComponent<MilkFactoryManager>() : nullptr;
  return factory ? factory->GetFactoryNowValue() : BigInt(0);
}

}  // namespace

void AirdropManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("airdropContent", airdropContent);
  reader.ReadNode("createPos", createPos);
  reader.ReadNode("endPos", endPos);
  reader.ReadNode("airdropPrefab", airdropPrefab);
  reader.ReadNode("buff", buff);
  reader.ReadNode("buffCountDown", buffCountDown);
  reader.ReadNode("airdropDialog", airdropDialog);
  reader.ReadNode("buffDialog", buffDialog);
}

// Covers the same node fields as Load; a node reference added there belongs here too, or a remap
// would leave it unchanged.
void AirdropManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, airdropContent, createPos, endPos, airdropPrefab, buff, buffCountDown, airdropDialog,
                       buffDialog);
}

void AirdropManager::Start() {
  if (AdsManager* ads = AdsManager::instance) {
    ads->SetRewardCallback(RewardAdType::DoubleAirdropIncome, this, [this] { LookAdsDoubleAirdropRewardCallback(); });
    ads->SetRewardCallback(RewardAdType::ReceiveBuff, this, [this] { ReceiveBuffCallBack(); });
  }
  InitBuff();
}

void AirdropManager::Update() {
  CheckCreateAirDrop();
  // Runs before BuffCountDown, so in the frame where a buff ends isHaveBuff is still set here and
  // the offer interval starts counting only in the next frame.
  CheckBuff();
  BuffCountDown();
}

// --- crates ------------------------------------------------------------------------------------

void AirdropManager::CheckCreateAirDrop() {
  timer += platform::Time().DeltaTime();
  if (timer < Config::CreateAirdropTime) return;
  // Restarting from 0 drops any overshoot, so one long frame yields a single crate however many
  // intervals it spans.
  timer = 0;
  CreateAirDrop();
}

void AirdropManager::CreateAirDrop() {
  if (!airdropPrefab || !airdropContent || !createPos || !endPos) {
    platform::LogError("AirdropManager: crates need airdropPrefab, airdropContent, createPos and endPos");
    return;
  }
  platform::Node* crate = ObjectPool::Instance().Spawn(airdropPrefab, airdropPrefab->Name(), airdropContent);
  auto* airdrop = crate ? crate->GetComponent<Airdrop>() : nullptr;
  if (!airdrop) return;
  crate->SetName("Airdrop");  // a path a player's script can tap
  crate->SetLocalScale(airdropPrefab->LocalScale());
  const float width = UiManager::instance ? UiManager::instance->CanvasWidth() : 0.0f;
  // One offset serves both ends, so the crate keeps the path between the markers and only shifts
  // sideways: a canvas 900 wide shifts it by up to 300 either way. Without a UiManager the width
  // is 0 and the crate follows the markers themselves.
  const float offset = platform::Rng().Range(-width / 3, width / 3);
  platform::Vec3 start = createPos->LocalPosition();
  platform::Vec3 end = endPos->LocalPosition();
  start.x += offset;
  end.x += offset;
  crate->SetLocalPosition(start);
  airdrop->StartDrop(end);
}

// --- the airdrop dialog ------------------------------------------------------------------------

void AirdropManager::ShowAirdropDialog() {
  UiManager* ui = UiManager::instance;
  if (!ui || !airdropDialog) return;
  // The animation is set up only while its sequence is still null; later openings reuse it, but
  // the prize is rolled anew each time.
  if (!airdropDialogSequence) ui->InitDialogAnimation(*airdropDialog, airdropDialogSequence);
  InitAirdropDialogData();
  ui->ShowDialog(*airdropDialog, airdropDialogSequence);
}

void AirdropManager::HideAirdropDialog(const BigInt& goldValue) {
  if (GameManager::instance) GameManager::instance->AddGoldValue(goldValue);
  if (UiManager::instance) UiManager::instance->HideDialog(airdropDialogSequence);
}

BigInt AirdropManager::AirdropPrize(int bottles, const BigInt& capacity) { return BigInt(bottles) * capacity; }

void AirdropManager::InitAirdropDialogData() {
  SetAirdropDialogData(AirdropPrize(platform::Rng().Range(MinPrizeBottles, MaxPrizeBottles), FactoryCapacity()));
}

void AirdropManager::SetAirdropDialogData(const BigInt& prize) {
  platform::Node* content = airdropDialog ? airdropDialog->FindChecked("Content") : nullptr;
  if (!content) return;
  const BigInt doubled = prize * BigInt(2);
  const BigInt tripled = prize * BigInt(3);
  DialogFill::SetTextAt(content, "UseMoney/Message/Message", std::to_string(Config::HowMoneyThreeAirdropReward));
  DialogFill::SetTextAt(content, "Money", BaseUtils::GetLargeNumbersWithUnits(prize));
  DialogFill::SetTextAt(content, "LookAd/Text", "+" + BaseUtils::GetLargeNumbersWithUnits(doubled));
  DialogFill::SetTextAt(content, "UseMoney/Text", "+" + BaseUtils::GetLargeNumbersWithUnits(tripled));
  // The handlers capture their amounts by value, so each button pays what its text shows even if
  // the factory's capacity changes while the dialog is open. A capacity of 4 and a roll of 30 give
  // 120, 240 and 360.
  DialogFill::BindAt(content, "Close", [this, prize] { ReceivedAirdrop(prize); });
  DialogFill::BindAt(content, "LookAd", [this, doubled] { LookAdsDoubleReward(doubled); });
  DialogFill::BindAt(content, "UseMoney", [this, tripled] { UseMoneyThreeReward(tripled); });
}

void AirdropManager::ReceivedAirdrop(const BigInt& value) { HideAirdropDialog(value); }

void AirdropManager::LookAdsDoubleReward(const BigInt& value) {
  AdsManager* ads = AdsManager::instance;
  if (!ads || !ads->IsLoaded()) return;
  BaseUtils::Shake(true);
  // Stored before the ad is requested, because the reward callback receives no amount and reads it
  // from here.
  doubleValue = value;
  ads->ShowRewardedAd(RewardAdType::DoubleAirdropIncome);
}

void AirdropManager::LookAdsDoubleAirdropRewardCallback() {
  if (auto* audio = GetNode()->GetComponent<AudioManager>()) audio->PlayGetRewardAudio();
  HideAirdropDialog(doubleValue);
}

void AirdropManager::UseMoneyThreeReward(const BigInt& value) {
  GameManager* game = GameManager::instance;
  if (!game) return;
  // Holding exactly the price is enough. When short, the method returns before charging or
  // crediting, and leaves the airdrop dialog and its prize as they are.
  if (game->GetMoneyValue() < Config::HowMoneyThreeAirdropReward) {
    if (UiManager::instance) UiManager::instance->ShowGetMoneyDialog();
    return;
  }
  game->AddMoneyValue(-Config::HowMoneyThreeAirdropReward);
  HideAirdropDialog(value);
}

// --- the speed buff ----------------------------------------------------------------------------

void AirdropManager::CheckBuff() {
  if (isExhibitIcon || isHaveBuff) return;
  buffTimer += platform::Time().DeltaTime();
  if (buffTimer < Config::BuffInterval) return;
  buffTimer = 0;
  // The flag must be set before ShowBuffIcon: with no progress image that method ends the offer
  // immediately and clears the flag. Setting it afterwards would leave it on with no tween to
  // clear it, and CheckBuff would stop offering.
  isExhibitIcon = true;
  ShowBuffIcon();
}

void AirdropManager::ShowBuffIcon() {
  if (!buff) return;
  platform::Node* progress = buff->FindChecked("Progress");
  auto* image = progress ? progress->GetComponent<platform::Image>() : nullptr;
  buff->SetActive(true);
  platform::Handle<platform::Node> icon(buff);
  auto ended = [this, icon] {
    isExhibitIcon = false;
    if (platform::Node* node = icon.Get()) node->SetActive(false);
  };
  if (!image) {
    ended();
    return;
  }
  // Removes any earlier drain under this id so that two tweens do not drive the same fill. The
  // linear ease makes the fill the share of time left, 0.5 at the halfway point.
  platform::Tweens().Kill(BuffIconTweenId);
  image->SetFillAmount(1);
  platform::DoFillAmount(*image, 0, Config::BuffIconTime)->SetEase(platform::Ease::Linear).SetId(BuffIconTweenId).OnComplete(ended);
}

void AirdropManager::ShowBuffDialog() {
  UiManager* ui = UiManager::instance;
  if (!ui || !buffDialog) return;
  if (!buffDialogSequence) ui->InitDialogAnimation(*buffDialog, buffDialogSequence);
  ui->ShowDialog(*buffDialog, buffDialogSequence);
}

void AirdropManager::HideBuffDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(buffDialogSequence);
}

void AirdropManager::ReceiveBuff() {
  AdsManager* ads = AdsManager::instance;
  if (!ads || !ads->IsLoaded()) return;
  ads->ShowRewardedAd(RewardAdType::ReceiveBuff);
}

void AirdropManager::ReceiveBuffCallBack() {
  HideBuffDialog();
  platform::Tweens().Kill(BuffIconTweenId, true);
  // The flag and the icon are also reset directly, because the drain may already have finished
  // behind the open dialog, leaving no tween for Kill to act on.
  isExhibitIcon = false;
  if (buff) buff->SetActive(false);
  // Sets isHaveBuff, without which the BuffCountDown call below returns at once. That call comes
  // after the new end time is stored, so the badge shows the right time immediately; with no
  // GameManager it reads an end time of 0 and hides the badge again.
  ShowBuffCountDown();
  if (GameManager* game = GameManager::instance) {
    game->GameData().buffTime = Now() + Config::BuffDuration;
    game->SaveGameData();
  }
  BuffCountDown();
  ValueUtils::AddTaskCount(TaskType::UseSpeedUpBuff, 1, "0");
}

void AirdropManager::InitBuff() {
  GameManager* game = GameManager::instance;
  if (!game) return;
  // A reference into the game data, so the cut below changes the value that SaveGameData is called
  // for.
  std::int64_t& buffTime = game->GameData().buffTime;
  // No buff is granted for longer than BuffDuration; a later end time in the save file is
  // damage (or a wall clock set back), and is cut to a full buff from now.
  const std::int64_t latest = Now() + Config::BuffDuration;
  // With a BuffDuration of 300 and the clock at 1000, for example, a saved end of 5000 is cut to
  // 1300, while 1200 is kept.
  if (buffTime > latest) {
    platform::LogWarning("AirdropManager: the saved buff end {} lies beyond a full buff from now; it ends at {}",
                         buffTime, latest);
    buffTime = latest;
    game->SaveGameData();
  }
  if (Now() < buffTime) {
    ShowBuffCountDown();
    BuffCountDown();
  }
}

void AirdropManager::BuffCountDown() {
  if (!isHaveBuff) return;
  const std::int64_t buffTime = GameManager::instance ? GameManager::instance->GameData().buffTime : 0;
  // Read once, so the expiry test and the displayed time use the same second.
  const std::int64_t now = Now();
  if (buffTime < now) {
    HideBuffCountDown();
    return;
  }
  if (buffCountDown) DialogFill::SetTextAt(buffCountDown, "Text", BaseUtils::GetTime(buffTime, now, false));
}

void AirdropManager::ShowBuffCountDown() {
  isHaveBuff = true;
  // The next offer comes a full BuffInterval after the buff, even when the last offer ran out
  // behind its open dialog and the interval had begun counting before the video.
  buffTimer = 0;
  if (buffCountDown) buffCountDown->SetActive(true);
}

void AirdropManager::HideBuffCountDown() {
  isHaveBuff = false;
  if (buffCountDown) buffCountDown->SetActive(false);
}
