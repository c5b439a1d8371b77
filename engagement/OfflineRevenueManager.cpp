/*
 * Turns the time between two runs into gold and pays it through a dialog with three choices. After
 * a short delay the check measures the absence from the last stored time, adds it to any offer
 * still in the preferences, stores the sum and opens the dialog. Each choice ends in Pay, which
 * offerOpen_ lets through once per filled dialog. The check has to come before the regular time
 * save, which overwrites the very time the absence is measured from; isStartCheckOff keeps that
 * order.
 */
#include "engagement/OfflineRevenueManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/Tally.h"
#include "core/ValueBounds.h"
#include "engagement/DialogFill.h"
#include "factory/MilkFactoryManager.h"
#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/time/Routine.h"
#include "ui/UiManager.h"

#include <algorithm>
#include <string>

namespace {

platform::Routine CheckAfterStart(OfflineRevenueManager* self) {
  co_await platform::WaitForSeconds(OfflineRevenueManager::StartCheckDelay);
  self->CheckOfflineRevenue();
}

std::string Plus(const BigInt& amount) { return "+" + BaseUtils::GetLargeNumbersWithUnits(amount); }

}  // namespace

void OfflineRevenueManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("offlineRevenueDialog", offlineRevenueDialog);
}

void OfflineRevenueManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, offlineRevenueDialog);
}

void OfflineRevenueManager::Start() {
  // The payout callback carries no amount, so LookAdDoubleOfflineRevenue leaves it in doubleValue
  // before the video starts.
  if (AdsManager::instance)
    AdsManager::instance->SetRewardCallback(RewardAdType::DoubleOfflineRevenueIncome, this,
                                            [this] { LookAdsDoubleOfflineRevenueCallback(); });
  if (GameManager::instance) {
    // The key action is held by the game manager and may outlive this component, so it goes
    // through a handle that is checked at each press.
    platform::Handle<OfflineRevenueManager> self(this);
    GameManager::instance->SetDevKeyAction("4", [self] {
      if (OfflineRevenueManager* offline = self.Get()) offline->ShowOfflineRevenueDialog(DevKeyAmount);
    });
  }
  platform::Routines().Start(CheckAfterStart(this), "CheckOfflineRevenue", this);
}

void OfflineRevenueManager::Update() { GameTimeSave(); }

// --- the time away ---------------------------------------------------------------------------

namespace {

constexpr std::int64_t MaxSeconds = std::int64_t(Config::OfflineRevenueMaxHour) * 3600;

// 4/10 of the gold of the bottles made in `seconds`; single precision on purpose: 600 s at 1.2 s
// per bottle is 499.99997, so 499 bottles.
BigInt RevenueOf(std::int64_t seconds, float secondsPerBottle, const BigInt& bottleCapacity) {
  const float bottles = float(seconds) / secondsPerBottle;
  // Multiplying before dividing keeps the fraction until the end: one bottle of 3 gold gives 12 /
  // 10 = 1, whereas 4 / 10 taken first would give 0.
  return BigInt::FromFloat(bottles) * bottleCapacity * 4 / 10;
}

}  // namespace

std::optional<BigInt> OfflineRevenueManager::GetOfflineRevenue(std::int64_t elapsedSeconds, float secondsPerBottle,
                                                               const BigInt& bottleCapacity) {
  // Long absences are cut to the maximum before the lower limit is tested. A negative time passes
  // through unchanged and then fails that limit, so it yields no revenue.
  if (float(elapsedSeconds) / 3600.0f > float(Config::OfflineRevenueMaxHour)) elapsedSeconds = MaxSeconds;
  if (float(elapsedSeconds) < Config::OfflineRevenueTime) return std::nullopt;
  return RevenueOf(elapsedSeconds, secondsPerBottle, bottleCapacity);
}

OfflineRevenueManager::Offer OfflineRevenueManager::StoredOffer() {
  Offer offer;
  // The gold key alone decides whether an offer exists. Without it the default offer is returned,
  // with zero seconds and marked as stored, so nothing gets written for it.
  if (!platform::Prefs().HasKey(Key::OfflineOfferGold)) return offer;
  offer.gold = ValueBounds::StoredAmount(Key::OfflineOfferGold);
  // Gold whose seconds are missing counts as a full MaxSeconds: the amount is still offered, but
  // no new absence can add to it.
  offer.seconds = ValueBounds::Bounded(PlayerPrefsUtils::GetLong(Key::OfflineOfferSeconds, MaxSeconds), std::int64_t(0),
                                       MaxSeconds, Key::OfflineOfferSeconds);
  return offer;
}

void OfflineRevenueManager::StoreOffer(const Offer& offer) {
  PlayerPrefsUtils::SetString(Key::OfflineOfferGold, offer.gold.ToString());
  PlayerPrefsUtils::SetLong(Key::OfflineOfferSeconds, offer.seconds);
}

