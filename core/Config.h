#pragma once
// The game's tuning constants, compiled in. Times are seconds unless the name says otherwise.

#include <cstdint>

namespace Config {

// Species levels per working cow: a species row has level / CreateCowLevelNum + 1 cows.
inline constexpr int CreateCowLevelNum = 5;
// Most cows working in one species row.
inline constexpr int CowNum = 10;
// Milking cycle of one cow at speed 1.
inline constexpr float NormalTimeCreateMilk = 5.0f;
// Money paid for one video watched from the not-enough-money dialog.
inline constexpr int LookAdsGetMoneyNum = 15;
// Treasure-hunt progress one video adds.
inline constexpr std::int64_t LookAdsAddTreasureHuntTime = 1800;
// Skipping to the next chest costs one money per started span of this many minutes.
inline constexpr std::int64_t OneMoneyInAFewMinutes = 5;
// Rewards revealed first when a chest opens.
inline constexpr int ChestRewardNum = 3;
inline constexpr float CreateAirdropTime = 300.0f;
inline constexpr float AirdropDropTime = 20.0f;
// Money price of tripling the reward of the airdrop, offline-revenue and level-up dialogs.
inline constexpr int HowMoneyThreeAirdropReward = 10;
// Offline time counted at most, in hours.
inline constexpr int OfflineRevenueMaxHour = 2;
// Least offline time that earns offline revenue.
inline constexpr float OfflineRevenueTime = 300.0f;
// Play time before the speed-buff offer shows, how long the offer stays, how long a buff lasts.
inline constexpr float BuffInterval = 60.0f;
inline constexpr float BuffIconTime = 10.0f;
inline constexpr std::int64_t BuffDuration = 180;
// Between bottles at factory speed 1.
inline constexpr float CreateBottleNormalTime = 1.2f;
// Play time per free gene fragment.
inline constexpr int HowTimeGetOnlineFragment = 30;
// Interstitial policy: one is due after AdsTime since the last one, or after HowNumLookAds
// upgrades, whichever comes first.
inline constexpr float AdsTime = 300.0f;
inline constexpr int HowNumLookAds = 15;
// Player level of a new game.
inline constexpr int NormalLevel = 1;

}  // namespace Config
