#pragma once
// A non-owning reference that knows when its target is gone. Targets derive from `Trackable`;
// a handle taken from one turns null once the target is destroyed, so tweens, routines,
// pool entries and dialog callbacks can outlive what they point at safely.

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform {

class Trackable {
 public:
  Trackable() : life_(std::make_shared<char>(0)) {}
  // A copy is a new object with a life of its own.
  Trackable(const Trackable&) : life_(std::make_shared<char>(0)) {}
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { destroyed_.fetch_add(1, std::memory_order_relaxed); }

  std::weak_ptr<void> LifeToken() const { return life_; }
  // Counts destroyed trackables. While it stands still, every target found alive before still
  // lives, so what checks many targets every frame need not look at each one again.
  static std::uint64_t Destroyed() { return destroyed_.load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<char> life_;
  static inline std::atomic<std::uint64_t> destroyed_{0};
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : target_(target) {
    if (target) life_ = static_cast<const Trackable*>(target)->LifeToken();
  }
  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace platform
