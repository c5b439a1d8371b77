#include "platform/tween/TweenPool.h"

#include <new>

namespace platform::tween_pool {
namespace {

// Sizes are rounded up to a step; blocks above the largest class come and go on the heap.
constexpr std::size_t Step = 16;
constexpr std::size_t Classes = 64;

struct FreeBlock {
  FreeBlock* next;
};

// Constant-initialised and never destroyed, so tweens freed during shutdown still find it.
FreeBlock* freeLists[Classes] = {};

#if defined(__SANITIZE_ADDRESS__)
// Under the address checker every block goes back to the heap, so a tween used after it was
// freed is still caught.
constexpr bool Recycle = false;
#else
constexpr bool Recycle = true;
#endif

std::size_t ClassOf(std::size_t bytes) { return (bytes + Step - 1) / Step; }

}  // namespace

void* Take(std::size_t bytes) {
  const std::size_t size = ClassOf(bytes);
  if (!Recycle || size == 0 || size >= Classes) return ::operator new(bytes);
  if (FreeBlock* block = freeLists[size]) {
    freeLists[size] = block->next;
    return block;
  }
  return ::operator new(size * Step);
}

void Give(void* block, std::size_t bytes) noexcept {
  const std::size_t size = ClassOf(bytes);
  if (!Recycle || size == 0 || size >= Classes) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = freeLists[size];
  freeLists[size] = free;
}

}  // namespace platform::tween_pool
