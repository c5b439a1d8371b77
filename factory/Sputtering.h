#pragma once
// A milk splash: a one-shot particle system that returns its own node to the object pool when
// its last particle has died. A reused splash plays again when it is activated (the particle
// system plays on enable).
//
// Lifecycle: Start turns looping off and asks the particle system on the node for its stop
// notice.

#include "platform/scene/Component.h"

class Sputtering : public platform::ComponentOf<Sputtering> {
 public:
  void Start() override;
  // The splash has played out.
  void OnParticleSystemStopped();
};
