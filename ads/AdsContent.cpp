#include "ads/AdsContent.h"

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "ads/LookAdsView.h"
#include "platform/scene/ComponentRegistry.h"

#include <string>
#include <string_view>

void RegisterAdsContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<AdsManager>("AdsManager");
  components.Register<AdNetworkManager>("AdNetworkManager");
  components.Register<LookAdsView>("LookAdsView");
  // Nothing in the game calls these; they are there for controls that scene content binds.
  // Without an AdsManager (another scene) they do nothing.
  actions.Register("AdsManager.ShowBanner", [](std::string_view) {
    if (AdsManager::instance) AdsManager::instance->ShowBanner();
  });
  actions.Register("AdsManager.HideBanner", [](std::string_view) {
    if (AdsManager::instance) AdsManager::instance->HideBanner();
  });
  actions.Register("AdsManager.SwitchAdType", [](std::string_view adType) {
    if (AdsManager::instance) AdsManager::instance->SwitchAdType(std::string(adType));
  });
}
