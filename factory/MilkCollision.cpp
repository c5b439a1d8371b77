/*
 * Turns particle positions into splashes: Update offers each active collider to
 * OnParticleCollision, which has GetCollisionEvents collect the entries and spawns one pooled
 * splash at the first. The event list is shared scratch, valid for just the collider being
 * handled.
 */
#include "factory/MilkCollision.h"

#include "farm/ObjectPool.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"

void MilkCollision::Start() {
  part = GetComponent<platform::ParticleSystem>();
  collisionEvents.clear();
}

void MilkCollision::Load(platform::PropertyReader& reader) {
  reader.ReadNode("sputteringPrefab", sputteringPrefab);
  reader.ReadNodes("colliders", colliders);
}

void MilkCollision::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, sputteringPrefab);
  for (platform::Node*& collider : colliders) platform::RemapNodes(remap, collider);
}

void MilkCollision::Update() {
  // With no frame time a particle's earlier and present positions coincide, so nothing could count
  // as entering.
  if (!part || platform::Time().DeltaTime() <= 0) return;
  for (platform::Node* collider : colliders)
    if (collider && collider->ActiveInHierarchy()) OnParticleCollision(collider);
}

int MilkCollision::GetCollisionEvents(platform::Node* other) {
  collisionEvents.clear();
  const float dt = platform::Time().DeltaTime();
  // Particles are taken from this node's space into the collider's, where its rectangle is
  // axis-aligned even if the node is turned or scaled.
  const platform::Affine toOther = other->WorldToLocal() * GetNode()->LocalToWorld();
  const platform::Affine toWorld = other->LocalToWorld();
  const platform::Rect rect = other->LocalRect();
  for (const platform::Particle& particle : part->Particles()) {
    const platform::Vec2 now = toOther.Apply(particle.position);
    const platform::Vec2 before = toOther.Apply(particle.position - particle.velocity * dt);
    // A particle counts in the frame it crosses the border; one that was already inside is
    // skipped, or it would splash again every frame.
    if (rect.Contains(before) || !rect.Contains(now)) continue;
    // Falling milk lands on the top edge; anything else counts where it is now.
    platform::Vec2 hit = now;
    const float top = rect.y + rect.height;
    // The divisor is positive here because before.y lies above now.y. With the top at 10, a fall
    // from 12 to 8 gives 2 / 4 = 0.5, the midpoint.
    if (before.y > top && now.y <= top) hit = platform::Lerp(before, now, (before.y - top) / (before.y - now.y));
    collisionEvents.push_back({other, toWorld.Apply(hit)});
  }
  return int(collisionEvents.size());
}

void MilkCollision::OnParticleCollision(platform::Node* other) {
  if (!sputteringPrefab || GetCollisionEvents(other) == 0) return;
  const platform::Vec2 at = collisionEvents[0].intersection;
  platform::Node* parent = GetNode()->Parent();
  if (!parent) return;
  platform::Node* splash = ObjectPool::Instance().Spawn(sputteringPrefab, sputteringPrefab->Name(), parent);
  if (!splash) return;
  splash->SetLocalScale(sputteringPrefab->LocalScale());
  splash->SetPosition({at.x, at.y, 0});
}
