#pragma once
// Counts heap allocations made on the calling thread while counting is switched on: every call of
// malloc, calloc, realloc and aligned_alloc in the benchmark program, whoever makes it (operator
// new, GMP's big numbers, SQLite, SDL). The replacements forward to the C library's own allocator,
// so the rest of the program allocates exactly as before.

namespace bench {

void BeginCountingAllocations();
// Allocations since BeginCountingAllocations; counting stops.
long EndCountingAllocations();

// Allocations made by `run` on this thread.
template <typename Run>
long AllocationsOf(Run&& run) {
  BeginCountingAllocations();
  run();
  return EndCountingAllocations();
}

}  // namespace bench
