#include "platform/ads/AdEventHub.h"

namespace platform {

void AdEventHub::Set(AdFormat format, AdEvents events) {
  std::lock_guard lock(dispatchMutex_);
  events_[AdFormatIndex(format)] = std::move(events);
}

void AdEventHub::SetInitialized(std::function<void()> onInitialized) {
  std::lock_guard lock(dispatchMutex_);
  onInitialized_ = std::move(onInitialized);
}

void AdEventHub::Clear() {
  std::lock_guard lock(dispatchMutex_);
  for (AdEvents& events : events_) events = AdEvents{};
  onInitialized_ = nullptr;
}

void AdEventHub::RaiseInitialized() {
  std::lock_guard lock(dispatchMutex_);
  if (onInitialized_) onInitialized_();
}

void AdEventHub::Post(std::function<void()> action) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(action));
}

void AdEventHub::RunPosted() {
  // Taking the batch first lets actions post more work (it runs next time) and keeps the lock
  // free while they run.
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(postedMutex_);
    batch.swap(posted_);
  }
  for (auto& action : batch) {
    if (action) action();
  }
}

}  // namespace platform
