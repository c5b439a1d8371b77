#include "ui/SaveNotice.h"

#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"

void SaveNotice::Start() { SetShown(false); }

void SaveNotice::Update() {
  if (!told && !platform::Prefs().IsSaving()) {
    told = true;
    remaining = ShowSeconds;
    SetShown(true);
    return;
  }
  if (remaining <= 0) return;
  // Real time: the notice must not outstay a paused game (a video) any more than a running one.
  remaining -= platform::Time().UnscaledDeltaTime();
  if (remaining <= 0) SetShown(false);
}

void SaveNotice::SetShown(bool on) {
  if (platform::Node* text = GetNode()->FindChecked("Panel")) text->SetActive(on);
}
