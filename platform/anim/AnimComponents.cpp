/*
 * Binds four component classes to the string names that scene content uses, so changing a string
 * here breaks content that refers to the component by it.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/DissolveEffect.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ShineEffect.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<ShineEffect>("ShineEffect");
  registry.Register<DissolveEffect>("DissolveEffect");
}

}  // namespace platform
