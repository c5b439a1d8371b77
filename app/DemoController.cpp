/*
 * Slides the cow between its starting x and the mirrored x, and shows the tap count in the Counter
 * node. Awake publishes the instance through which taps arrive; OnDestroy clears it only if no
 * later controller has taken its place.
 */
#include "app/DemoController.h"

#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Text.h"

#include <string>

DemoController* DemoController::instance = nullptr;

void DemoController::Awake() { instance = this; }

void DemoController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DemoController::Start() {
  if (platform::Node* cow = GetNode()->FindChecked("Cow")) {
    platform::DoLocalMoveX(*cow, -cow->LocalPosition().x, 2.5f)
        ->SetEase(platform::Ease::OutSine)
        .SetLoops(-1, platform::LoopType::Yoyo);
  }
  ShowTaps();
}

void DemoController::Tap() {
  ++taps_;
  ShowTaps();
}

void DemoController::ShowTaps() {
  if (platform::Node* counter = GetNode()->FindChecked("Counter"))
    if (auto* text = counter->GetComponent<platform::Text>()) text->SetParameter("count", std::to_string(taps_));
}
