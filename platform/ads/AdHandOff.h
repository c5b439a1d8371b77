#pragma once
// Short-lived background threads for handing ad events over to the game: an event handler
// starts one per event, its only work is to queue the event's step for the main thread, and
// the handler returns at once. Each thread waits for the one started before it, so the works
// run in the order of their Start calls: an ad's opening, reward and close reach the game in
// the order the SDK raised them, however the threads are scheduled. The threads belong to this
// object: finished ones are reaped at the next Start, and the destructor waits for every one
// still running, so nothing they capture is used after its owner is gone. In a build without
// threads (PASTURE_NO_THREADS) the work runs at once on the calling thread. Start is
// thread-safe; destroy only once no one calls Start.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#ifndef PASTURE_NO_THREADS
#include <future>
#include <thread>
#endif

namespace platform {

class AdHandOff {
 public:
  AdHandOff() = default;
  ~AdHandOff();
  AdHandOff(const AdHandOff&) = delete;
  AdHandOff& operator=(const AdHandOff&) = delete;

  // Runs `work` on a new thread, after the work of every earlier Start, and returns without
  // waiting for it.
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
  std::shared_future<void> last_;  // done when the latest started work has run
#endif
};

}  // namespace platform
