#pragma once
// Tells the player what happened to their stored progress, on the child "Panel" and its text
// "Panel/Label":
// - each storage notice (a damaged file kept aside, a file the system refused left in place, a
//   recovery; platform/files/StorageNotices.h) once, for ShowSeconds of real time, oldest first;
// - between them, for as long as progress is not being saved (a full or read-only disk, a save
//   file that cannot be written, saving stopped for the run): that it is not, and whether the
//   game keeps trying. It goes the frame saving works again.
// The log holds the details.

#include "platform/files/StorageNotices.h"
#include "platform/scene/Component.h"

#include <deque>
#include <string>

class SaveNotice : public platform::ComponentOf<SaveNotice> {
 public:
  static constexpr float ShowSeconds = 8.0f;

  void Start() override;
  void Update() override;

 private:
  // The term of the lasting state; empty while everything is saved.
  static std::string SavingTerm();
  void Show(const std::string& term, const platform::StorageNotice& notice);
  void Hide();

  std::deque<platform::StorageNotice> waiting;
  float remaining = 0;  // real seconds the notice on show stays
  std::string shownTerm;
};
