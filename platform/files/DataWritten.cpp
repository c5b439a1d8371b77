/*
 * Keeps one process-wide listener; notifying calls it directly, before returning, and does nothing
 * when it is empty.
 */
#include "platform/files/DataWritten.h"

#include <utility>

namespace platform {
namespace {

std::function<void()>& Listener() {
  static std::function<void()> listener;
  return listener;
}

}  // namespace

void SetDataWrittenListener(std::function<void()> listener) { Listener() = std::move(listener); }

void NotifyDataWritten() {
  if (Listener()) Listener()();
}

}  // namespace platform
