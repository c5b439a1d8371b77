/*
 * Keeps a button and its waiting indicator in step with ad readiness, through GameManager's
 * listener list.
 */
#include "ads/LookAdsView.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

void LookAdsView::Start() {
  btn = GetComponent<platform::Button>();
  if (!btn) platform::LogError("LookAdsView on {}: no Button on the node", GetNode()->Path());
  loading = GetNode()->FindChecked("Loading");
  if (GameManager::instance) {
    // The list keeps this lambda after the view is gone, so it captures a handle, not `this`.
    platform::Handle<LookAdsView> self(this);
    GameManager::instance->adsStatesChangeAction.push_back([self](bool isLoaded) {
      if (LookAdsView* view = self.Get()) view->ChangeAdsStates(isLoaded);
    });
  }
  // Listeners hear only later changes, so the current state is read here.
  ChangeAdsStates(AdsManager::instance && AdsManager::instance->IsLoaded());
}

void LookAdsView::ChangeAdsStates(bool isLoaded) {
  if (btn) btn->SetInteractable(isLoaded);
  if (loading) loading->SetActive(!isLoaded);
}
