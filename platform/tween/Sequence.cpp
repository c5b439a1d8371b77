/*
 * Keeps a sorted list of entries and a sorted list of the times where they start or end. Insert
 * and InsertCallback lead to Add, which files the entry, records its boundaries and stretches the
 * duration. Render turns progress into a local time and walks there boundary by boundary; each
 * step goes through SyncTo to SyncSnapshot, which moves child tweens with Tween::MoveTo and runs
 * callbacks. local_ holds how far the walk has come, and a change of version_ ends it early.
 */
#include "platform/tween/Sequence.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

// The base default OutQuad would warp the timing of the contents: halfway through, the playhead
// would already stand at 0.75 of the length.
Sequence::Sequence(TweenCreateKey) {
  SetEase(Ease::Linear);
}

// --- building ---

bool Sequence::Accepts(const std::shared_ptr<Tween>& tween) const {
  const char* problem = nullptr;
  // The null test has to stay ahead of the tests that dereference the tween.
  if (killed_)
    problem = "the sequence is killed";
  else if (nested_)
    problem = "the sequence is itself inside a sequence";
  else if (!tween)
    problem = "the tween is null";
  else if (tween.get() == this)
    problem = "a sequence cannot contain itself";
  else if (!tween->IsActive())
    problem = "the tween is killed";
  else if (tween->IsNested())
    problem = "the tween is already in a sequence";
  if (!problem) return true;
  LogOnce(LogLevel::Warning, std::string("tween.sequence-reject.") + problem,
          std::string("a tween was not added to a sequence: ") + problem);
  return false;
}

