/*
 * Runs each work on its own thread and chains the threads through futures: a Start takes the
 * previous work's future from last_, leaves its own there, and the new thread waits on the one it
 * took. The mutex guards the worker list and last_, and joins happen outside it.
 */
#include "platform/ads/AdHandOff.h"

#include <utility>

namespace platform {

AdHandOff::~AdHandOff() { JoinAll(); }

#ifndef PASTURE_NO_THREADS

void AdHandOff::Start(std::function<void()> work) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::vector<Worker> finished;
  {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->done->load(std::memory_order_acquire)) {
        finished.push_back(std::move(*it));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
    std::promise<void> ran;
    // Swapped under the lock, so the order of taking it is the order of running. The first Start
    // gets an invalid future and does not wait.
    std::shared_future<void> previous = std::exchange(last_, ran.get_future().share());
    workers_.push_back({std::thread([work = std::move(work), done, previous, ran = std::move(ran)]() mutable {
                          if (previous.valid()) previous.wait();
                          work();
                          ran.set_value();
                          done->store(true, std::memory_order_release);
                        }),
                        done});
  }
  // Joined outside the lock: a finished thread joins at once, but no caller should wait on it.
  for (Worker& worker : finished) worker.thread.join();
}

void AdHandOff::JoinAll() {
  std::vector<Worker> running;
  {
    std::lock_guard lock(mutex_);
    running.swap(workers_);
  }
  for (Worker& worker : running) worker.thread.join();
}

#else

void AdHandOff::Start(std::function<void()> work) {
  if (work) work();
}

void AdHandOff::JoinAll() {}

#endif

}  // namespace platform
