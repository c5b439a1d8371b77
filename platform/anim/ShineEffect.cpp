/*
 * Feeds a Graphic a shine value that grows from 0 towards 1 with game time, then -1 when the play
 * ends. Play and Stop switch playing_ and the idle flag together. Update ends a play through Stop,
 * so a finished sweep and a cancelled one take the same path.
 */
#include "platform/anim/ShineEffect.h"

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/ui/Graphic.h"

namespace platform {

Graphic* ShineEffect::Target() const {
  Graphic* graphic = GetComponent<Graphic>();
  if (!graphic && GetNode())
    LogOnce(LogLevel::Warning, "shine-no-graphic:" + GetNode()->Path(),
            fmt::format("shine effect on '{}' has no graphic to shine on", GetNode()->Path()));
  return graphic;
}

// Called during a running shine, this restarts it from 0.
void ShineEffect::Play() {
  playing_ = true;
  SetFrameIdle(false);
  elapsed_ = 0;
  if (Graphic* graphic = Target()) graphic->SetShine(0);
}

void ShineEffect::Stop() {
  // Leaves the graphic alone when nothing is playing, so OnDisable can call this unconditionally.
  if (!playing_) return;
  playing_ = false;
  SetFrameIdle(true);
  if (Graphic* graphic = Target()) graphic->SetShine(-1);
}

void ShineEffect::Update() {
  if (!playing_) return;
  elapsed_ += Time().DeltaTime();
  if (elapsed_ >= duration_) {
    Stop();
    return;
  }
  if (Graphic* graphic = Target()) graphic->SetShine(float(elapsed_ / duration_));
}

void ShineEffect::OnDisable() {
  Stop();
}

void ShineEffect::Load(PropertyReader& reader) {
  float duration = duration_;
  reader.Read("duration", duration);
  SetDuration(duration);
}

}  // namespace platform
