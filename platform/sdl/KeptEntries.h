#pragma once
// The entries a cache drops, kept with their memory (the map's node, the key's text, the value's
// buffers) for the cache's next new entry: a cache whose entries come and go (texts shown once,
// sizes passed by a tween) then adds entries without allocating once it has been that large
// before. A dropped entry's value is released first (`Release()`: textures and other resources
// go at once); at most Capacity entries are kept, the rest are freed as usual.

#include <cstddef>
#include <iterator>
#include <vector>

namespace platform {

template <typename Map>
class KeptEntries {
 public:
  static constexpr std::size_t Capacity = 256;

  // Erases `it` from `map`, keeping its memory when there is room; returns the next iterator.
  typename Map::iterator Erase(Map& map, typename Map::iterator it) {
    auto next = std::next(it);
    it->second.Release();
    if (kept_.size() >= Capacity) {
      map.erase(it);
      return next;
    }
    if (kept_.capacity() == 0) kept_.reserve(Capacity);
    kept_.push_back(map.extract(it));
    return next;
  }

  // Inserts an entry under `key` into `map`, reusing a kept one (its key overwritten, its value
  // as Release left it) or making a new one; returns it.
  template <typename Key, typename AssignKey>
  typename Map::iterator Insert(Map& map, const Key& key, AssignKey assignKey) {
    if (kept_.empty()) return map.emplace(typename Map::key_type(key), typename Map::mapped_type{}).first;
    typename Map::node_type node = std::move(kept_.back());
    kept_.pop_back();
    assignKey(node.key(), key);
    return map.insert(std::move(node)).position;
  }

  std::size_t Size() const { return kept_.size(); }

 private:
  std::vector<typename Map::node_type> kept_;
};

}  // namespace platform
