#pragma once
// Milk splashes where falling milk lands: watches the particles of the particle system on its
// node and, in each frame in which particles enter one of its colliders, puts one splash (a
// pooled copy of `sputteringPrefab`) where the first of them crossed into it. The splash goes
// under the parent of this node.
//
// The engine's particles do not collide by themselves, so a hit is a particle whose path over
// the last frame (position minus velocity × frame time, to its position now) enters a collider's
// rectangle. Lifecycle: Start finds the particle system; Update, listed after the particle
// system on the same node, looks for hits once the particles have moved.
//
// Properties (scene content):
//   sputteringPrefab  the splash template (a ParticleSystem with Sputtering)
//   colliders         nodes whose rectangles the milk lands on

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

#include <vector>

namespace platform {
class Node;
class ParticleSystem;
}  // namespace platform

class MilkCollision : public platform::ComponentOf<MilkCollision> {
 public:
  // A particle entering a collider: what it hit and where, world units.
  struct CollisionEvent {
    platform::Node* other = nullptr;
    platform::Vec2 intersection;
  };

  void Start() override;
  void Update() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // Places one splash at the first hit on `other` collected this frame.
  void OnParticleCollision(platform::Node* other);

 private:
  // Fills `collisionEvents` with this frame's hits on `other`; returns how many.
  int GetCollisionEvents(platform::Node* other);

  platform::Node* sputteringPrefab = nullptr;
  std::vector<platform::Node*> colliders;
  platform::ParticleSystem* part = nullptr;
  std::vector<CollisionEvent> collisionEvents;
};
