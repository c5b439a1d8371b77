// Everything of the ad layer that runs on more than one thread: the local network's worker, the
// fake's own event thread and the hand-off threads. Run under ThreadSanitizer.

#include "platform/ads/AdHandOff.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::seconds(10);  // only a broken build waits this long

// Events as they arrive, with the thread that raised each.
class EventLog {
 public:
  // Runs on whichever thread raises the event. The three vectors grow together under one lock, so
  // index i names the same event in each of them.
  void Add(std::string event) {
    // Notified under the lock, so a waiter that wakes cannot destroy the log mid-notify.
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
    threads_.push_back(std::this_thread::get_id());
    // Stamped in the handler itself, so a slow wake-up of the waiting test does not count towards
    // the measured time.
    times_.push_back(Clock::now());
    changed_.notify_all();
  }
  // Waits until `count` events have arrived; false when they did not in time.
  bool WaitFor(size_t count) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before the first sleep, so events that came in earlier count at
    // once. `count` is the total since the log was made, not the number of new events.
    return changed_.wait_for(lock, Patience, [&] { return events_.size() >= count; });
  }
  std::vector<std::string> Events() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, which the test can walk while the worker goes on adding.
    return events_;
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  Clock::time_point Time(size_t index) const {
    std::lock_guard lock(mutex_);
    // Throws when the event has not arrived, so wait for at least `index` + 1 events first.
    return times_.at(index);
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  std::vector<std::thread::id> threads_;
  std::vector<Clock::time_point> times_;
};

// The handlers hold `log` by reference and `name` by value: the log has to outlive them, while the
// name may be a temporary. Display failures and clicks are not logged.
AdEvents Logging(EventLog& log, const std::string& name) {
  AdEvents events;
  events.onLoaded = [&log, name] { log.Add(name + ":loaded"); };
  events.onLoadFailed = [&log, name](const AdError&) { log.Add(name + ":failed"); };
  events.onDisplayed = [&log, name] { log.Add(name + ":displayed"); };
  events.onHidden = [&log, name] { log.Add(name + ":hidden"); };
  events.onRewardEarned = [&log, name](const AdReward&) { log.Add(name + ":earned"); };
  return events;
}

std::unique_ptr<LocalAdNetwork> WorkerNetwork(LocalAdNetworkSettings network) {
  AdSettings settings;
  settings.network = network;
  return std::make_unique<LocalAdNetwork>(settings, LocalAdNetwork::EventThread::Worker);
}

TEST(AdThreadsLocalNetwork, EventsArriveOnOneWorkerThreadInOrder) {
  // Declared before the network, here and in the tests below, so that it is destroyed after it and
  // a late event still finds a live log.
  EventLog log;
  auto ads = WorkerNetwork({.latencySeconds = 0.01, .adSeconds = 0.0});
  ads->SetEvents(AdFormat::Rewarded, Logging(log, "rewarded"));
  ads->SetEvents(AdFormat::Interstitial, Logging(log, "interstitial"));
  ads->Load(AdFormat::Rewarded, "r");
  ads->Load(AdFormat::Interstitial, "i");
  // Both loads must be in before Show; their order relative to each other is left open.
  ASSERT_TRUE(log.WaitFor(2));
  ads->Show(AdFormat::Rewarded);
  ASSERT_TRUE(log.WaitFor(3));
  ads->Tick(0.0);  // the countdown of 0 s is over at once
  ads->PressClose();
  // Two loads, then displayed, earned and hidden make five.
  ASSERT_TRUE(log.WaitFor(5));

  std::vector<std::string> events = log.Events();
  // Compares from index 2 on, past the two load events whose order is not fixed.
  EXPECT_EQ(std::vector<std::string>(events.begin() + 2, events.end()),
            (std::vector<std::string>{"rewarded:displayed", "rewarded:earned", "rewarded:hidden"}));
  std::vector<std::thread::id> threads = log.Threads();
  for (std::thread::id id : threads) {
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(id, threads.front()) << "one worker raises every event";
  }
}

TEST(AdThreadsLocalNetwork, LoadOutcomeWaitsAtLeastTheLatency) {
  EventLog log;
  auto ads = WorkerNetwork({.latencySeconds = 0.2});
  ads->SetEvents(AdFormat::Rewarded, Logging(log, "rewarded"));
  // Taken before Load, so the measured span cannot be shorter than the real wait. Only a lower
  // bound is checked, since a busy machine may deliver later.
  Clock::time_point requested = Clock::now();
  ads->Load(AdFormat::Rewarded, "r");
  ASSERT_TRUE(log.WaitFor(1));
  EXPECT_GE(log.Time(0) - requested, std::chrono::milliseconds(200));
  EXPECT_TRUE(ads->IsReady(AdFormat::Rewarded));
}