Sequence& Sequence::Insert(float atTime, std::shared_ptr<Tween> tween) {
  if (!Accepts(tween)) return *this;
  // Negative times and NaN both become 0.
  const double placement = atTime > 0 ? atTime : 0;
  // Stored without the tween's delay, so a later Join lines up with the placement and not with the
  // delayed start.
  lastPlacement_ = placement;
  // Settled before FullDuration is read, since an endless tween would make the end, and so the
  // sequence's length, infinite.
  if (tween->loops_ < 0) {
    LogOnce(LogLevel::Warning, "tween.sequence-endless",
            "a tween looping forever was added to a sequence; it plays one loop there");
    tween->loops_ = 1;
  }
  tween->MakeNested();
  auto entry = MakePooled<Entry>();
  // Placed at 1 with a delay of 0.5 and two loops of 2 s, a tween starts at 1.5 and ends at 5.5.
  entry->start = placement + tween->delay_;
  const double end = entry->start + tween->FullDuration();
  entry->tween = std::move(tween);
  Add(std::move(entry), end);
  return *this;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
  return Insert(float(length_), std::move(tween));
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
  return Insert(float(lastPlacement_), std::move(tween));
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the length grows; lastPlacement_ stays, so a Join after an interval still goes back to
  // the tween placed before it.
  if (seconds > 0 && !killed_) {
    length_ += seconds;
    SetDuration(length_);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  return InsertCallback(float(length_), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback) {
  if (!callback || killed_) return *this;
  auto entry = MakePooled<Entry>();
  entry->start = atTime > 0 ? atTime : 0;
  entry->callback = MakePooled<Callback>(std::move(callback));
  // A callback takes no time, so its start and end fall together and Add stores a single boundary.
  const double end = entry->start;
  Add(std::move(entry), end);
  return *this;
}

void Sequence::Add(std::shared_ptr<Entry> entry, double end) {
  const double start = entry->start;
  // upper_bound lands behind entries with the same start, which keeps insertion order among
  // equals.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                             [](double s, const std::shared_ptr<Entry>& e) { return s < e->start; });
  entries_.insert(at, std::move(entry));
  if (boundaries_.empty()) boundaries_.reserve(2);  // a start and an end: the usual sequence
  for (double b : {start, end}) {
    auto it = std::lower_bound(boundaries_.begin(), boundaries_.end(), b);
    if (it == boundaries_.end() || *it != b) boundaries_.insert(it, b);
  }
  length_ = std::max(length_, end);
  SetDuration(length_);
}

// --- playing ---

void Sequence::Render(double progress, int, bool silent) {
  const unsigned version = version_;
  double target = progress * length_;
  target = std::clamp(target, 0.0, length_);
  // Equality counts as forward, so a callback at time 0 fires on a first render that stays at 0.
  const bool forward = target >= local_;
  // Cut at every boundary strictly between where the contents stand and the target. The
  // boundaries are looked up afresh each cut: a callback may have added entries.
  for (;;) {
    // With boundaries 0, 1, 3 and 4, a move from 0.5 to 3.5 stops at 1, 3 and 3.5.
    double step = target;
    if (forward) {
      auto it = std::upper_bound(boundaries_.begin(), boundaries_.end(), local_);
      if (it != boundaries_.end() && *it < target) step = *it;
    } else {
      auto it = std::lower_bound(boundaries_.begin(), boundaries_.end(), local_);
      if (it != boundaries_.begin() && *std::prev(it) > target) step = *std::prev(it);
    }
    // Stored before the contents are synced, so a callback that moves the sequence again starts
    // from this step.
    local_ = step;
    if (!SyncTo(step, forward, silent, version) || step == target) return;
  }
}

bool Sequence::SyncTo(double local, bool forward, bool silent, unsigned version) {
  // One spare buffer for every sequence, never freed (sequences may move during shutdown); a
  // move under way elsewhere (one re-entered from a callback) holds it, and this one makes its own.
  static auto& spare = *new std::vector<std::shared_ptr<Entry>>();
  std::vector<std::shared_ptr<Entry>> snapshot = std::move(spare);
  snapshot.assign(entries_.begin(), entries_.end());
  const bool synced = SyncSnapshot(snapshot, local, forward, silent, version);
  snapshot.clear();  // may free entries, and with them callbacks that move other sequences
  // Moving the spare out left it empty, but a nested pass may have put its own buffer back by now;
  // the larger one is kept.
  if (snapshot.capacity() > spare.capacity()) spare = std::move(snapshot);
  return synced;
}

bool Sequence::SyncSnapshot(const std::vector<std::shared_ptr<Entry>>& snapshot, double local, bool forward,
                            bool silent, unsigned version) {
  auto interrupted = [&] { return version != version_ || killed_; };
  if (forward) {
    for (const auto& entry : snapshot) {
      const double raw = local - entry->start;
      if (raw < 0) break;  // sorted by start: nothing later has begun
      if (entry->callback) {
        if (entry->fired) continue;
        // Set before the call, so a callback that moves the sequence forwards does not run itself
        // again. Silent moves set it too, without running anything.
        entry->fired = true;
        if (!silent) {
          auto keep = entry->callback;
          (*keep)();
        }
      } else {
        Tween& tween = *entry->tween;
        // A child may have died because its target was destroyed; the others play on.
        if (!tween.IsActive()) continue;
        const double full = tween.FullDuration();
        const double want = std::min(raw, full);
        // The first test lets a child render even at 0 and so read its start value. The last
        // catches a zero-length child, whose position never falls behind.
        if (!tween.HasRendered() || tween.Position() < want || (raw >= full && !tween.IsComplete()))
          tween.MoveTo(want, true, silent);
      }
      if (interrupted()) return false;
    }
  } else {
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
      const Entry& entry = **it;
      const double raw = local - entry.start;
      if (entry.callback) {
        // A callback at time 0 never sees a negative raw, so arriving at 0 has to re-arm it as
        // well.
        if (entry.fired && (raw < 0 || local <= 0)) (*it)->fired = false;
        continue;
      }
      Tween& tween = *entry.tween;
      if (!tween.IsActive() || !tween.HasRendered()) continue;
      const double full = tween.FullDuration();
      const double want = std::clamp(raw, 0.0, full);
      // A zero-length child is never beyond the wanted position; only its complete flag shows that
      // there is something to undo.
      if (tween.Position() > want || (tween.IsComplete() && raw < full)) tween.MoveTo(want, false, silent);
      if (interrupted()) return false;
    }
  }
  return true;
}

// Restart and Rewind skip their move when the position is already 0, so callbacks fired at that
// point are re-armed here.
void Sequence::OnPlayheadReset() {
  for (auto& entry : entries_) entry->fired = false;
  local_ = 0;
}

// KillSilently is used because Kill ignores nested tweens. A child that is a sequence passes it on
// to its own children.
void Sequence::OnKilled() {
  for (auto& entry : entries_)
    if (entry->tween) entry->tween->KillSilently();
}

// Frees the children and whatever the callbacks captured; a pass still running holds its own copy
// of the list.
void Sequence::OnReleased() {
  entries_.clear();
  boundaries_.clear();
}

}  // namespace platform
