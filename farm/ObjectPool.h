#pragma once
// Reusable scene objects kept in named pools, so that cows, floating texts, bubbles and bottles
// are deactivated and reused instead of destroyed and created again. One pool per name; every
// caller names its pool after the template it spawns from.
//
// An object is free while its own active flag is off. Spawn hands out the last free object of
// the pool (searched from the end, so a warm pool answers at once) or a new copy; Unspawn
// deactivates, finding the object's pool through an index of the live objects. The
// objects live in the scene under whatever parent they were last given; the pool only refers to
// them through handles, so an object destroyed with its scene simply drops out of its pool.
//
// Spare copies: when a pool of n objects has none free, it makes n / SpareShare copies more
// than it hands out and keeps them detached (outside any scene, never awoken), so that a pool
// whose peak keeps creeping up (cows walking off while others walk in, floating numbers) makes
// copies in a few frames, mostly while the game starts, instead of in one frame for every new
// peak. A spare is a copy of the
// template like any new one; it enters the pool and the scene only when it is handed out, and
// the spares of a template that is gone, or of a pool given another template, are dropped.
//
// A plain process-wide object created on first use. Main thread only.

#include "platform/core/Handle.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {
class Node;
}

class ObjectPool {
 public:
  static ObjectPool& Instance();

  // A free object of pool `name` (or a new copy of `templateNode`), active, moved under
  // `parent` keeping its world placement. Null (logged) without a template or a parent.
  platform::Node* Spawn(const platform::Node* templateNode, const std::string& name, platform::Node* parent);
  // As above; the object is first put at the world position of `pos`.
  platform::Node* Spawn(const platform::Node* templateNode, const std::string& name, platform::Node* parent,
                        const platform::Node* pos);
  // As above, with the template found by `name` among the templates of `parent`'s scene.
  platform::Node* Spawn(const std::string& name, const platform::Node* pos, platform::Node* parent);
  // Deactivates `object` when it belongs to a pool and is active; anything else is untouched.
  void Unspawn(platform::Node* object);
  // Destroys every object of pool `name` and forgets the pool; the name stays in Names().
  void ClearPool(const std::string& name);
  // ClearPool for every name in Names(), in order; then the name list is emptied.
  void Clear();

  // Pool names in the order their pools were created (a cleared and recreated pool twice).
  const std::vector<std::string>& Names() const { return names; }
  // Live objects of pool `name`, in creation order.
  std::vector<platform::Node*> Objects(std::string_view name) const;
  // Spare copies kept for pool `name` (not yet objects of the pool).
  size_t SpareCount(std::string_view name) const;

  // A pool of n objects with none free makes n / SpareShare spares, growing by half as a
  // buffer does: a row's cows fill their pool to about ten at the start and first outgrow it
  // when the first of them walk off, and then half as many again cover nearly every later
  // peak (a quarter left the pools growing for the better part of an hour).
  static constexpr size_t SpareShare = 2;

 private:
  struct Spares {
    platform::Handle<const platform::Node> templateNode;  // what the copies were made from
    std::vector<std::unique_ptr<platform::Node>> copies;  // detached
  };

  // A detached copy of `templateNode` for pool `name` whose `objects` are all in use: a spare
  // when one is kept, else a new copy made together with the pool's next spares.
  std::unique_ptr<platform::Node> NewCopy(const platform::Node& templateNode, const std::string& name,
                                          std::vector<platform::Handle<platform::Node>>& objects);
  ObjectPool() = default;
  // Steps 1 to 3 of a spawn: the pool's last free object activated, or a new copy of
  // `templateNode` placed under `parent` (appended to the pool).
  platform::Node* Take(const platform::Node* templateNode, const std::string& name, platform::Node* parent);

  // Drops the objects destroyed with their scene from `objects` and from the index.
  void Prune(std::vector<platform::Handle<platform::Node>>& objects);

  std::map<std::string, std::vector<platform::Handle<platform::Node>>, std::less<>> poolsDict;
  // Every object handed out, by address; the handle tells whether that address is still the object.
  std::unordered_map<const platform::Node*, platform::Handle<platform::Node>> members;
  std::vector<std::string> names;
  std::map<std::string, Spares, std::less<>> spares;
};