TEST(AdThreadsLocalNetwork, FillZeroAndOfflineFailOnTheWorker) {
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "fill 0");
    EventLog log;
    // The offline pass uses a fill rate of 1, so only reachability can make it fail; the other
    // pass is reachable with a fill rate of 0.
    auto ads = WorkerNetwork({.fillRate = offline ? 1.0 : 0.0, .latencySeconds = 0.0, .reachable = !offline});
    ads->SetEvents(AdFormat::Rewarded, Logging(log, "rewarded"));
    ads->Load(AdFormat::Rewarded, "r");
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.Events(), (std::vector<std::string>{"rewarded:failed"}));
    EXPECT_NE(log.Threads().at(0), std::this_thread::get_id());
  }
}

TEST(AdThreadsLocalNetwork, RewardedClosedEarlyEarnsNothing) {
  EventLog log;
  auto ads = WorkerNetwork({.latencySeconds = 0.0, .adSeconds = 30.0});
  ads->SetEvents(AdFormat::Rewarded, Logging(log, "rewarded"));
  ads->Load(AdFormat::Rewarded, "r");
  ASSERT_TRUE(log.WaitFor(1));
  ads->Show(AdFormat::Rewarded);
  ASSERT_TRUE(log.WaitFor(2));
  // 29 of the 30 seconds pass, so the countdown still has one to go when the ad is closed.
  ads->Tick(29.0);
  ads->PressClose();
  // Loaded, displayed and hidden make three. A reward raised before the close would take the third
  // place and fail the check on the last event.
  ASSERT_TRUE(log.WaitFor(3));
  EXPECT_EQ(log.Events().back(), "rewarded:hidden");
  EXPECT_EQ(log.Events().size(), 3u) << "no reward earned";
}

// SetEvents/ClearEvents return only once the handler they replace has finished, so an owner may
// free what its handlers use right after the call.
TEST(AdThreadsLocalNetwork, ClearEventsWaitsForTheRunningHandler) {
  // Atomic because the worker, the clearing thread and this one share them without a lock.
  std::atomic<bool> entered{false}, release{false}, finished{false}, clearReturned{false};
  std::atomic<bool> finishedWhenCleared{false};
  std::atomic<int> calls{0};
  auto ads = WorkerNetwork({.latencySeconds = 0.0});
  AdEvents events;
  events.onLoaded = [&] {
    ++calls;
    // Tells the test that the handler is running; it then spins until `release`, which keeps it
    // running for as long as the test needs.
    entered = true;
    while (!release) std::this_thread::yield();
    finished = true;
  };
  ads->SetEvents(AdFormat::Rewarded, events);
  ads->Load(AdFormat::Rewarded, "r");
  for (auto start = Clock::now(); !entered && Clock::now() - start < Patience;) std::this_thread::yield();
  ASSERT_TRUE(entered);

  // ClearEvents blocks until the handler ends, and the handler waits for `release`, which this
  // thread sets. Calling it from here would deadlock.
  std::thread clearer([&] {
    ads->ClearEvents();
    // Read straight after the return. After the join below, `finished` would be true even if
    // ClearEvents had come back too early.
    finishedWhenCleared = finished.load();
    clearReturned = true;
  });
  // Gives the clearing thread time to get into ClearEvents. If it starts late the check still
  // passes, so the sleep cannot fail a correct build.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(clearReturned) << "ClearEvents returned while the handler still ran";
  release = true;
  clearer.join();
  EXPECT_TRUE(finishedWhenCleared);

  ads->Load(AdFormat::Rewarded, "r");
  EventLog after;
  ads->SetEvents(AdFormat::Interstitial, Logging(after, "interstitial"));
  ads->Load(AdFormat::Interstitial, "i");
  ASSERT_TRUE(after.WaitFor(1));  // the worker has passed the rewarded load too
  EXPECT_EQ(calls, 1) << "a cleared handler never runs again";
  ads->ClearEvents();  // `after` goes before `ads` does
}

