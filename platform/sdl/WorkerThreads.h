#pragma once
// Whether this build can run work on worker threads: a browser build without shared memory
// cannot, and its callers do the work at once instead.

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define PASTURE_WORKER_THREADS 0
#else
#define PASTURE_WORKER_THREADS 1
#endif
