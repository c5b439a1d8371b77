#include "ads/AdsContent.h"

#include "ads/AdNetworkManager.h"
#include "ads/AdsManager.h"
#include "ads/LookAdsView.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterAdsContent(platform::ComponentRegistry& components, platform::ActionRegistry& actions) {
  components.Register<AdsManager>("AdsManager");
  components.Register<AdNetworkManager>("AdNetworkManager");
  components.Register<LookAdsView>("LookAdsView");
}
