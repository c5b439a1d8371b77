#include "ads/MainThreadQueue.h"

#include <utility>

namespace {
// Room for a busy frame, so the lists do not grow during play.
constexpr size_t InitialCapacity = 32;
}  // namespace

MainThreadQueue::MainThreadQueue() {
  listNoDelayActions.reserve(InitialCapacity);
  listDelayedActions.reserve(InitialCapacity);
  currentActions.reserve(InitialCapacity);
  currentDelayed.reserve(InitialCapacity);
}

void MainThreadQueue::EnqueueImmediate(QueueAction action, std::any param) {
  std::lock_guard lock(immediateMutex_);
  listNoDelayActions.push_back({std::move(action), std::move(param)});
  immediateCount_.store(int(listNoDelayActions.size()), std::memory_order_release);
}

void MainThreadQueue::EnqueueDelayed(QueueAction action, std::any param, double dueTime) {
  std::lock_guard lock(delayedMutex_);
  listDelayedActions.push_back({std::move(action), std::move(param), dueTime});
  delayedCount_.store(int(listDelayedActions.size()), std::memory_order_release);
}

void MainThreadQueue::Drain(double gameClock) {
  // Only this drain removes delayed items and enqueues append, so the first `delayedAtStart`
  // items are the ones queued before the drain; an immediate action that queues an item already
  // due (a negative delay) still waits for the next frame.
  const size_t delayedAtStart = size_t(delayedCount_.load(std::memory_order_acquire));
  if (immediateCount_.load(std::memory_order_acquire) > 0) {
    {
      std::lock_guard lock(immediateMutex_);
      currentActions.clear();
      for (NoDelayedQueueItem& item : listNoDelayActions) currentActions.push_back(std::move(item));
      listNoDelayActions.clear();
      immediateCount_.store(0, std::memory_order_release);
    }
    for (NoDelayedQueueItem& item : currentActions) {
      if (item.action) item.action(item.param);
    }
    // Drops what the actions captured now rather than at the next drain.
    currentActions.clear();
  }

  if (delayedAtStart > 0) {
    {
      std::lock_guard lock(delayedMutex_);
      currentDelayed.clear();
      // One pass that moves due items out and closes the gaps, keeping the order of both.
      size_t kept = 0;
      for (size_t i = 0; i < listDelayedActions.size(); ++i) {
        DelayedQueueItem& item = listDelayedActions[i];
        if (i < delayedAtStart && item.time <= gameClock) {
          currentDelayed.push_back(std::move(item));
        } else {
          if (kept != i) listDelayedActions[kept] = std::move(item);
          ++kept;
        }
      }
      listDelayedActions.resize(kept);
      delayedCount_.store(int(kept), std::memory_order_release);
    }
    for (DelayedQueueItem& item : currentDelayed) {
      if (item.action) item.action(item.param);
    }
    currentDelayed.clear();
  }
}
