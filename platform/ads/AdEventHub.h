#pragma once
// Handler storage and the main-thread executor that the ad backends share. Raising an event holds
// the dispatch lock for the handler's whole run: that is what lets Set() and Clear() promise that
// no replaced handler is still running when they return. Lock order: the dispatch lock may be
// held while a handler calls into the backend, never the other way round.

#include "platform/ads/AdSdk.h"

#include <array>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

class AdEventHub {
 public:
  void Set(AdFormat format, AdEvents events);
  void SetInitialized(std::function<void()> onInitialized);
  // Drops every handler and the initialisation callback.
  void Clear();

  // Calls the handler `event` of `format` on this thread, if one is set.
  template <typename... Params, typename... Args>
  void Raise(AdFormat format, std::function<void(Params...)> AdEvents::*event, Args&&... args) {
    std::lock_guard lock(dispatchMutex_);
    const auto& handler = events_[AdFormatIndex(format)].*event;
    if (handler) handler(std::forward<Args>(args)...);
  }
  void RaiseInitialized();

  // Queues an action for RunPosted(); any thread.
  void Post(std::function<void()> action);
  // Runs, in order and outside every lock, the actions queued before this call.
  void RunPosted();

 private:
  std::mutex dispatchMutex_;
  std::array<AdEvents, AdFormatCount> events_;
  std::function<void()> onInitialized_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace platform