void OfflineRevenueManager::CheckOfflineRevenue() {
  const std::int64_t now = BaseUtils::GetTimeStamp(true);
  // A missing, unreadable or impossible time (logged) reads as now: no time away.
  const std::int64_t elapsed = now - ValueBounds::StoredTime(Key::LastGameTime, now);
  // Must follow the read above, which needs the time left by the previous run.
  PlayerPrefsUtils::SetLong(Key::LastGameTime, now);
  // From here on GameTimeSave may write. Set before the factory lookup, so the time goes on being
  // stored even when there is no factory.
  isStartCheckOff = true;
  const auto* factory = GameManager::instance ? GameManager::instance->GetComponent<MilkFactoryManager>() : nullptr;
  if (!factory) return;
  // An offer left without a choice (the game closed over it) is offered again; a new absence
  // joins it once, counted up to the hours the offer has left.
  Offer offer = StoredOffer();
  // Only tells whether the absence is long enough to count; its amount is not used, because the
  // seconds credited below may be fewer.
  if (GetOfflineRevenue(elapsed, factory->GetCreateBottleTime(), factory->GetFactoryNowValue())) {
    // With 5400 s already on offer and 3600 s away, at a maximum of 7200 s, only 1800 s are
    // counted. An offer that is already full gets 0 and keeps its gold.
    const std::int64_t counted = std::min(std::min(elapsed, MaxSeconds), MaxSeconds - offer.seconds);
    offer.gold += RevenueOf(counted, factory->GetCreateBottleTime(), factory->GetFactoryNowValue());
    offer.seconds += counted;
    offer.stored = false;
  }
  if (offer.gold <= BigInt(0)) return;
  // Written before the dialog opens, so closing the game over it loses nothing. An offer merely
  // read back is not written again.
  if (!offer.stored) StoreOffer(offer);
  ShowOfflineRevenueDialog(offer.gold);
}

void OfflineRevenueManager::GameTimeSave() {
  if (!isStartCheckOff) return;
  gameTimer += platform::Time().DeltaTime();
  if (gameTimer < SaveInterval) return;
  gameTimer = 0;
  PlayerPrefsUtils::SetLong(Key::LastGameTime, BaseUtils::GetTimeStamp(true));
}

// --- the dialog and its three choices --------------------------------------------------------

void OfflineRevenueManager::InitOfflineRevenueDialogData(const BigInt& amount) {
  platform::Node* content = offlineRevenueDialog ? offlineRevenueDialog->FindChecked("Content") : nullptr;
  // Filling the dialog opens the offer for one payment, and Pay closes it again.
  offerOpen_ = true;
  DialogFill::SetTextAt(content, "UseMoney/Message/Message", std::to_string(Config::HowMoneyThreeAirdropReward));
  DialogFill::SetTextAt(content, "Money", BaseUtils::GetLargeNumbersWithUnits(amount));
  DialogFill::SetTextAt(content, "LookAd/Text", Plus(amount * 2));
  DialogFill::SetTextAt(content, "UseMoney/Text", Plus(amount * 3));
  // The buttons capture the amount by value, because the reference passed in need not live until a
  // tap.
  DialogFill::BindAt(content, "LookAd", [this, amount] { LookAdDoubleOfflineRevenue(amount); });
  DialogFill::BindAt(content, "Close", [this, amount] { ReceiveOfflineRevenue(amount); });
  DialogFill::BindAt(content, "UseMoney", [this, amount] { ThreeDoubleOfflineRevenue(amount); });
}

void OfflineRevenueManager::Pay(const BigInt& gold) {
  if (!offerOpen_) return;
  offerOpen_ = false;
  // The seconds have to be read before the keys are deleted. An offer that was never stored, such
  // as the developer key's, adds 0 here.
  Tally::Add(Tallied::SecondsAwayPaid, BigInt(StoredOffer().seconds));
  // Gone in the same commit as the gold it became.
  platform::Prefs().DeleteKey(Key::OfflineOfferGold);
  platform::Prefs().DeleteKey(Key::OfflineOfferSeconds);
  if (GameManager::instance) GameManager::instance->AddGoldValue(gold);
  HideOfflineRevenueDialog();
}

void OfflineRevenueManager::ReceiveOfflineRevenue(const BigInt& amount) { Pay(amount); }

void OfflineRevenueManager::LookAdDoubleOfflineRevenue(const BigInt& amount) {
  // Without a loaded video the tap changes nothing, and the dialog stays open for another choice.
  if (!AdsManager::instance || !AdsManager::instance->IsLoaded()) return;
  doubleValue = amount;
  AdsManager::instance->ShowRewardedAd(RewardAdType::DoubleOfflineRevenueIncome);
}

void OfflineRevenueManager::LookAdsDoubleOfflineRevenueCallback() { Pay(doubleValue * 2); }

void OfflineRevenueManager::ThreeDoubleOfflineRevenue(const BigInt& amount) {
  GameManager* game = GameManager::instance;
  // The open offer is checked before any money is taken, since Pay would return silently on a
  // closed one and the price would be lost.
  if (!game || !offerOpen_) return;
  if (game->GetMoneyValue() < Config::HowMoneyThreeAirdropReward) {
    if (UiManager::instance) UiManager::instance->ShowGetMoneyDialog();
    return;
  }
  game->AddMoneyValue(-Config::HowMoneyThreeAirdropReward);
  Pay(amount * 3);
}

void OfflineRevenueManager::ShowOfflineRevenueDialog(const BigInt& value) {
  if (!offlineRevenueDialog || !UiManager::instance) return;
  // The animation is built on first use and kept for later openings.
  if (!offlineRevenueDialogSequence)
    UiManager::instance->InitDialogAnimation(*offlineRevenueDialog, offlineRevenueDialogSequence);
  InitOfflineRevenueDialogData(value);
  UiManager::instance->ShowDialog(*offlineRevenueDialog, offlineRevenueDialogSequence);
}

void OfflineRevenueManager::HideOfflineRevenueDialog() {
  if (UiManager::instance) UiManager::instance->HideDialog(offlineRevenueDialogSequence);
}
