#include "bench/AllocationCounter.h"

#include <gmp.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

thread_local bool countAllocations = false;
thread_local long allocations = 0;

void* Allocate(std::size_t size) {
  if (countAllocations) ++allocations;
  for (;;) {
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateNoThrow(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}

// GMP aborts by itself when its allocator returns null, as with its default one.
void* GmpAllocate(std::size_t size) {
  if (countAllocations) ++allocations;
  return std::malloc(size);
}
void* GmpReallocate(void* memory, std::size_t, std::size_t size) {
  if (countAllocations) ++allocations;
  return std::realloc(memory, size);
}
void GmpFree(void* memory, std::size_t) { std::free(memory); }

// Installed before main(); blocks GMP handed out before that came from malloc too, so freeing
// them here is sound.
const bool gmpCounted = [] {
  mp_set_memory_functions(GmpAllocate, GmpReallocate, GmpFree);
  return true;
}();

}  // namespace

namespace bench {

void BeginCountingAllocations() {
  allocations = 0;
  countAllocations = true;
}

long EndCountingAllocations() {
  countAllocations = false;
  return allocations;
}

}  // namespace bench

// Every variant that pairs with malloc/free is replaced, so sanitizer builds see matching pairs.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
