#include "platform/tween/TweenManager.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

bool Live(const Tween& tween) {
  return tween.IsActive() && !tween.IsNested();
}

}  // namespace

TweenManager::~TweenManager() {
  // The count stays raised, so an operation called from a release never compacts. Every tween is
  // killed before the first one is released.
  ++busy_;
  auto tweens = std::move(tweens_);
  for (auto& tween : tweens) tween->KillSilently();
  for (auto& tween : tweens) tween->Release();
}

void TweenManager::Update(float scaledSeconds, float unscaledSeconds) {
  if (busy_ > 0) {
    LogOnce(LogLevel::Warning, "tween.nested-update",
            "TweenManager::Update was called from inside a tween pass; the call is ignored");
    return;
  }
  ++busy_;
  const size_t count = tweens_.size();
  const std::uint64_t killsBefore = Tween::Kills();
  size_t firstDead = count;      // the first tween of the pass found killed or nested
  std::uint64_t diedInStep = 0;  // tweens killed in their own step (or by its callbacks)
  for (size_t i = 0; i < count; ++i) {
    // The tween itself, not a reference into the list: callbacks may append to tweens_ and
    // reallocate it, but nothing leaves the list while a pass runs.
    Tween* tween = tweens_[i].get();
    if (Live(*tween)) {
      if (tween->TargetGone())
        tween->KillSilently();
      else
        tween->Advance(tween->GetTimeBase() == TimeBase::Scaled ? scaledSeconds : unscaledSeconds);
      if (!tween->IsActive()) ++diedInStep;
    }
    if (firstDead == count && !Live(*tween)) firstDead = i;
  }
  --busy_;
  // Nothing died: nothing to drop. Only the pass's own steps killed: nothing before the first of
  // them moves. A callback killed others too (maybe ones already passed): the whole list.
  const std::uint64_t kills = Tween::Kills() - killsBefore;
  if (kills > diedInStep)
    Compact(0);
  else if (firstDead < count)
    Compact(firstDead);
}

int TweenManager::ForEach(const std::function<bool(const Tween&)>& match,
                          const std::function<void(Tween&)>& action) {
  std::vector<std::shared_ptr<Tween>> matched = std::move(spare_);
  matched.clear();
  // All matching happens before the first action, so an id view is not read again once callbacks
  // can run.
  for (const auto& tween : tweens_)
    if (Live(*tween) && match(*tween)) matched.push_back(tween);
  ++busy_;
  // The snapshot keeps each tween alive through its action; one killed by an earlier action's
  // callback is still acted on and counted.
  for (const auto& tween : matched) action(*tween);
  --busy_;
  // Read before Recycle empties the buffer, which goes back before Compact so that Compact can
  // borrow it.
  const int count = int(matched.size());
  Recycle(matched);
  Compact();
  return count;
}

int TweenManager::Kill(std::string_view id, bool complete) {
  if (id.empty()) return 0;
  return ForEach([id](const Tween& t) { return t.Id() == id; }, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::Complete(std::string_view id) {
  if (id.empty()) return 0;
  return ForEach([id](const Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Complete(); });
}

int TweenManager::Goto(std::string_view id, float seconds, bool andPlay) {
  if (id.empty()) return 0;
  return ForEach([id](const Tween& t) { return t.Id() == id; },
                 [seconds, andPlay](Tween& t) { t.Goto(seconds, andPlay); });
}

int TweenManager::Play(std::string_view id) {
  if (id.empty()) return 0;
  return ForEach([id](const Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Play(); });
}

int TweenManager::Pause(std::string_view id) {
  if (id.empty()) return 0;
  return ForEach([id](const Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Pause(); });
}

bool TweenManager::IsTweening(std::string_view id, bool playingOnly) const {
  if (id.empty()) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& t) {
    return Live(*t) && t->Id() == id && (!playingOnly || t->IsPlaying());
  });
}

int TweenManager::KillTarget(const Trackable* target, bool complete) {
  if (!target) return 0;
  // Mostly asked of targets with no tween (a pooled node taken again): a plain scan answers that.
  const bool any = std::any_of(tweens_.begin(), tweens_.end(), [target](const std::shared_ptr<Tween>& t) {
    return t->Target() == target && Live(*t);
  });
  if (!any) return 0;
  return ForEach([target](const Tween& t) { return t.Target() == target; },
                 [complete](Tween& t) { t.Kill(complete); });
}

void TweenManager::KillAll(bool complete) {
  ForEach([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

// Counts instead of using the list's size, because killed tweens stay listed until the running
// pass ends.
int TweenManager::ActiveCount() const {
  return int(std::count_if(tweens_.begin(), tweens_.end(),
                           [](const std::shared_ptr<Tween>& t) { return Live(*t); }));
}

void TweenManager::Compact(size_t from) {
  if (busy_ > 0) return;
  std::vector<std::shared_ptr<Tween>> dropped = std::move(spare_);
  dropped.clear();
  size_t kept = std::min(from, tweens_.size());
  for (size_t i = kept; i < tweens_.size(); ++i) {
    if (!Live(*tweens_[i]))
      dropped.push_back(std::move(tweens_[i]));
    else if (kept++ != i)
      tweens_[kept - 1] = std::move(tweens_[i]);
  }
  tweens_.erase(tweens_.begin() + std::ptrdiff_t(kept), tweens_.end());
  // Released only once out of the list: a release may destroy captures whose destructors
  // reach back into this manager.
  for (auto& tween : dropped) tween->Release();
  Recycle(dropped);
}

void TweenManager::Recycle(std::vector<std::shared_ptr<Tween>>& buffer) {
  buffer.clear();  // may free tweens, whose captures may reach back into this manager
  // Compared only after the clear, since a pass run from a destructor may have put its own buffer
  // in spare_.
  if (buffer.capacity() > spare_.capacity()) spare_ = std::move(buffer);
}

}  // namespace platform
