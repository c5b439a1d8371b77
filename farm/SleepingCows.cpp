/*
 * Keeps each sleeping cow in two lists, one for its species and one for its wake frame, with its
 * slot in both stored in the cow. Add fills both lists, and BeginFrame wakes cows that are due or
 * whose plan is outdated. Waking goes through Remove, which keeps lists, slots and count in step.
 */
#include "farm/SleepingCows.h"

#include "farm/Cow.h"

namespace {

// Frames 1 and 4097 share bucket 1, so a sleep longer than MaxFrames would end too early.
std::size_t BucketOf(long long frame) {
  return static_cast<std::size_t>(frame % SleepingCows::MaxFrames);
}

}  // namespace

// Takes a cow out of `list`, where it stands at `slot`; the last one takes its place.
void SleepingCows::TakeOut(std::vector<Cow*>& list, int& slot, int Cow::Sleep::*slotOfMoved) {
  const auto index = static_cast<std::size_t>(slot);
  slot = -1;
  list[index] = list.back();
  list.pop_back();
  // Taking slot 1 of 4 moves the cow from slot 3 to 1; taking slot 3 moves none, and its -1 must
  // stay.
  if (index < list.size()) list[index]->sleep_.*slotOfMoved = int(index);
}

SleepingCows::~SleepingCows() {
  for (Species& kind : species_)
    for (Cow* cow : kind.sleepers) cow->sleep_.sleepers = nullptr;
}

void SleepingCows::BeginFrame(long long frame, float seconds, const MilkingTimeOf& milkingTime) {
  // Set before the early return, so Steady is current even with no sleepers.
  steady_ = seconds == lastSeconds_;
  lastSeconds_ = seconds;
  if (count_ == 0) return;
  if (seconds != seconds_) {
    WakeAll();
    return;
  }
  for (std::size_t i = 0; i < species_.size(); ++i) {
    Species& kind = species_[i];
    if (!kind.sleepers.empty() && milkingTime(int(i)) != kind.milkingTime) WakeSpecies(kind);
  }
  // Each Wake removes its cow from this very list, which ends the loop.
  std::vector<Cow*>& due = dueIn_[BucketOf(frame)];
  while (!due.empty()) Wake(*due.back());
}

void SleepingCows::WakeAll() {
  for (Species& kind : species_) WakeSpecies(kind);
}

void SleepingCows::WakeSpecies(Species& kind) {
  while (!kind.sleepers.empty()) Wake(*kind.sleepers.back());
}

void SleepingCows::Wake(Cow& cow) {
  // Back in the passes, with the frames it slept through still to take (Cow::Update).
  cow.sleep_.sleepers->Remove(cow);
  cow.SetFrameIdle(false);
}

void SleepingCows::Add(Cow& cow, long long wakeFrame, int species, float seconds, float milkingTime) {
  // One frame time serves all sleepers, so a differing newcomer wakes the others first.
  if (count_ > 0 && seconds != seconds_) WakeAll();
  seconds_ = seconds;
  const auto index = static_cast<std::size_t>(species);
  if (index >= species_.size()) species_.resize(index + 1);
  Species& kind = species_[index];
  // Sleepers planned with another milking time than this frame's have to look again.
  if (!kind.sleepers.empty() && kind.milkingTime != milkingTime) WakeSpecies(kind);
  kind.milkingTime = milkingTime;
  cow.sleep_.sleepers = this;
  cow.sleep_.species = species;
  cow.sleep_.wakeFrame = wakeFrame;
  cow.sleep_.speciesSlot = int(kind.sleepers.size());
  kind.sleepers.push_back(&cow);
  std::vector<Cow*>& due = dueIn_[BucketOf(wakeFrame)];
  cow.sleep_.dueSlot = int(due.size());
  due.push_back(&cow);
  ++count_;
}

void SleepingCows::Remove(Cow& cow) {
  Cow::Sleep& sleep = cow.sleep_;
  if (sleep.sleepers != this || sleep.dueSlot < 0) return;
  TakeOut(species_[std::size_t(sleep.species)].sleepers, sleep.speciesSlot, &Cow::Sleep::speciesSlot);
  // Finds the bucket from wakeFrame again, so that must not change during sleep.
  TakeOut(dueIn_[BucketOf(sleep.wakeFrame)], sleep.dueSlot, &Cow::Sleep::dueSlot);
  sleep.sleepers = nullptr;
  --count_;
}
