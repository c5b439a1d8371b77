#pragma once
// An ad button that can be pressed only while a rewarded ad is ready; while none is, the button
// is disabled and its child "Loading" (a waiting indicator) shows.
//
// Lifecycle: Start finds the button on its own node and the child "Loading", subscribes to
// GameManager's readiness listeners and shows the present state at once. The subscription stays
// for the rest of the run; once the view is destroyed it is skipped.

#include "platform/scene/Component.h"

namespace platform {
class Button;
class Node;
}  // namespace platform

class LookAdsView : public platform::ComponentOf<LookAdsView> {
 public:
  void Start() override;

  // Button interactable exactly when `isLoaded`; "Loading" active exactly when not.
  void ChangeAdsStates(bool isLoaded);

 private:
  platform::Button* btn = nullptr;
  platform::Node* loading = nullptr;
};
