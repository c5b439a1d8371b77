/*
 * Drives a Graphic's dissolve amount from elapsed game time. Play, Stop and Update share playing_
 * and the callback slot: Stop empties the slot without running it, while Update runs it as the
 * last step of a finished play.
 */
#include "platform/anim/DissolveEffect.h"

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/ui/Graphic.h"

namespace platform {

void DissolveEffect::Apply(float amount) {
  amount_ = amount;
  Graphic* graphic = GetComponent<Graphic>();
  if (graphic)
    graphic->SetDissolve(amount);
  else if (GetNode())
    LogOnce(LogLevel::Warning, "dissolve-no-graphic:" + GetNode()->Path(),
            fmt::format("dissolve effect on '{}' has no graphic to dissolve", GetNode()->Path()));
}

void DissolveEffect::Play(SmallCallback onComplete) {
  onComplete_.Set(std::move(onComplete));
  playing_ = true;
  elapsed_ = 0;
  Apply(0);
}

void DissolveEffect::Stop() {
  playing_ = false;
  onComplete_.Set({});
  Apply(0);
}

void DissolveEffect::Update() {
  if (!playing_) return;
  elapsed_ += Time().DeltaTime();
  // With a duration of 2, 0.5 s elapsed gives 0.25; the end is applied below as exactly 1, however
  // far the frame overshoots.
  if (elapsed_ < duration_) {
    Apply(float(elapsed_ / duration_));
    return;
  }
  // Cleared before the callback runs, so that a Play made inside it is not switched off again.
  playing_ = false;
  Apply(1);
  // Last: the callback may deactivate or destroy the node, or play again.
  if (SmallCallback finished = onComplete_.Take()) finished();
}

void DissolveEffect::OnDisable() {
  // A finished dissolve is left at 1, since Stop would make the graphic whole.
  if (playing_) Stop();
}

void DissolveEffect::Load(PropertyReader& reader) {
  float duration = duration_;
  reader.Read("duration", duration);
  SetDuration(duration);
}

}  // namespace platform
