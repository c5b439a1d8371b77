#pragma once
// Two periodic offers of the field. Every CreateAirdropTime seconds of play a supply crate
// falls across the screen; tapping it opens the airdrop dialog with a gold prize taken plain,
// doubled for a rewarded video or tripled for money. Every BuffInterval seconds without an offer
// or a running buff, the speed-buff icon shows for BuffIconTime seconds; its dialog grants, for a
// rewarded video, BuffDuration seconds of halved milking and bottling times (GameData::buffTime,
// which the cows and the factory read) with a countdown badge.
//
// Both timers count game time from the start of the run and are not saved; only the buff's end
// time is (in the save file), so a buff keeps running on the wall clock across a restart.
//
// Lifecycle: Start registers the two video payouts and resumes a running buff's badge (InitBuff);
// Update runs CheckCreateAirDrop, CheckBuff and BuffCountDown, in this order.
//
// Properties (scene content):
//   airdropContent  container of the falling crates
//   createPos, endPos  markers beside airdropContent (same frame): start and end of a fall
//   airdropPrefab   the crate template ("prefab:..."), with the Airdrop component and a Button
//   buff            the offer icon (a Button bound to AirdropManager.ShowBuffDialog), with a
//                   filled Image child "Progress" that drains while the offer lasts
//   buffCountDown   the running-buff badge, with a Text child "Text"
//   airdropDialog   "Content/Money", "Content/Close", "Content/LookAd" (+"/Text"),
//                   "Content/UseMoney" (+"/Text", "/Message/Message")
//   buffDialog      the buff offer dialog; its video button is bound to AirdropManager.ReceiveBuff

#include "core/BigInt.h"
#include "platform/scene/Component.h"

#include <memory>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class AirdropManager : public platform::ComponentOf<AirdropManager> {
 public:
  // Tween id of the offer icon's drain, by which a granted buff ends the offer at once.
  static constexpr const char* BuffIconTweenId = "7878";
  // The prize is k times the factory's bottle capacity, k drawn from [MinPrizeBottles, MaxPrizeBottles).
  static constexpr int MinPrizeBottles = 30;
  static constexpr int MaxPrizeBottles = 100;

  void Start() override;
  void Update() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // --- crates ---
  void CheckCreateAirDrop();
  void CreateAirDrop();
  // --- the airdrop dialog ---
  void ShowAirdropDialog();
  // Credits `goldValue` first (the counter moves while the dialog closes), then closes.
  void HideAirdropDialog(const BigInt& goldValue);
  // Rolls a new prize and rebinds the three choices to it; runs at every opening.
  void InitAirdropDialogData();
  // The texts and the three choices for `prize`: "Money" the prize, "LookAd/Text" +2×, "UseMoney/Text" +3×.
  void SetAirdropDialogData(const BigInt& prize);
  // `bottles` factory bottles of `capacity` each.
  static BigInt AirdropPrize(int bottles, const BigInt& capacity);
  void ReceivedAirdrop(const BigInt& value);
  // Holds `value` and asks for the video; does nothing while no rewarded video is loaded.
  void LookAdsDoubleReward(const BigInt& value);
  void LookAdsDoubleAirdropRewardCallback();
  // Short of the money price: opens the not-enough-money dialog and pays nothing.
  void UseMoneyThreeReward(const BigInt& value);
  // --- the speed buff ---
  void CheckBuff();
  void ShowBuffIcon();
  void ShowBuffDialog();
  void HideBuffDialog();
  // Asks for the buff video; does nothing while no rewarded video is loaded.
  void ReceiveBuff();
  // Ends the offer, starts the badge and stores the end time: now + BuffDuration (a buff granted
  // while one runs restarts from now, it does not add up).
  void ReceiveBuffCallBack();
  void InitBuff();
  void BuffCountDown();
  void ShowBuffCountDown();
  void HideBuffCountDown();

  // --- read-only views ---
  float Timer() const { return timer; }
  float BuffTimer() const { return buffTimer; }
  bool IsExhibitIcon() const { return isExhibitIcon; }
  bool IsHaveBuff() const { return isHaveBuff; }
  platform::Node* AirdropContent() const { return airdropContent; }
  platform::Node* AirdropDialog() const { return airdropDialog; }
  platform::Node* BuffDialog() const { return buffDialog; }

 private:
  platform::Node* airdropContent = nullptr;
  platform::Node* createPos = nullptr;
  platform::Node* endPos = nullptr;
  platform::Node* airdropPrefab = nullptr;
  platform::Node* buff = nullptr;
  platform::Node* buffCountDown = nullptr;
  platform::Node* airdropDialog = nullptr;
  platform::Node* buffDialog = nullptr;
  std::shared_ptr<platform::Sequence> airdropDialogSequence;
  std::shared_ptr<platform::Sequence> buffDialogSequence;

  float timer = 0;
  float buffTimer = 0;
  bool isExhibitIcon = false;
  bool isHaveBuff = false;
  // The doubled prize waiting for its video.
  BigInt doubleValue;
};
