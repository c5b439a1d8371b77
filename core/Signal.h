#pragma once
// One kind of change the game core tells the floors above about (a currency's new total, a level
// reached, a rewarded video becoming ready), so core never calls the interface that shows it.
// Listeners hear each raise in subscription order, in the same call. A listener subscribed with
// an owner falls silent once the owner is gone, so a scene's components can subscribe to a
// manager that outlives them. A listener may subscribe others while it runs; those first hear
// the next raise.

#include "platform/core/Handle.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  void Subscribe(Listener listener) { listeners_.push_back({{}, false, std::move(listener)}); }
  void Subscribe(const platform::Trackable* owner, Listener listener) {
    listeners_.push_back(
        {platform::Handle<const platform::Trackable>(owner), owner != nullptr, std::move(listener)});
  }

  // Raising with no listener does nothing.
  void Raise(const Args&... args) const {
    // By index over the count at the start: a deque keeps the running listener in place while
    // another is appended.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& entry = listeners_[i];
      if (entry.owned && !entry.owner) continue;
      entry.listener(args...);
    }
  }

 private:
  struct Entry {
    platform::Handle<const platform::Trackable> owner;
    bool owned = false;
    Listener listener;
  };
  std::deque<Entry> listeners_;
};
