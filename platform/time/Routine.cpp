#include "platform/time/Routine.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform {
namespace {

// Frame times arrive as float; a sum of them can fall short of the decimal total they stand
// for by about one float rounding (6e-8) relative. The slack is well above that and well
// below any frame.
constexpr double RelativeSlack = 1e-6;

double NonNegative(float seconds) {
  return seconds > 0 ? double(seconds) : 0.0;
}

std::string DescribeError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

namespace detail {
double ClampWait(float seconds) {
  return NonNegative(seconds);
}
}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::FrameHandle Routine::Release() {
  FrameHandle handle = handle_;
  handle_ = nullptr;
  return handle;
}

RoutineScheduler::~RoutineScheduler() {
  // Frame destructors may call back into the scheduler; whatever they start goes too.
  while (!entries_.empty()) {
    std::vector<std::unique_ptr<Entry>> all = std::move(entries_);
    entries_.clear();
    for (auto& entry : all) entry->stopped = true;
    for (auto& entry : all) entry->frame.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::string name, const Trackable* owner) {
  if (!routine.Valid()) {
    LogError("routine '{}' started without a body; ignored", name);
    return {};
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->name = std::move(name);
  if (owner) {
    entry->hasOwner = true;
    entry->owner = owner;
    entry->ownerLife = owner->LifeToken();
  }
  entry->frame = routine.Release();
  Entry& started = *entry;
  entries_.push_back(std::move(entry));
  RoutineHandle handle{started.id};
  Step(started);
  Reap();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& entry : entries_)
    if (entry->id == handle.id) {
      entry->stopped = true;
      break;
    }
  Reap();
}

void RoutineScheduler::StopAll(std::string_view name) {
  if (name.empty()) return;
  for (auto& entry : entries_)
    if (entry->name == name) entry->stopped = true;
  Reap();
}

void RoutineScheduler::StopAllOwnedBy(const Trackable* owner) {
  if (!owner) return;
  for (auto& entry : entries_)
    if (entry->hasOwner && entry->owner == owner) entry->stopped = true;
  Reap();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (auto& entry : entries_)
    if (entry->id == handle.id) return Alive(*entry);
  return false;
}

int RoutineScheduler::Count() const {
  return int(std::count_if(entries_.begin(), entries_.end(), [this](auto& e) { return Alive(*e); }));
}

void RoutineScheduler::Update(float scaledSeconds, float unscaledSeconds) {
  ++frame_;
  gameClock_ += NonNegative(scaledSeconds);
  realClock_ += NonNegative(unscaledSeconds);
  inUpdate_ = true;
  ++busy_;
  // Routines started by the steps below join the end of the list; their waits belong to this
  // frame, so going past the initial count would only skip them again.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped) continue;
    if (entry.hasOwner && entry.ownerLife.expired()) {
      entry.stopped = true;
      continue;
    }
    if (entry.waitFrame >= frame_) {
      // Armed outside Update before this frame's time was known: it starts counting now.
      if (!entry.waitStartKnown) {
        entry.waitStart =
            entry.frame.promise().wait.kind == RoutineWaitKind::RealSeconds ? realClock_ : gameClock_;
        entry.waitStartKnown = true;
      }
      continue;
    }
    if (WaitOver(entry)) Step(entry);
  }
  --busy_;
  inUpdate_ = false;
  Reap();
}

bool RoutineScheduler::Alive(const Entry& entry) const {
  return !entry.stopped && !(entry.hasOwner && entry.ownerLife.expired());
}

void RoutineScheduler::Step(Entry& entry) {
  ++busy_;
  entry.frame.resume();
  --busy_;
  Routine::promise_type& promise = entry.frame.promise();
  if (promise.error) {
    LogError("routine '{}' failed: {}; it is stopped", entry.name, DescribeError(promise.error));
    promise.error = nullptr;
    entry.stopped = true;
  } else if (entry.frame.done()) {
    entry.stopped = true;
  } else if (!entry.stopped) {
    ArmWait(entry);
  }
}

void RoutineScheduler::ArmWait(Entry& entry) {
  if (inUpdate_) {
    entry.waitFrame = frame_;
    entry.waitStartKnown = true;
    entry.waitStart =
        entry.frame.promise().wait.kind == RoutineWaitKind::RealSeconds ? realClock_ : gameClock_;
  } else {
    entry.waitFrame = frame_ + 1;
    entry.waitStartKnown = false;
  }
}

bool RoutineScheduler::WaitOver(const Entry& entry) const {
  const RoutineWait& wait = entry.frame.promise().wait;
  double elapsed = 0;
  switch (wait.kind) {
    case RoutineWaitKind::Frame:
      return true;
    case RoutineWaitKind::GameSeconds:
      elapsed = gameClock_ - entry.waitStart;
      break;
    case RoutineWaitKind::RealSeconds:
      elapsed = realClock_ - entry.waitStart;
      break;
  }
  return elapsed >= wait.seconds - wait.seconds * RelativeSlack;
}

void RoutineScheduler::Reap() {
  if (busy_ > 0 || reaping_) return;
  reaping_ = true;
  // Destroying a frame runs its locals' destructors, which may stop or start routines: each
  // round takes the stopped entries out of the list before destroying any of them.
  while (true) {
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& entry : entries_)
      if (entry->stopped) dead.push_back(std::move(entry));
    if (dead.empty()) break;
    entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
    for (auto& entry : dead) entry->frame.destroy();
  }
  reaping_ = false;
}

}  // namespace platform
