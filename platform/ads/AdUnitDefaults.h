#pragma once
// Built-in ad unit identifiers, used when <data dir>/ads.json names none. A release build passes
// its real production units as compile definitions (-DPASTURE_AD_UNIT_BANNER="..." and so on);
// the local ad network accepts any non-empty identifier.

#ifndef PASTURE_AD_UNIT_BANNER
#define PASTURE_AD_UNIT_BANNER "local/banner"
#endif
#ifndef PASTURE_AD_UNIT_INTERSTITIAL
#define PASTURE_AD_UNIT_INTERSTITIAL "local/interstitial"
#endif
#ifndef PASTURE_AD_UNIT_REWARDED
#define PASTURE_AD_UNIT_REWARDED "local/rewarded"
#endif
#ifndef PASTURE_AD_UNIT_TEST_BANNER
#define PASTURE_AD_UNIT_TEST_BANNER "local/test/banner"
#endif
#ifndef PASTURE_AD_UNIT_TEST_INTERSTITIAL
#define PASTURE_AD_UNIT_TEST_INTERSTITIAL "local/test/interstitial"
#endif
#ifndef PASTURE_AD_UNIT_TEST_REWARDED
#define PASTURE_AD_UNIT_TEST_REWARDED "local/test/rewarded"
#endif
