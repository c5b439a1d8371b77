#pragma once
// Counts heap allocations made on the calling thread while counting is switched on: every
// operator new of the benchmark program and every block GMP asks for (big numbers allocate
// through GMP's own allocator, not operator new). Both forward to malloc/free exactly as the
// defaults do, so the rest of the program allocates as before.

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
