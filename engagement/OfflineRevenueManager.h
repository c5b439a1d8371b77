#pragma once
// Pay for the time away: a start after at least five minutes with the game closed pays 40% of
// what the factory would have sold, counting two hours at most, in a dialog that offers the
// plain amount, twice as much for a rewarded video or three times as much for money. While the
// game runs, "lastGameTime" (Unix seconds as decimal text) is stored once per second.
//
// An offer stays stored (amount and time away) until the player chooses: a game closed over the
// dialog offers it again at the next start, a new absence added once, two hours counted in all.
//
// A clock set back makes the time away negative: nothing is paid. The start-up check stores the
// time at once, so a game closed again within the first second does not pay the same absence
// twice; and an amount on offer is paid once, whichever choice comes first.
//
// Lifecycle: Start registers the video's payout and the developer key "4" and runs the start-up
// check half a second later (with the sign-in check); Update stores the time (GameTimeSave).
//
// Properties (scene content):
//   offlineRevenueDialog  the dialog; under "Content": "Money" (amount), "LookAd" (Button, child
//                         "Text"), "UseMoney" (Button, children "Text" and "Message/Message", the
//                         price), "Close" (Button: the plain payment)

#include "core/BigInt.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class Node;
class Sequence;
}  // namespace platform

class OfflineRevenueManager : public platform::ComponentOf<OfflineRevenueManager> {
 public:
  // Game seconds after the first frame before the start-up check.
  static constexpr float StartCheckDelay = 0.5f;
  // Seconds between two stores of "lastGameTime".
  static constexpr float SaveInterval = 1.0f;
  // What the developer key "4" offers, as if earned away.
  static constexpr std::int64_t DevKeyAmount = 1000000000;

  void Start() override;
  void Update() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // The revenue of `elapsedSeconds` away at `secondsPerBottle` and `bottleCapacity` gold per
  // bottle: none under OfflineRevenueTime, at most OfflineRevenueMaxHour hours counted, the
  // bottle count a float quotient truncated, 4/10 of the bottles' gold.
  static std::optional<BigInt> GetOfflineRevenue(std::int64_t elapsedSeconds, float secondsPerBottle, const BigInt& bottleCapacity);

  void CheckOfflineRevenue();
  void GameTimeSave();
  bool IsStartCheckOff() const { return isStartCheckOff; }

  void InitOfflineRevenueDialogData(const BigInt& amount);
  // "Close": the plain amount.
  void ReceiveOfflineRevenue(const BigInt& amount);
  // "LookAd": only while a rewarded video is loaded; its payout pays twice the amount.
  void LookAdDoubleOfflineRevenue(const BigInt& amount);
  void LookAdsDoubleOfflineRevenueCallback();
  // "UseMoney": three times the amount for HowMoneyThreeAirdropReward money; short of it, the
  // not-enough-money dialog opens over this one.
  void ThreeDoubleOfflineRevenue(const BigInt& amount);

  // --- the offline revenue dialog ---
  void ShowOfflineRevenueDialog(const BigInt& value);
  void HideOfflineRevenueDialog();
  platform::Node* OfflineRevenueDialog() const { return offlineRevenueDialog; }

 private:
  // The earnings on offer (kept in the preferences until the player chooses).
  struct Offer {
    BigInt gold;
    std::int64_t seconds = 0;  // time away counted
    bool stored = true;        // as the preferences hold it
  };
  static Offer StoredOffer();
  static void StoreOffer(const Offer& offer);
  // Credits `gold` and closes the dialog, unless the offer was paid already.
  void Pay(const BigInt& gold);

  platform::Node* offlineRevenueDialog = nullptr;
  std::shared_ptr<platform::Sequence> offlineRevenueDialogSequence;
  float gameTimer = 0;
  bool isStartCheckOff = false;
  BigInt doubleValue;
  bool offerOpen_ = false;
};
