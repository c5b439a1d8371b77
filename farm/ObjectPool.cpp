/*
 * Lends scene nodes out of named pools, using the active flag as the mark of a node in use. The
 * Spawn overloads lead to Take, which reuses an inactive node or places a copy from NewCopy, and
 * Unspawn switches the node off again. The tables have to agree: poolsDict refers to nodes handed
 * out, spares owns the detached copies, and members indexes both by address. Code that removes
 * nodes must therefore clear their index entries too.
 */
#include "farm/ObjectPool.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <memory>

namespace {

// A zero divisor returns the value unchanged, which keeps infinities out of the scale.
float SafeDivide(float value, float by) { return by != 0.0f ? value / by : value; }

// Puts a detached copy under `parent` as if it had stood in the world at the template's own
// placement and were moved there keeping that world placement.
platform::Node* PlaceNewCopy(std::unique_ptr<platform::Node> detached, const platform::Node& templateNode,
                             platform::Node& parent) {
  platform::Node* copy = parent.AddChild(std::move(detached));
  const platform::Vec3 scale = templateNode.LocalScale();
  const platform::Vec3 parentScale = parent.LossyScale();
  // Dividing by the parent's world scale cancels it: a template scale of 1 under a parent scaled
  // by 2 becomes 0.5, which shows as 1.
  copy->SetLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                       SafeDivide(scale.z, parentScale.z)});
  copy->SetPosition(templateNode.LocalPosition());
  return copy;
}

}  // namespace

ObjectPool& ObjectPool::Instance() {
  static ObjectPool instance;
  return instance;
}

platform::Node* ObjectPool::Take(const platform::Node* templateNode, const std::string& name, platform::Node* parent) {
  if (!templateNode || !parent) {
    platform::LogError("ObjectPool: spawn of pool '{}' without {}", name, templateNode ? "a parent" : "a template");
    return nullptr;
  }
  auto pool = poolsDict.find(name);
  if (pool == poolsDict.end()) {
    names.push_back(name);
    pool = poolsDict.emplace(name, std::vector<platform::Handle<platform::Node>>{}).first;
  }
  std::vector<platform::Handle<platform::Node>>& objects = pool->second;
  platform::Node* candidate = nullptr;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    platform::Node* object = it->Get();
    if (!object || object->IsDestroyPending()) {
      // Prune changes the vector and so ends the use of these iterators; the search has to start
      // over. It removes all dead and pending entries of this pool, so the second pass does not
      // come back here.
      Prune(objects);
      return Take(templateNode, name, parent);
    }
    if (!object->ActiveSelf()) {
      candidate = object;
      break;
    }
  }
  if (!candidate) {
    candidate = PlaceNewCopy(NewCopy(*templateNode, name, objects), *templateNode, *parent);
    objects.emplace_back(candidate);
    // A new node can get the address of a freed one, so an old entry under that key must be
    // replaced.
    members.insert_or_assign(candidate, platform::Handle<platform::Node>(candidate));
    return candidate;
  }
  candidate->SetActive(true);
  return candidate;
}

platform::Node* ObjectPool::Spawn(const platform::Node* templateNode, const std::string& name, platform::Node* parent) {
  platform::Node* object = Take(templateNode, name, parent);
  if (object && object->Parent() != parent) object->SetParent(parent, true);
  return object;
}

platform::Node* ObjectPool::Spawn(const platform::Node* templateNode, const std::string& name, platform::Node* parent,
                                  const platform::Node* pos) {
  platform::Node* object = Take(templateNode, name, parent);
  if (!object) return nullptr;
  // The position is set before the move because SetParent then keeps this world position.
  if (pos) object->SetPosition(pos->Position());
  if (object->Parent() != parent) object->SetParent(parent, true);
  return object;
}

