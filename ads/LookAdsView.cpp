/*
 * Ties an ad button and its waiting indicator to rewarded-ad readiness, read once in Start and
 * then followed through GameManager's event.
 */
#include "ads/LookAdsView.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

void LookAdsView::Start() {
  btn = GetComponent<platform::Button>();
  if (!btn) platform::LogError("LookAdsView on {}: no Button on the node", GetNode()->Path());
  loading = GetNode()->FindChecked("Loading");
  if (GameManager::instance) {
    GameManager::instance->adsReadinessChanged.Subscribe(
        this, [this](bool isLoaded) { ChangeAdsStates(isLoaded); });
  }
  // The event reports only later changes, so the present state is read here; without an AdsManager
  // it counts as not loaded.
  ChangeAdsStates(AdsManager::instance && AdsManager::instance->IsLoaded());
}

void LookAdsView::ChangeAdsStates(bool isLoaded) {
  if (btn) btn->SetInteractable(isLoaded);
  if (loading) loading->SetActive(!isLoaded);
}
