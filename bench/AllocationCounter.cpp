#include "bench/AllocationCounter.h"

#include <cstddef>

// The C library's own entry points behind malloc and its kin: the replacements below count and
// hand over to them, so every block still comes from the same heap and free() needs no wrapper.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* memory, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
}

namespace {

// Plain zero-initialised thread locals: reading them allocates nothing, so malloc may touch them.
thread_local bool countAllocations = false;
thread_local long allocations = 0;

void Count() {
  if (countAllocations) ++allocations;
}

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

// operator new, GMP's default allocator, SQLite and SDL all end in these.
extern "C" void* malloc(std::size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
  Count();
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* memory, std::size_t size) noexcept {
  Count();
  return __libc_realloc(memory, size);
}
// Aligned operator new ends here.
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}
