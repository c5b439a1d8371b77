#pragma once
// Short-lived background threads for handing ad events over to the game: an event handler
// starts one per event, its only work is to queue the event's step for the main thread, and
// the handler returns at once. The threads belong to this object: finished ones are reaped at
// the next Start, and the destructor waits for every one still running, so nothing they capture
// is used after its owner is gone. In a build without threads (PASTURE_NO_THREADS) the work runs
// at once on the calling thread. Start is thread-safe; destroy only once no one calls Start.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#ifndef PASTURE_NO_THREADS
#include <thread>
#endif

namespace platform {

class AdHandOff {
 public:
  AdHandOff() = default;
  ~AdHandOff();
  AdHandOff(const AdHandOff&) = delete;
  AdHandOff& operator=(const AdHandOff&) = delete;

  // Runs `work` on a new thread and returns without waiting for it.
  void Start(std::function<void()> work);
  // Waits for every thread started so far.
  void JoinAll();

 private:
#ifndef PASTURE_NO_THREADS
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::vector<Worker> workers_;
#endif
};

}  // namespace platform
