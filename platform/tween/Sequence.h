#pragma once
// A tween made of tweens and callbacks placed on its own timeline. It plays, loops, reverses and
// jumps like any tween; its contents follow its playhead.
//
// Placement. Append puts a tween at the current end (after any interval); Insert at a time;
// Join at the time of the previous Append/Insert/Join. A tween's own delay is added to its
// placement time; its loops must be finite (endless loops are taken as one, with a warning).
// The sequence's duration is the latest end among its contents and intervals.
//
// Playing. When the playhead moves, the contents are brought to it in time order: a move is cut
// at every start and end it crosses, so callbacks and completions fire chronologically even in
// one long frame. Moving forwards, contents are synced in order of placement time (insertion
// order among equals); moving backwards, in reverse, so the earliest tween's value is the one left
// at the start. Callbacks fire moving forwards only, once each time their time is reached; moving
// back before their time (or back to the start) re-arms them. Contents that have not started yet
// are not touched, so a value tween reads its start value when the playhead first reaches it.
//
// Sequences ease Linear by default. Incremental loops play like Restart. Contents may be added
// from callbacks while the sequence plays; a sequence inside another takes no more contents.

#include "platform/tween/Tween.h"
#include "platform/tween/TweenPool.h"

#include <memory>
#include <vector>

namespace platform {

class Sequence final : public Tween {
 public:
  // Use TweenManager::MakeSequence.
  explicit Sequence(TweenCreateKey);

  // Each takes ownership of a top-level tween that is alive and in no sequence yet (anything
  // else is logged and ignored); from then on the tween's own controls are ignored.
  Sequence& Append(std::shared_ptr<Tween> tween);
  Sequence& Insert(float atTime, std::shared_ptr<Tween> tween);
  Sequence& Join(std::shared_ptr<Tween> tween);
  // Lengthens the sequence by `seconds` of nothing at its end.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atTime, Callback callback);

 protected:
  void Render(double progress, int increments, bool silent) override;
  void OnPlayheadReset() override;
  void OnKilled() override;
  void OnReleased() override;

 private:
  struct Entry {
    double start = 0;
    std::shared_ptr<Tween> tween;        // null for a callback
    std::shared_ptr<Callback> callback;  // null for a tween
    bool fired = false;                  // callbacks: reached since last re-armed
  };

  bool Accepts(const std::shared_ptr<Tween>& tween) const;
  void Add(std::shared_ptr<Entry> entry, double end);
  // Brings every entry to local time `local`; false when a callback interrupted the move.
  bool SyncTo(double local, bool forward, bool silent, unsigned version);
  bool SyncSnapshot(const std::vector<std::shared_ptr<Entry>>& snapshot, double local, bool forward, bool silent,
                    unsigned version);

  // By start time, insertion order among equals. Entries are shared so that a pass works on a
  // snapshot while callbacks add entries or release the sequence.
  PooledVector<std::shared_ptr<Entry>> entries_;
  PooledVector<double> boundaries_;  // sorted, unique starts and ends of the entries
  double length_ = 0;
  double lastPlacement_ = 0;
  double local_ = 0;  // the local time the contents were last synced to
};

}  // namespace platform
