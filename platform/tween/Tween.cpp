/*
 * Moves a tween's playhead and turns each position into a rendered progress and milestone
 * callbacks. Frames come in through Advance, while Restart, Rewind, Complete and Goto jump; both
 * routes end in MoveTo, which clamps, renders, updates the completion state and then fires. The
 * jumping controls bump version_ before they move, and code that continues after a callback
 * compares its saved copy, so the newest jump or kill wins. A kill only marks the tween; Release
 * drops its callbacks later.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenPool.h"

#include <cmath>
#include <limits>
#include <utility>

namespace platform {
namespace {

// An empty callback becomes a null pointer, so Fire has only the pointer to test.
std::shared_ptr<Tween::Callback> Wrap(Tween::Callback callback) {
  if (!callback) return nullptr;
  return MakePooled<Tween::Callback>(std::move(callback));
}

}  // namespace

// --- settings ---

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  // A nested tween never waits by itself, so its delay is kept marked as fully elapsed.
  if (nested_) delayElapsed_ = delay_;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1, the endless marker: -5 gives -1, 0 gives 1, 3 stays 3.
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetTimeBase(TimeBase timeBase) {
  timeBase_ = timeBase;
  return *this;
}

Tween& Tween::SetTarget(const Trackable* target) {
  hasTarget_ = target != nullptr;
  target_ = target;
  targetLife_ = target ? target->LifeToken() : std::weak_ptr<void>();
  // Forgets the cached check, which was made for the previous target, so TargetGone examines the
  // new one.
  targetSeenAt_ = NotSeen;
  return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
  onUpdate_ = Wrap(std::move(callback));
  return *this;
}

Tween& Tween::OnStepComplete(Callback callback) {
  onStepComplete_ = Wrap(std::move(callback));
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  onComplete_ = Wrap(std::move(callback));
  return *this;
}

Tween& Tween::OnRewind(Callback callback) {
  onRewind_ = Wrap(std::move(callback));
  return *this;
}

// --- control ---

bool Tween::Controllable() const {
  if (killed_) return false;
  if (nested_) {
    WarnNestedControl();
    return false;
  }
  return true;
}

void Tween::WarnNestedControl() const {
  LogOnce(LogLevel::Warning, "tween.nested-control",
          "a tween inside a sequence was controlled directly; its sequence drives it, the call is ignored");
}

void Tween::Play() {
  if (!Controllable()) return;
  // With no room left in the current direction the tween stays stopped: at position 0 going
  // backwards, or complete going forwards.
  playing_ = backwards_ ? position_ > 0 : !complete_;
}

void Tween::Pause() {
  if (!Controllable()) return;
  playing_ = false;
}

void Tween::PlayForward() {
  if (!Controllable()) return;
  backwards_ = false;
  playing_ = !complete_;
}

void Tween::PlayBackwards() {
  if (!Controllable()) return;
  backwards_ = true;
  playing_ = position_ > 0;
}

void Tween::Restart(bool includeDelay) {
  if (!Controllable()) return;
  // Callbacks run by the move may drop the last outside reference; this one keeps the members
  // below valid until return.
  auto keepAlive = weak_from_this().lock();
  const unsigned version = ++version_;
  // A tween that has never rendered is not moved, so its target is not written before it starts.
  if (rendered_ && (position_ > 0 || complete_)) MoveTo(0, false, true);
  if (version != version_ || killed_) return;
  position_ = 0;
  complete_ = false;
  OnPlayheadReset();
  delayElapsed_ = includeDelay ? 0 : delay_;
  backwards_ = false;
  playing_ = true;
}

void Tween::Rewind(bool includeDelay) {
  if (!Controllable()) return;
  auto keepAlive = weak_from_this().lock();
  const unsigned version = ++version_;
  playing_ = false;
  backwards_ = false;
  delayElapsed_ = includeDelay ? 0 : delay_;
  if (rendered_ && (position_ > 0 || complete_)) MoveTo(0, false, false);
  if (version != version_ || killed_) return;
  complete_ = false;
  playing_ = false;
  OnPlayheadReset();
}

void Tween::Complete() {
  if (!Controllable() || complete_) return;
  const double full = FullDuration();
  // An endless tween has no end to jump to, so even Kill(true) just kills it where it stands.
  if (std::isinf(full)) return;
  auto keepAlive = weak_from_this().lock();
  ++version_;
  delayElapsed_ = delay_;
  MoveTo(full, true, false);
}

void Tween::Kill(bool complete) {
  if (!Controllable()) return;
  auto keepAlive = weak_from_this().lock();
  if (complete) Complete();
  // Completing may already have killed the tween through auto-kill or a callback; going on would
  // count the kill twice.
  if (killed_) return;
  killed_ = true;
  ++kills_;
  playing_ = false;
  ++version_;
  OnKilled();
}

void Tween::Goto(float seconds, bool andPlay) {
  if (!Controllable()) return;
  auto keepAlive = weak_from_this().lock();
  const unsigned version = ++version_;
  delayElapsed_ = delay_;
  double target = seconds < 0 ? 0 : seconds;
  if (target > FullDuration()) target = FullDuration();
  // A jump to the current position counts as forwards. The move uses this direction, but
  // backwards_ keeps the playing direction.
  MoveTo(target, target >= position_, false);
  if (version != version_ || killed_) return;
  playing_ = andPlay && (backwards_ ? position_ > 0 : !complete_);
}

// Skips the Controllable check, so unlike Kill it also works on a nested tween, whose target can
// vanish while its sequence plays.
void Tween::KillSilently() {
  if (killed_) return;
  killed_ = true;
  ++kills_;
  playing_ = false;
  ++version_;
  OnKilled();
}

void Tween::Release() {
  // TweenManager also releases tweens it drops because they became nested; those are alive and
  // must keep their callbacks.
  if (!killed_) return;
  onUpdate_.reset();
  onStepComplete_.reset();
  onComplete_.reset();
  onRewind_.reset();
  OnReleased();
}

void Tween::MakeNested() {
  nested_ = true;
  playing_ = false;
  delayElapsed_ = delay_;
}

// --- state ---

int Tween::CompletedLoops() const {
  if (duration_ <= 0) return complete_ ? 1 : 0;
  int loops = int(std::floor(position_ / duration_));
  // Rounding in the division must not report more loops than were set; endless tweens have no such
  // cap.
  if (loops_ > 0 && loops > loops_) loops = loops_;
  return loops;
}

double Tween::FullDuration() const {
  // Tested before the endless case, so a zero-length endless tween has length 0 and can complete.
  if (duration_ <= 0) return 0;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops_;
}

bool Tween::TargetGone() const {
  if (!hasTarget_) return false;
  const std::uint64_t destroyed = Trackable::Destroyed();
  // The weak pointer is looked at only after the destroyed count has changed. A gone target is not
  // cached, so later calls still return true.
  if (destroyed == targetSeenAt_) return false;
  if (targetLife_.expired()) return true;
  targetSeenAt_ = destroyed;
  return false;
}

// --- playhead ---

void Tween::Advance(double seconds) {
  // A frame that took no time on this tween's clock (time scale 0) leaves it exactly as it is:
  // no render, no OnUpdate.
  if (killed_ || !playing_ || seconds <= 0) return;
  if (!backwards_ && delayElapsed_ < delay_) {
    delayElapsed_ += seconds;
    if (delayElapsed_ < delay_) return;
    // Time left over after the delay is played in the same frame: delay 0.5, elapsed 0.4 and a
    // frame of 0.3 move the playhead by 0.2.
    seconds = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
  }
  MoveTo(backwards_ ? position_ - seconds : position_ + seconds, !backwards_, false);
}

void Tween::RenderProgress(double linearProgress, int loop, bool silent) {
  // Mirrored before easing, so an odd loop retraces the same curve: 0.25 is eased as 0.75.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) linearProgress = 1 - linearProgress;
  const int increments = loopType_ == LoopType::Incremental ? loop : 0;
  rendered_ = true;
  Render(EaseValue(ease_, linearProgress), increments, silent);
}

void Tween::RenderLocal(int loop, double local, bool silent) {
  // Needs a positive duration; MoveTo renders zero-length tweens through RenderProgress instead.
  RenderProgress(local / duration_, loop, silent);
}

bool Tween::Fire(const std::shared_ptr<Callback>& callback, unsigned version) {
  if (callback) {
    // The parameter refers to the member itself, which the callback may replace, so a copy holds
    // the running one.
    auto keep = callback;
    (*keep)();
  }
  // Play and Pause leave version_ alone, so calling them from a callback does not stop the
  // remaining milestones.
  return version == version_ && !killed_;
}

void Tween::MoveTo(double target, bool forward, bool silent) {
  if (killed_) return;
  if (TargetGone()) {
    KillSilently();
    return;
  }
  const unsigned version = version_;
  const double full = FullDuration();
  if (target < 0) target = 0;
  if (target > full) target = full;
  const double previous = position_;
  const bool firstRender = !rendered_;
  // Set before rendering, so callbacks run by the render already read the new position.
  position_ = target;

  // Splits a timeline position into its loop and the local time in it; the very end belongs
  // to the last loop rather than starting one more.
  auto split = [&](double position) {
    // With duration 2 and 3 loops, position 4 is loop 2 at local 0, while 6 is loop 2 at local 2,
    // not a loop 3.
    if (position >= full) return std::pair<int, double>(loops_ - 1, duration_);
    // Within the first loop (every frame of a tween that plays once): no division to make.
    if (position < duration_) return std::pair<int, double>(0, position);
    const int loop = int(std::floor(position / duration_));
    return std::pair<int, double>(loop, position - loop * duration_);
  };

  int loopsCrossed = 0;
  if (duration_ <= 0) {
    RenderProgress(forward ? 1.0 : 0.0, 0, silent);
  } else {
    const auto [previousLoop, previousLocal] = split(previous);
    const auto [loop, local] = split(target);
    if (!firstRender && loop != previousLoop) {
      // Finish the loop being left, then enter the new loop from its near end, so that a
      // sequence replays (or unplays) its contents instead of scrubbing across the seam.
      const bool jumps = loopType_ != LoopType::Yoyo;
      // With duration 2, a Restart move from 1.5 to 4.5 renders loop 0 at 2, loop 2 silently at 0,
      // then loop 2 at 0.5, and counts two crossings. Yoyo needs no silent entry, since
      // neighbouring loops meet at the same value.
      if (loop > previousLoop) {
        RenderLocal(previousLoop, duration_, silent);
        if (jumps && version == version_ && !killed_) RenderLocal(loop, 0, true);
        loopsCrossed = loop - previousLoop;
      } else {
        RenderLocal(previousLoop, 0, silent);
        if (jumps && version == version_ && !killed_) RenderLocal(loop, duration_, true);
      }
      if (version != version_ || killed_) return;
    }
    RenderLocal(loop, local, silent);
  }
  if (version != version_ || killed_) return;

  // Measured again: a sequence's callbacks may have lengthened it while it rendered.
  const double fullNow = FullDuration();
  // If a callback stretched the length from 2 to 3, a target clamped to 2 is no longer the end and
  // the tween plays on. The complete_ test keeps a tween resting at its end from completing again.
  const bool reachedEnd = forward && target >= fullNow && !complete_;
  // A zero-length tween has no position to leave: being complete is what it leaves moving back.
  const bool zeroLength = fullNow <= 0;
  const bool reachedStart = !forward && target <= 0 && (previous > 0 || (zeroLength && complete_));
  if (target < fullNow || (zeroLength && !forward)) complete_ = false;
  if (reachedEnd) {
    complete_ = true;
    ++loopsCrossed;
  }
  // Stopped before the callbacks run, so one that starts the tween again is not overruled here.
  if (!nested_ && (reachedEnd || reachedStart)) playing_ = false;
  if (silent) return;

  if (!Fire(onUpdate_, version)) return;
  // The final loop is counted in reachedEnd, so its step fires before OnComplete.
  for (int i = 0; i < loopsCrossed; ++i)
    if (!Fire(onStepComplete_, version)) return;
  if (reachedEnd) {
    if (!Fire(onComplete_, version)) return;
    // Reached only if OnComplete neither jumped nor killed the tween; a nested one is left alive
    // for its sequence to replay.
    if (autoKill_ && !nested_) Kill();
  }
  if (reachedStart) Fire(onRewind_, version);
}

}  // namespace platform
