#pragma once
// A callback slot that a copy (Instantiate) does not inherit: a callback set by code belongs to
// the code that set it and usually refers to the original object.

#include "platform/core/SmallCallback.h"

#include <utility>

namespace platform {

class CodeCallback {
 public:
  CodeCallback() = default;
  CodeCallback(const CodeCallback&) {}
  CodeCallback& operator=(const CodeCallback&) = delete;

  void Set(SmallCallback callback) { callback_ = std::move(callback); }
  explicit operator bool() const { return bool(callback_); }
  // Empties the slot and hands its callback over.
  SmallCallback Take() { return std::exchange(callback_, nullptr); }
  // Runs a copy, so the callback may replace itself (or destroy the slot's owner) while it runs.
  void Run() const {
    if (!callback_) return;
    SmallCallback running = callback_;
    running();
  }

 private:
  SmallCallback callback_;
};

}  // namespace platform
