// The main-thread queue and the hand-off of SDK events raised on other threads. Run under
// ThreadSanitizer.

#include "tests/ads/AdsTestSupport.h"

#include "ads/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using platform::AdFormat;

// Build() and one frame run before each test body, so a test's own Frame() calls are the first
// drains that can reach what it queues.
class AdsThreadsQueue : public ads_testing::AdsScene {
 protected:
  void SetUp() override {
    Build();
    Frame();
  }
};

TEST_F(AdsThreadsQueue, ItemsFromSeveralThreadsRunOnTheMainThreadInOrderAtTheNextDrain) {
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  for (int i = 0; i < 4; ++i) {
    // One after another, so the enqueue order is known.
    std::thread([&, i] {
      // The counter i is captured by value, because it changes before the action runs. The two
      // lists can be captured by reference, as the Frame() below runs the actions while they are
      // still in scope.
      AdsManager::instance->QueueOnMainThread(
          [&, i](const std::any&) {
            ran.push_back(i);
            threads.push_back(std::this_thread::get_id());
          },
          {});
    }).join();
  }
  // Queueing must not run anything by itself: an action run inside QueueOnMainThread would have
  // filled the list on the wrong thread before any frame.
  EXPECT_TRUE(ran.empty());
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
  for (std::thread::id id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(AdsThreadsQueue, ConcurrentEnqueuesAllArriveAndKeepEachThreadsOrder) {
  constexpr int PerThread = 200;
  std::mutex mutex;  // only to collect; actions run on the main thread anyway
  // One list for each producer, all created up front, so the outer vector never moves while
  // actions append to its lists.
  std::vector<std::vector<int>> seen(3);
  std::vector<std::thread> producers;
  for (int t = 0; t < 3; ++t) {
    // The thread takes its own copy of t. By reference it would read the loop counter while the
    // loop changes it.
    producers.emplace_back([&, t] {
      for (int i = 0; i < PerThread; ++i) {
        AdsManager::instance->QueueOnMainThread(
            [&, t, i](const std::any&) {
              std::lock_guard lock(mutex);
              seen[t].push_back(i);
            },
            {});
      }
    });
  }
  // Drain while they produce: nothing may be lost between drains.
  auto allSeen = [&] {
    std::lock_guard lock(mutex);
    return seen[0].size() + seen[1].size() + seen[2].size() == 3 * PerThread;
  };
  // The frame limit turns a lost item into a failed size check below. Without it the loop would
  // wait forever for the total of 600.
  for (int frames = 0; frames < 1'000'000 && !allSeen(); ++frames) Frame();
  // Producers may still be queueing if the loop stopped at its limit, so they are joined first and
  // one more frame then drains whatever is left. A std::thread destroyed while still joinable
  // would end the process.
  for (std::thread& producer : producers) producer.join();
  Frame();
  for (int t = 0; t < 3; ++t) {
    // Stops the test on a wrong count, so the indexing in the next loop stays in range. Order is
    // checked within each producer only, because the interleaving between producers is up to the
    // scheduler.
    ASSERT_EQ(seen[t].size(), size_t(PerThread));
    for (int i = 0; i < PerThread; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

TEST_F(AdsThreadsQueue, WorkQueuedDuringADrainRunsAtTheNextFrame) {
  std::vector<std::string> ran;
  manager->QueueOnMainThread(
      [&](const std::any&) {
        ran.push_back("first");
        // Queued from inside a running action, so the queue must accept new work during a drain
        // without deadlock. If that work ran in the same drain, an action that queues itself again
        // would never let the frame end.
        manager->QueueOnMainThread([&](const std::any&) { ran.push_back("chained"); }, {});
      },
      {});
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "chained"}));
}

TEST_F(AdsThreadsQueue, AnItemAlreadyDueQueuedDuringADrainWaitsForTheNextFrame) {
  std::vector<std::string> ran;
  manager->QueueOnMainThread(
      [&](const std::any&) {
        ran.push_back("immediate");
        // The delay of -1 puts the due time one second in the past, so this item is due the moment
        // it is queued. It must still wait for the next frame, just as undelayed work queued
        // during a drain does.
        manager->QueueOnMainThread([&](const std::any&) { ran.push_back("overdue"); }, {}, -1.0f);
      },
      {});
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"immediate"}));
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"immediate", "overdue"}));
}

TEST_F(AdsThreadsQueue, DelayedItemComesDueByGameTimeOnlyAndAfterImmediateWork) {
  std::vector<std::string> ran;
  // The delayed item is queued first on purpose: it must not hold back the immediate one behind
  // it.
  manager->QueueOnMainThread([&](const std::any&) { ran.push_back("delayed"); }, {}, 2.0f);
  manager->QueueOnMainThread([&](const std::any&) { ran.push_back("immediate"); }, {});
  time.SetTimeScale(0);
  Run(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"immediate"})) << "no game time passes at scale 0";
  time.SetTimeScale(1);
  // Only time at scale 1 counts towards the delay of 2: the 10 before it add nothing, 1.9 is still
  // too early, and 0.2 more makes 2.1.
  Run(1.9f);
  EXPECT_EQ(ran.size(), 1u);
  Run(0.2f);
  EXPECT_EQ(ran, (std::vector<std::string>{"immediate", "delayed"}));
}