TEST(AdThreadsLocalNetwork, HandlersMayCallTheNetworkAndQueueMainThreadWork) {
  auto ads = WorkerNetwork({.latencySeconds = 0.0});
  std::atomic<int> loads{0};
  std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<bool> ranOnMain{false};
  AdEvents events;
  events.onLoadFailed = [&](const AdError&) {
    // Failures one and two start another load from inside the handler, and the third queues the
    // main-thread work, so `loads` ends at 3. A network that held a non-recursive lock while
    // calling handlers would hang here.
    if (++loads < 3) ads->Load(AdFormat::Rewarded, "r");
    else ads->RunOnMainThread([&] { ranOnMain = std::this_thread::get_id() == mainThread; });
  };
  ads->SetEvents(AdFormat::Rewarded, events);
  // Makes each load fail, which is what drives the chain of retries.
  ads->SetReachable(false);
  ads->Load(AdFormat::Rewarded, "r");
  // Tick runs the queued work on this thread. It is called repeatedly because the moment the
  // worker queues that work is not known.
  for (auto start = Clock::now(); !ranOnMain && Clock::now() - start < Patience;) ads->Tick(0.0);
  EXPECT_TRUE(ranOnMain);
  EXPECT_EQ(loads, 3);
}

TEST(AdThreadsLocalNetwork, DestroyingWithEventsPendingDropsThem) {
  std::atomic<int> calls{0};
  {
    // The scope ends long before the 60 s latency does, so the load is still pending when the
    // network is destroyed.
    auto ads = WorkerNetwork({.latencySeconds = 60.0});
    AdEvents events;
    events.onLoaded = [&] { ++calls; };
    ads->SetEvents(AdFormat::Rewarded, events);
    ads->Load(AdFormat::Rewarded, "r");
  }
  EXPECT_EQ(calls, 0);
}

TEST(AdThreadsFakeSdk, RaisesOnTheCallingThreadOrItsOwn) {
  FakeAdSdk fake;
  EventLog log;
  fake.SetEvents(AdFormat::Rewarded, Logging(log, "rewarded"));
  fake.Load(AdFormat::Rewarded, "r");
  ASSERT_TRUE(fake.CompleteLoad(AdFormat::Rewarded));
  // Read without a wait: by default the handler has already run inside CompleteLoad.
  EXPECT_EQ(log.Threads().at(0), std::this_thread::get_id());

  fake.RaiseOnOwnThread(true);
  fake.Show(AdFormat::Rewarded);
  ASSERT_TRUE(fake.WatchShownAd(true));
  EXPECT_EQ(log.Events(), (std::vector<std::string>{"rewarded:loaded", "rewarded:displayed", "rewarded:earned",
                                                     "rewarded:hidden"}))
      << "each scripted call waits for its events";
  EXPECT_NE(log.Threads().back(), std::this_thread::get_id());
  EXPECT_EQ(fake.LastEventThread(), log.Threads().back());

  std::thread other([&] {
    // Switched back and called from a third thread, to tell "the calling thread" apart from "the
    // main thread".
    fake.RaiseOnOwnThread(false);
    fake.Load(AdFormat::Rewarded, "r");
    fake.FailLoad(AdFormat::Rewarded);
  });
  // Taken before the join, since a joined std::thread no longer reports the id it had.
  std::thread::id otherId = other.get_id();
  other.join();
  EXPECT_EQ(log.Threads().back(), otherId);
}

TEST(AdThreadsHandOff, RunsWorkOffTheCallerAndJoinsAtDestruction) {
  std::atomic<int> done{0};
  std::mutex mutex;
  std::vector<std::thread::id> threads;
  {
    AdHandOff handOff;
    for (int i = 0; i < 8; ++i) {
      handOff.Start([&] {
        // Keeps works unfinished when the scope ends, so the destructor really has something to
        // wait for.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
        ++done;
      });
    }
  }
  EXPECT_EQ(done, 8) << "the destructor waits for every thread";
  // No lock is needed here, as all the threads have been joined.
  for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(AdThreadsHandOff, WorksRunInTheOrderTheyWereStarted) {
  // The first work is held until every later one has been started: without the ordering the
  // later threads would run first.
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::vector<int> order;
  {
    AdHandOff handOff;
    handOff.Start([&] {
      std::unique_lock lock(mutex);
      // Waiting gives up the mutex, so a later work that ran out of turn could take it and record
      // its number first. The time limit ends the wait even if the release never comes.
      released.wait_for(lock, Patience, [&] { return release; });
      order.push_back(0);
    });
    for (int i = 1; i < 6; ++i) {
      // `i` is captured by value, because the loop has moved on by the time the work runs.
      handOff.Start([&, i] {
        std::lock_guard lock(mutex);
        order.push_back(i);
      });
    }
    // Time for the later threads to overtake the first, if nothing held them back.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
      // Set under the mutex, so the change cannot fall between the waiter's check and its sleep
      // and go unnoticed.
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    handOff.JoinAll();
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace platform
