#pragma once
// Timed routines: coroutines that wait game time, real time or frames between their steps.
//
//   platform::Routine Countdown(ChipManager* self) {
//     while (true) {
//       self->RefreshBoosterListTime();
//       co_await platform::WaitForSeconds(1);
//     }
//   }
//   platform::Routines().Start(Countdown(this), "ChipCountDown", this);
//
// Write routines as functions or member functions: their parameters (and `this`) are copied
// into the frame, whereas the captures of a lambda coroutine die with the lambda object.
//
// Scheduling contract (RoutineScheduler):
//   - Start runs the routine at once, synchronously, up to its first co_await (or its end).
//   - Update(scaled, unscaled) is called once per frame, after the components' Update. It adds
//     the frame's durations to two clocks kept in double (game and real time) and resumes, in
//     start order, every routine whose wait is over. Each resumed routine runs to its next
//     co_await or its end.
//   - Every wait belongs to a frame: during Update, to the frame of that Update; anywhere else
//     (a component's Start or Update, which the engine runs before the routines' Update), to
//     the frame whose Update comes next. The wait's start T is that frame's clock after its
//     Update added the frame's time. A wait never ends in its own frame: each lasts at least
//     one frame, and a routine started or resumed during Update first resumes in a later one.
//     Code that runs after the routines' Update in the same frame (tween callbacks, LateUpdate)
//     cannot be told apart from the next frame's components and counts as that frame: its
//     waits may end one frame later than a strict reading, never earlier.
//   - WaitForSeconds(t) ends in the first later Update whose game clock is ≥ T + t, so it stands
//     still while the time scale is 0. Frame times arrive as float (0.02f is a little under
//     0.02), so the comparison allows a relative slack of 1e-6: fifty 0.02 s frames make 1 s.
//     WaitForSecondsRealtime does the same on the real clock; WaitForFrame ends in the Update
//     of the frame after its own.
//   - Stop, StopAll and StopAllOwnedBy may be called anywhere, from a routine too (itself
//     included). A stopped routine never resumes again and stops counting at once; its frame
//     (and so its locals) is destroyed as soon as nothing is running: right away when called
//     from outside a routine and outside Update, else once the outermost step or Update returns.
//     A routine that stops itself goes on to its next co_await, where it ends.
//   - A routine with an owner stops silently once the owner is destroyed (checked before every
//     resume and by IsRunning/Count).
//   - An exception that escapes a routine is logged with its name and ends that routine only.

#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a suspended routine waits for.
enum class RoutineWaitKind { Frame, GameSeconds, RealSeconds };

struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::Frame;
  double seconds = 0;
};

// The return type of a timed routine. Owns the coroutine frame until handed to Start;
// destroying an unstarted Routine frees its frame without running it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    // Created suspended: the scheduler decides when the first step runs.
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Kept after the end so the scheduler can see done() and destroy the frame itself.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using FrameHandle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False for a default-constructed or moved-from routine.
  bool Valid() const { return bool(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(FrameHandle handle) : handle_(handle) {}
  // Hands the frame over; the Routine is empty afterwards.
  FrameHandle Release();

  FrameHandle handle_ = nullptr;
};

namespace detail {
// The common part of the awaitables: they record what they wait for in the routine's promise.
struct RoutineAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::FrameHandle handle) const noexcept { handle.promise().wait = wait; }
  void await_resume() const noexcept {}
};
// Negative and NaN durations wait one frame, like 0.
double ClampWait(float seconds);
}  // namespace detail

// Waits `seconds` of game time (stands still at time scale 0).
struct WaitForSeconds : detail::RoutineAwaiter {
  explicit WaitForSeconds(float seconds)
      : RoutineAwaiter{{RoutineWaitKind::GameSeconds, detail::ClampWait(seconds)}} {}
};

// Waits `seconds` of real time (runs on at time scale 0).
struct WaitForSecondsRealtime : detail::RoutineAwaiter {
  explicit WaitForSecondsRealtime(float seconds)
      : RoutineAwaiter{{RoutineWaitKind::RealSeconds, detail::ClampWait(seconds)}} {}
};

// Waits until the next frame's Update.
struct WaitForFrame : detail::RoutineAwaiter {
  WaitForFrame() : RoutineAwaiter{{RoutineWaitKind::Frame, 0}} {}
};

// Names one started routine; stays valid (and reports not running) after the routine is gone.
struct RoutineHandle {
  std::uint64_t id = 0;  // 0: no routine
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  // Destroys every remaining frame; their locals are freed.
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `routine` up to its first wait and keeps it; a routine that ends in that first step
  // is not kept (the handle then reports not running). An empty routine is logged and ignored.
  RoutineHandle Start(Routine routine, std::string name = {}, const Trackable* owner = nullptr);
  // Stops one routine; unknown or finished handles are ignored.
  void Stop(RoutineHandle handle);
  // Stops every running routine started under `name`; an empty name stops nothing.
  void StopAll(std::string_view name);
  // Stops every running routine whose owner is `owner`.
  void StopAllOwnedBy(const Trackable* owner);

  // True while the routine has neither ended nor been stopped, and its owner (if any) lives.
  bool IsRunning(RoutineHandle handle) const;
  // Number of running routines (in the sense of IsRunning).
  int Count() const;

  // One frame: advances the game clock by `scaledSeconds` and the real clock by
  // `unscaledSeconds`, then resumes every routine whose wait is over.
  void Update(float scaledSeconds, float unscaledSeconds);

  // The clocks as Update has advanced them, in seconds.
  double GameClock() const { return gameClock_; }
  double RealClock() const { return realClock_; }

 private:
  struct Entry {
    std::uint64_t id = 0;
    std::string name;
    bool hasOwner = false;
    const Trackable* owner = nullptr;  // compared only, never dereferenced
    std::weak_ptr<void> ownerLife;
    Routine::FrameHandle frame = nullptr;
    bool stopped = false;  // stopped, ended or owner gone: never resumed again
    // The wait in progress: the frame it belongs to and its start on the waited clock.
    long long waitFrame = 0;
    bool waitStartKnown = false;
    double waitStart = 0;
  };

  bool Alive(const Entry& entry) const;
  // Runs one step of the entry; afterwards records its next wait or marks it ended.
  void Step(Entry& entry);
  void ArmWait(Entry& entry);
  bool WaitOver(const Entry& entry) const;
  // Destroys the frames of stopped routines when no step and no Update is running.
  void Reap();

  std::vector<std::unique_ptr<Entry>> entries_;  // in start order; pointers stay stable
  std::uint64_t nextId_ = 1;
  long long frame_ = 0;  // number of Updates so far
  double gameClock_ = 0;
  double realClock_ = 0;
  bool inUpdate_ = false;
  int busy_ = 0;          // Update or steps on the stack
  bool reaping_ = false;  // a frame destructor may stop more routines while we reap
};

}  // namespace platform