TEST_F(AdsThreadsQueue, DelayedItemsKeepTheirOrderAndTheRestStaysQueued) {
  std::vector<int> ran;
  manager->QueueOnMainThread([&](const std::any&) { ran.push_back(1); }, {}, 0.5f);
  // The item due at 3.0 sits between two due at 0.5. It must not block the one queued after it,
  // and the two with equal delays must run in the order they were queued, giving 1, 2 and then 3.
  manager->QueueOnMainThread([&](const std::any&) { ran.push_back(3); }, {}, 3.0f);
  manager->QueueOnMainThread([&](const std::any&) { ran.push_back(2); }, {}, 0.5f);
  Run(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(manager->Queue()->PendingDelayed(), 1);
  // Brings the total to 3.1, just past the 3.0 of the item still waiting.
  Run(2.1f);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(AdsThreadsQueue, SdkEventsFromItsOwnThreadReachTheGameOnTheMainThread) {
  std::vector<std::thread::id> callbackThreads;
  manager->SetRewardCallback(RewardAdType::DoubleIncomeFiveMinute, nullptr,
                             [&] { callbackThreads.push_back(std::this_thread::get_id()); });
  sdk.RaiseOnOwnThread(true);
  sdk.CompleteLoad(AdFormat::Rewarded);
  // Settle() goes before Frame() so that the event raised on the other thread has been handed to
  // the queue by the time the frame drains it.
  Settle();
  Frame();
  ASSERT_TRUE(manager->IsLoaded());
  manager->ShowRewardedAd(RewardAdType::DoubleIncomeFiveMinute);
  sdk.Display();
  Settle();
  Frame();
  // The opening event has paused the game. The pause, too, takes effect through the main-thread
  // queue, in the frame above.
  EXPECT_EQ(time.TimeScale(), 0.0f);
  sdk.EarnReward();
  sdk.Close();
  // Proves that the events really came from another thread; otherwise the callback check at the
  // end would hold even without a hand-off.
  EXPECT_NE(sdk.LastEventThread(), std::this_thread::get_id());
  Settle();
  Frame();
  EXPECT_EQ(time.TimeScale(), 1.0f);
  // Comparing with a list of one entry checks two things: the reward was paid exactly once, and on
  // this thread.
  EXPECT_EQ(callbackThreads, (std::vector<std::thread::id>{std::this_thread::get_id()}));
}

TEST_F(AdsThreadsQueue, AnAdWatchedInOneBurstOfEventsEndsWithTheGameRunning) {
  // Opening, reward and close raised back to back: their hand-offs must reach the queue in that
  // order, or the opening's pause would land after the close and freeze the game.
  int paid = 0;
  manager->SetRewardCallback(RewardAdType::GetMoney, nullptr, [&] { ++paid; });
  // A wrong order between threads shows only in some runs, so the burst is repeated. Each round
  // must leave the game unpaused and have paid exactly once more, and the next round needs a newly
  // loaded ad.
  for (int round = 1; round <= 20; ++round) {
    sdk.CompleteLoad(AdFormat::Rewarded);
    Settle();
    Frame();
    ASSERT_TRUE(manager->IsLoaded());
    manager->ShowRewardedAd(RewardAdType::GetMoney);
    ASSERT_TRUE(sdk.WatchShownAd(true));
    Settle();
    Frame();
    ASSERT_EQ(time.TimeScale(), 1.0f) << "round " << round;
    ASSERT_EQ(paid, round);
  }
}

TEST(AdsThreadsQueueDrain, ItemsDueExactlyAtTheDrainRunAcrossManyDrains) {
  MainThreadQueue queue;
  int runs = 0;
  for (int frame = 0; frame < 100; ++frame) {
    for (int i = 0; i < 8; ++i) queue.EnqueueImmediate([&](const std::any&) { ++runs; }, {});
    // The due time equals the time passed to Drain, which must count as due. If only earlier times
    // counted, each delayed item would run one drain late and the one due at 99 would stay queued,
    // giving 899 runs.
    queue.EnqueueDelayed([&](const std::any&) { ++runs; }, {}, frame);
    queue.Drain(frame);
  }
  // 100 frames with 8 immediate items and 1 delayed item each.
  EXPECT_EQ(runs, 900);
  EXPECT_EQ(queue.PendingImmediate(), 0);
  EXPECT_EQ(queue.PendingDelayed(), 0);
}

}  // namespace
