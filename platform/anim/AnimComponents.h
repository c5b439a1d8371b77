#pragma once
// Makes the animation components nameable by scene content.

namespace platform {

class ComponentRegistry;

// Registers "Animator", "ParticleSystem", "ShineEffect" and "DissolveEffect".
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace platform
