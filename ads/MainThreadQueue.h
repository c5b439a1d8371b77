#pragma once
// Work handed to the game's main thread: two lock-guarded lists, one for work to run as soon as
// possible and one for work that waits until a game-clock time. The main thread drains both
// once per frame (AdsManager::Update, which runs while the time scale is 0 too).
//
// Threads. Enqueue* may be called from any thread; Drain only from the main thread. Each list has
// its own lock and no code holds both; actions run outside the locks, so an action may enqueue
// more work, which runs at the next drain. Shared ownership lets a hand-off thread finish its
// enqueue even while the scene that owns the queue is being torn down.
//
// Cost. After the first few frames the drain allocates nothing: its working lists keep their
// capacity, items are moved, not copied, and a drain with nothing pending is one atomic read
// per list.

#include <any>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

using QueueAction = std::function<void(const std::any&)>;

struct NoDelayedQueueItem {
  QueueAction action;
  std::any param;  // handed to `action`; the game passes none
};

struct DelayedQueueItem {
  QueueAction action;
  std::any param;
  double time = 0;  // game clock (scaled seconds) at or after which the item runs
};

class MainThreadQueue {
 public:
  MainThreadQueue();

  void EnqueueImmediate(QueueAction action, std::any param);
  // Runs at the first drain whose game clock is >= `dueTime`.
  void EnqueueDelayed(QueueAction action, std::any param, double dueTime);

  // Runs, in enqueue order, every immediate item queued before the call, then every delayed item
  // queued before the call and due at `gameClock`, in list order. What the actions queue waits
  // for the next drain.
  void Drain(double gameClock);

  int PendingImmediate() const { return immediateCount_.load(std::memory_order_acquire); }
  int PendingDelayed() const { return delayedCount_.load(std::memory_order_acquire); }

 private:
  std::mutex immediateMutex_;  // guards listNoDelayActions
  std::vector<NoDelayedQueueItem> listNoDelayActions;
  std::atomic<int> immediateCount_{0};

  std::mutex delayedMutex_;  // guards listDelayedActions
  std::vector<DelayedQueueItem> listDelayedActions;
  std::atomic<int> delayedCount_{0};

  // Main thread only.
  std::vector<NoDelayedQueueItem> currentActions;
  std::vector<DelayedQueueItem> currentDelayed;
};
