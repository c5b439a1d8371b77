// The listener list core raises its changes through: order, owners that go away, and listeners
// that subscribe while a raise runs.

#include "core/Signal.h"

#include "platform/core/Handle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(SignalTest, EveryListenerHearsTheValueInSubscriptionOrder) {
  Signal<int> signal;
  std::vector<std::string> heard;
  signal.Subscribe([&](int value) { heard.push_back("a" + std::to_string(value)); });
  platform::Trackable owner;
  signal.Subscribe(&owner, [&](int value) { heard.push_back("b" + std::to_string(value)); });
  signal.Subscribe([&](int value) { heard.push_back("c" + std::to_string(value)); });
  signal.Raise(7);
  EXPECT_EQ(heard, (std::vector<std::string>{"a7", "b7", "c7"}));
}

TEST(SignalTest, AListenerFallsSilentOnceItsOwnerIsGone) {
  Signal<> signal;
  int early = 0, gone = 0, late = 0;
  signal.Subscribe([&] { ++early; });
  auto owner = std::make_unique<platform::Trackable>();
  signal.Subscribe(owner.get(), [&] { ++gone; });
  signal.Subscribe([&] { ++late; });
  signal.Raise();
  owner.reset();
  signal.Raise();
  EXPECT_EQ(early, 2);
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(late, 2) << "the listeners after a silent one still hear";
}

TEST(SignalTest, AListenerSubscribedDuringARaiseHearsFromTheNextOne) {
  Signal<int> signal;
  std::vector<int> added;
  signal.Subscribe([&](int) {
    // Enough subscriptions to outgrow the list's first block while this listener runs.
    for (int i = 0; i < 100; ++i) signal.Subscribe([&added](int value) { added.push_back(value); });
  });
  signal.Raise(1);
  EXPECT_TRUE(added.empty());
  signal.Raise(2);
  EXPECT_EQ(added.size(), 100u);
  EXPECT_EQ(added.front(), 2);
}

}  // namespace