platform::Node* ObjectPool::Spawn(const std::string& name, const platform::Node* pos, platform::Node* parent) {
  platform::Scene* scene = parent ? parent->GetScene() : nullptr;
  const platform::Node* templateNode = scene ? scene->Template(name) : nullptr;
  if (!templateNode) {
    platform::LogError("ObjectPool: no template named '{}' for a spawn", name);
    return nullptr;
  }
  return Spawn(templateNode, name, parent, pos);
}

std::unique_ptr<platform::Node> ObjectPool::NewCopy(const platform::Node& templateNode, const std::string& name,
                                                    std::vector<platform::Handle<platform::Node>>& objects) {
  auto kept = spares.find(name);
  if (kept == spares.end()) kept = spares.emplace(name, Spares{}).first;
  Spares& pool = kept->second;
  if (pool.templateNode.Get() != &templateNode) {
    // Destroying the spares empties their handles in members, and the sweep that follows removes
    // those entries. A new pool comes through here too, as its template handle is still empty.
    pool.copies.clear();
    std::erase_if(members, [](const auto& entry) { return !entry.second; });
    pool.templateNode = &templateNode;
  }
  if (!pool.copies.empty()) {
    std::unique_ptr<platform::Node> spare = std::move(pool.copies.back());
    pool.copies.pop_back();
    return spare;
  }
  // The spares are indexed and given their place in the pool's list now, so handing one out
  // later allocates nothing here.
  const size_t count = objects.size() / SpareShare;
  // The room covers the copy returned now plus the spares: 10 objects give a count of 5 and room
  // for 16, while 0 or 1 objects give no spares.
  objects.reserve(objects.size() + 1 + count);
  for (size_t i = 0; i < count; ++i) {
    pool.copies.push_back(platform::InstantiateDetached(templateNode));
    platform::Node* spare = pool.copies.back().get();
    members.insert_or_assign(spare, platform::Handle<platform::Node>(spare));
  }
  return platform::InstantiateDetached(templateNode);
}

void ObjectPool::Prune(std::vector<platform::Handle<platform::Node>>& objects) {
  // Objects destroyed with their scene are gone for good.
  std::erase_if(objects, [this](const platform::Handle<platform::Node>& handle) {
    if (handle && !handle->IsDestroyPending()) return false;
    // A node waiting for destruction still has its address, so its entry can be erased directly. A
    // dead handle no longer gives one, so the sweep below finds those.
    if (handle) members.erase(handle.Get());
    return true;
  });
  std::erase_if(members, [](const auto& entry) { return !entry.second; });
}

void ObjectPool::Unspawn(platform::Node* object) {
  if (!object) return;
  auto member = members.find(object);
  // The handle check rejects a different node that now sits at a pooled node's old address. A
  // second Unspawn finds the flag off and does nothing.
  if (member != members.end() && member->second.Get() == object && object->ActiveSelf()) object->SetActive(false);
}

void ObjectPool::ClearPool(const std::string& name) {
  auto pool = poolsDict.find(name);
  if (pool == poolsDict.end()) {
    spares.erase(name);
    return;
  }
  for (const auto& handle : pool->second)
    if (platform::Node* object = handle.Get()) {
      // Leaving the index before Destroy means a late Unspawn no longer touches a node that is on
      // its way out.
      members.erase(object);
      object->Destroy();
    }
  spares.erase(name);
  std::erase_if(members, [](const auto& entry) { return !entry.second; });
  poolsDict.erase(pool);
}

void ObjectPool::Clear() {
  // A name listed twice reaches ClearPool twice; the second call finds no pool and returns early.
  for (const std::string& name : names) ClearPool(name);
  names.clear();
}

std::vector<platform::Node*> ObjectPool::Objects(std::string_view name) const {
  std::vector<platform::Node*> live;
  auto pool = poolsDict.find(name);
  if (pool == poolsDict.end()) return live;
  for (const auto& handle : pool->second)
    if (platform::Node* object = handle.Get()) live.push_back(object);
  return live;
}

size_t ObjectPool::SpareCount(std::string_view name) const {
  auto kept = spares.find(name);
  return kept == spares.end() ? 0 : kept->second.copies.size();
}
