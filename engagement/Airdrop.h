#pragma once
// One supply crate (a pooled copy of AirdropManager's template). It falls along its local y to
// the end height in AirdropDropTime seconds and goes back to the pool unless tapped first; a tap
// stops the fall, opens the airdrop dialog and counts a collected gift for the tasks.
//
// The crate's own Button is bound when the crate is created (a copy does not keep code listeners).

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

#include <memory>

namespace platform {
class Tween;
}

class Airdrop : public platform::ComponentOf<Airdrop> {
 public:
  Airdrop() = default;
  // A copy starts with no fall of its own.
  Airdrop(const Airdrop& other) : ComponentOf(other) {}

  void Awake() override;
  void OnDestroy() override;

  void StartDrop(platform::Vec3 endPos);
  void AirdropClickListener();
  bool IsFalling() const;

 private:
  std::shared_ptr<platform::Tween> moveTween;
};
