/*
 * Turns a component on or off with the matching lifecycle callbacks, and mirrors its idle flag
 * into the frame lists.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace platform {

void Component::SetFrameIdle(bool idle) {
  frameIdle_ = idle;
  if (frameLists_) frameLists_->SetIdle(frameSlot_, idle);
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Off an active scene node only the flag changes; no callback runs here.
  if (!node_ || !node_->GetScene() || !node_->ActiveInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
      if (Scene* scene = node_->GetScene()) scene->frameLists_.AddPendingStart(*this);
    }
    // Set before the call, so SetEnabled(false) from inside OnEnable still reaches OnDisable.
    enabledCalled_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

}  // namespace platform
