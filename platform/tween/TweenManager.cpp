#include "platform/tween/TweenManager.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform {
namespace {

bool Live(const Tween& tween) {
  return tween.IsActive() && !tween.IsNested();
}

}  // namespace

TweenManager::~TweenManager() {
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
  for (size_t i = 0; i < count; ++i) {
    // A copy, not a reference: callbacks may append to tweens_ and reallocate it.
    std::shared_ptr<Tween> tween = tweens_[i];
    if (!Live(*tween)) continue;
    if (tween->TargetGone()) {
      tween->KillSilently();
      continue;
    }
    tween->Advance(tween->GetTimeBase() == TimeBase::Scaled ? scaledSeconds : unscaledSeconds);
  }
  --busy_;
  Compact();
}

int TweenManager::ForEach(const std::function<bool(const Tween&)>& match,
                          const std::function<void(Tween&)>& action) {
  std::vector<std::shared_ptr<Tween>> matched;
  for (const auto& tween : tweens_)
    if (Live(*tween) && match(*tween)) matched.push_back(tween);
  ++busy_;
  for (const auto& tween : matched) action(*tween);
  --busy_;
  Compact();
  return int(matched.size());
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
  return ForEach([target](const Tween& t) { return t.Target() == target; },
                 [complete](Tween& t) { t.Kill(complete); });
}

void TweenManager::KillAll(bool complete) {
  ForEach([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::ActiveCount() const {
  return int(std::count_if(tweens_.begin(), tweens_.end(),
                           [](const std::shared_ptr<Tween>& t) { return Live(*t); }));
}

void TweenManager::Compact() {
  if (busy_ > 0) return;
  std::vector<std::shared_ptr<Tween>> dropped;
  auto keep = std::stable_partition(tweens_.begin(), tweens_.end(),
                                    [](const std::shared_ptr<Tween>& t) { return Live(*t); });
  dropped.assign(std::make_move_iterator(keep), std::make_move_iterator(tweens_.end()));
  tweens_.erase(keep, tweens_.end());
  // Released only once out of the list: a release may destroy captures whose destructors
  // reach back into this manager.
  for (auto& tween : dropped) tween->Release();
}

}  // namespace platform
