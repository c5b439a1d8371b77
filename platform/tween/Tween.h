#pragma once
// The base of every tween: a timeline of one or more loops after an optional delay, played
// forwards or backwards from wherever it stands, with callbacks at its milestones.
//
// Timeline. The position runs from 0 to Duration() × loops (seconds, delay excluded). Each loop
// maps its local time through the ease to a progress that the subclass renders. Yoyo loops
// run their odd loops mirrored; Incremental loops shift each loop by the change of one loop
// (a sequence treats Incremental as Restart). The delay is waited only when playing forwards
// from the very start; Goto and PlayBackwards skip it.
//
// Milestones and callbacks, fired after the value has been rendered:
//   OnUpdate       every time the position is moved (frames while playing, Goto, Rewind);
//                  never during the delay.
//   OnStepComplete each loop boundary crossed moving forwards.
//   OnComplete     reaching the end moving forwards (again after it has been left); then a tween
//                  with auto-kill (the default) is killed, unless the callback moved it again.
//   OnRewind       reaching position 0 from above moving backwards (each time), or Rewind().
// Reaching either end stops playing; a kept-alive tween stays where it stands until played.
//
// Lifetime. Tweens are created through TweenManager, which keeps top-level tweens alive until
// they are killed; user code holds std::shared_ptr<Tween>. A killed tween is inert: every
// control is ignored and it never touches its target again. A tween linked to a target
// (SetTarget) is killed silently, without callbacks, once the target is destroyed. A tween
// inserted into a Sequence belongs to it: its own controls are ignored, the sequence drives it.
//
// Callbacks may create, control or kill any tween, this one included.

#include "platform/core/Handle.h"
#include "platform/core/SmallCallback.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class LoopType { Restart, Yoyo, Incremental };

// Which clock advances a tween: game time (stands still at time scale 0) or real time.
enum class TimeBase { Scaled, Unscaled };

class TweenManager;

// Proof of creation through TweenManager, which alone keeps top-level tweens alive and advances
// them; every concrete tween takes one as its first constructor argument.
class TweenCreateKey {
 private:
  friend class TweenManager;
  TweenCreateKey() = default;
};

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = SmallCallback;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- settings; configure before the tween first renders (a sequence reads them at Insert) ---
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // `loops` −1 repeats forever; 0 is taken as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(std::string id);
  // Keeps the tween alive at its end instead of killing it; it can then be replayed.
  Tween& SetAutoKill(bool autoKill);
  Tween& SetTimeBase(TimeBase timeBase);
  // Links the tween to an object: once it is destroyed the tween is killed silently.
  Tween& SetTarget(const Trackable* target);
  Tween& OnUpdate(Callback callback);
  Tween& OnStepComplete(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnRewind(Callback callback);

  // --- control (ignored on killed and nested tweens) ---
  void Play();  // resumes in the current direction
  void Pause();
  void PlayForward();                      // towards the end, from where it stands
  void PlayBackwards();                    // towards the start, from where it stands
  void Restart(bool includeDelay = true);  // to the start without OnRewind, then plays forwards
  void Rewind(bool includeDelay = true);   // to the start and paused; OnRewind if it moved
  // Jumps to the end (OnComplete, then auto-kill). No effect on tweens that loop forever.
  void Complete();
  // Kills the tween; with `complete` it first jumps to its end (firing OnComplete).
  void Kill(bool complete = false);
  // Jumps to `seconds` of the loop timeline (clamped), skipping any delay; pauses unless andPlay.
  void Goto(float seconds, bool andPlay = false);

  // --- state ---
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_; }
  bool IsBackwards() const { return backwards_; }
  // At its end, having arrived there forwards.
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return nested_; }
  const std::string& Id() const { return id_; }
  // The object given to SetTarget, for identity only (it may be gone: never dereference).
  const Trackable* Target() const { return target_; }
  TimeBase GetTimeBase() const { return timeBase_; }
  float Duration() const { return float(duration_); }  // one loop, seconds
  float Delay() const { return float(delay_); }
  int Loops() const { return loops_; }
  // Position on the loop timeline, seconds (0 .. Duration() × loops).
  float Elapsed() const { return float(position_); }
  int CompletedLoops() const;
  // Counts tweens killed (by any means); the manager compares it across a pass.
  static std::uint64_t Kills() { return kills_; }

 protected:
  Tween() = default;

  // Draws the tween at `progress` (eased, normally 0..1) of its current loop. `increments` is the
  // number of whole loop changes to add on top (Incremental loops; 0 otherwise). `silent` moves
  // (a loop restarting) must not fire callbacks of nested tweens.
  virtual void Render(double progress, int increments, bool silent) = 0;
  // The position was reset to the start by Restart or Rewind (a sequence re-arms its callbacks).
  virtual void OnPlayheadReset() {}
  // A killed sequence kills what it owns.
  virtual void OnKilled() {}
  // The owner let go of a killed tween: drop what may hold references (a sequence its entries).
  virtual void OnReleased() {}

  void SetDuration(double seconds) { duration_ = seconds < 0 ? 0 : seconds; }
  LoopType GetLoopType() const { return loopType_; }
  Ease GetEase() const { return ease_; }
  bool HasRendered() const { return rendered_; }
  double Position() const { return position_; }
  // Loop timeline length; infinite for endless loops.
  double FullDuration() const;
  bool TargetGone() const;
  // Kills without callbacks (the target is gone).
  void KillSilently();
  // Moves the playhead (sequence children are moved this way) and fires the milestones.
  void MoveTo(double position, bool forward, bool silent);
  // Marks the tween as owned by a sequence: the delay is folded into its insertion time.
  void MakeNested();

 private:
  friend class TweenManager;

  // One frame of playing: `seconds` of the tween's own clock.
  void Advance(double seconds);
  // Drops the callbacks of a killed tween so that captures referring back to it cannot keep it
  // alive in a cycle; called by the owner once the tween is no longer iterated.
  void Release();
  void RenderLocal(int loop, double local, bool silent);
  void RenderProgress(double linearProgress, int loop, bool silent);
  // Runs a callback unless the step was interrupted; false when the step must stop.
  bool Fire(const std::shared_ptr<Callback>& callback, unsigned version);
  void WarnNestedControl() const;
  bool Controllable() const;

  Ease ease_ = Ease::OutQuad;
  LoopType loopType_ = LoopType::Restart;
  TimeBase timeBase_ = TimeBase::Scaled;
  int loops_ = 1;
  double duration_ = 0;
  double delay_ = 0;
  double delayElapsed_ = 0;
  double position_ = 0;
  std::string id_;
  bool autoKill_ = true;
  bool playing_ = true;
  bool backwards_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool nested_ = false;
  bool rendered_ = false;
  bool hasTarget_ = false;
  const Trackable* target_ = nullptr;
  std::weak_ptr<void> targetLife_;
  // Trackable::Destroyed() when the target was last found alive: until it moves on, it still is.
  static constexpr std::uint64_t NotSeen = ~std::uint64_t(0);
  mutable std::uint64_t targetSeenAt_ = NotSeen;
  static inline std::uint64_t kills_ = 0;  // main thread only, like every tween
  // Bumped by every control that moves the playhead or kills, so a step interrupted by its own
  // callbacks stops instead of overwriting what the callback did.
  unsigned version_ = 0;
  // Shared so that a callback replacing itself while it runs stays alive until it returns.
  std::shared_ptr<Callback> onUpdate_, onStepComplete_, onComplete_, onRewind_;

  friend class Sequence;
};

}  // namespace platform
