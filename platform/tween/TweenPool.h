#pragma once
// Memory for tweens, their callbacks and sequence entries, recycled: a block freed by a finished
// tween is kept (per size class) and handed to the next tween of that size, so a warm game makes
// tweens without allocating. Main thread only, like every tween.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace tween_pool {
void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;
}  // namespace tween_pool

template <typename T>
struct TweenPoolAllocator {
  using value_type = T;
  TweenPoolAllocator() = default;
  template <typename U>
  TweenPoolAllocator(const TweenPoolAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(tween_pool::Take(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { tween_pool::Give(block, n * sizeof(T)); }
  template <typename U>
  bool operator==(const TweenPoolAllocator<U>&) const noexcept {
    return true;
  }
};

// The small lists a tween keeps (a sequence's entries) from the pool too.
template <typename T>
using PooledVector = std::vector<T, TweenPoolAllocator<T>>;

// std::make_shared from the pool.
template <typename T, typename... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
  return std::allocate_shared<T>(TweenPoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace platform
