#pragma once
// Tells the player, once per run, that progress cannot be saved (a read-only or full disk, a
// file that cannot be read): the first frame the preferences store reports it is not saving,
// the child "Panel" shows for ShowSeconds of real time. The store keeps retrying meanwhile and
// the log holds the details.

#include "platform/scene/Component.h"

class SaveNotice : public platform::ComponentOf<SaveNotice> {
 public:
  static constexpr float ShowSeconds = 8.0f;

  void Start() override;
  void Update() override;

 private:
  void SetShown(bool on);

  bool told = false;
  float remaining = 0;
};
