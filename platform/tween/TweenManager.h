#pragma once
// Creates tweens, keeps the top-level ones alive until they are killed, and advances them once
// per frame. The engine owns one and reaches it through platform::Tweens().
//
// Frame order: Update advances the tweens that existed when it began, in creation order; a tween
// created during Update (by a callback) first moves in the next Update. Tweens killed during
// Update are dropped at its end. Tweens whose target is gone are killed silently before they move.
// Operations by id act on top-level tweens only (a tween inside a sequence is its sequence's);
// an empty id matches nothing.

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPool.h"
#include "platform/tween/ValueTween.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class TweenManager {
 public:
  TweenManager() = default;
  // Kills every tween silently: nothing may touch targets while the engine shuts down.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A tween of a value from where it stands when it starts to `end` over `duration` seconds;
  // it plays from the next Update (ease OutQuad unless set).
  template <typename T>
  std::shared_ptr<ValueTween<T>> To(std::type_identity_t<std::function<T()>> getter,
                                    std::type_identity_t<std::function<void(T)>> setter, T end,
                                    float duration) {
    return Create<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  }
  // An empty sequence that plays from the next Update; fill it before then.
  std::shared_ptr<Sequence> MakeSequence() { return Create<Sequence>(); }
  // Any concrete tween (its constructor takes a TweenCreateKey first), kept alive and played.
  template <typename T, typename... Args>
  std::shared_ptr<T> Create(Args&&... args) {
    auto tween = MakePooled<T>(TweenCreateKey(), std::forward<Args>(args)...);
    tweens_.push_back(tween);
    return tween;
  }

  // Advances game-time tweens by `scaledSeconds` and real-time ones by `unscaledSeconds`.
  void Update(float scaledSeconds, float unscaledSeconds);

  // Each returns how many top-level tweens with the id it acted on.
  int Kill(std::string_view id, bool complete = false);  // with `complete`, ends them first
  int Complete(std::string_view id);
  int Goto(std::string_view id, float seconds, bool andPlay = false);
  int Play(std::string_view id);
  int Pause(std::string_view id);
  // True while a top-level tween with the id is alive (with `playingOnly`: and playing).
  bool IsTweening(std::string_view id, bool playingOnly = false) const;
  // Kills the tweens linked to `target` by SetTarget; returns how many.
  int KillTarget(const Trackable* target, bool complete = false);
  void KillAll(bool complete = false);

  // Top-level tweens alive (playing, paused or kept at their end).
  int ActiveCount() const;

 private:
  // Runs `action` on a snapshot of the live top-level tweens matching `match`, so that callbacks
  // may create or kill tweens meanwhile; returns how many matched.
  int ForEach(const std::function<bool(const Tween&)>& match, const std::function<void(Tween&)>& action);
  // Drops killed and nested tweens from the list (those from index `from` on), unless a pass
  // over it is running.
  void Compact(size_t from = 0);
  // Empties a pass's buffer and keeps it as the spare when it is the larger one.
  void Recycle(std::vector<std::shared_ptr<Tween>>& buffer);

  std::vector<std::shared_ptr<Tween>> tweens_;
  // Kept between passes so that a pass allocates nothing once warm; a nested pass finds it taken
  // and uses a buffer of its own.
  std::vector<std::shared_ptr<Tween>> spare_;
  int busy_ = 0;  // passes over tweens_ in progress (Update or an operation, possibly nested)
};

}  // namespace platform
