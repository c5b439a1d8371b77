/*
 * Returns a splash to the object pool once its particles stop; looping is turned off first because
 * a looping system would not reach that stop by itself.
 */
#include "factory/Sputtering.h"

#include "farm/ObjectPool.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Handle.h"
#include "platform/scene/Node.h"

void Sputtering::Start() {
  auto* particles = GetComponent<platform::ParticleSystem>();
  if (!particles) return;
  particles->SetLooping(false);
  platform::Handle<Sputtering> self(this);
  particles->SetOnStopped([self] {
    if (Sputtering* splash = self.Get()) splash->OnParticleSystemStopped();
  });
}

void Sputtering::OnParticleSystemStopped() { ObjectPool::Instance().Unspawn(GetNode()); }
