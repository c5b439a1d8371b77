/*
 * Simulates playback with a list of active voices and a log of starts and stops, both used under
 * one mutex. Play adds to both, and an explicit stop removes the voice and logs it. Advance counts
 * down the remaining time and drops finished voices without a log entry. The log therefore tells
 * what was started or cut off, while the list tells what is sounding now.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

Voice HeadlessAudio::Play(ClipId clip, bool loop) {
  std::string_view name = ClipName(clip);
  if (name.empty()) {
    LogOnce(LogLevel::Error, fmt::format("audio-play-unknown\n{}", clip),
            fmt::format("audio: cannot play clip id {}: it is not registered", clip));
    return {};
  }
  std::lock_guard lock(mutex_);
  // Serials count up from 1 and are not reused, so an old handle cannot match a voice started
  // later.
  Voice voice{nextSerial_++};
  active_.push_back(ActiveVoice{voice, clip, loop, ClipSeconds(clip)});
  events_.push_back(AudioEvent{AudioEvent::Kind::Play, std::string(name), loop, voice});
  return voice;
}

// The caller must already hold mutex_; locking it again here would be undefined, as std::mutex is
// not recursive. The event is recorded before the erase because the erase invalidates the
// iterator.
std::vector<HeadlessAudio::ActiveVoice>::iterator HeadlessAudio::StopLocked(
    std::vector<ActiveVoice>::iterator it) {
  events_.push_back(AudioEvent{AudioEvent::Kind::Stop, std::string(ClipName(it->clip)), it->loop, it->voice});
  return active_.erase(it);
}

void HeadlessAudio::Stop(Voice voice) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(active_.begin(), active_.end(), [&](const ActiveVoice& v) { return v.voice == voice; });
  if (it != active_.end()) StopLocked(it);
}

bool HeadlessAudio::IsPlaying(Voice voice) const {
  std::lock_guard lock(mutex_);
  return voice && std::any_of(active_.begin(), active_.end(),
                              [&](const ActiveVoice& v) { return v.voice == voice; });
}

void HeadlessAudio::StopAll() {
  std::lock_guard lock(mutex_);
  while (!active_.empty()) StopLocked(active_.begin());
}

// A clip of 0.5 seconds has 0.2 left after Advance(0.3), and a second such call takes it below
// zero and removes it. Looping voices are not counted down.
void HeadlessAudio::Advance(double seconds) {
  std::lock_guard lock(mutex_);
  if (paused_) return;
  for (ActiveVoice& v : active_) {
    if (!v.loop) v.remaining -= seconds;
  }
  std::erase_if(active_, [](const ActiveVoice& v) { return !v.loop && v.remaining <= 0; });
}

std::vector<AudioEvent> HeadlessAudio::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

void HeadlessAudio::ClearEvents() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

// Counts from the log, so voices that have since ended or been stopped are included.
std::size_t HeadlessAudio::PlayCount(std::string_view clip) const {
  std::lock_guard lock(mutex_);
  return std::size_t(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEvent::Kind::Play && e.clip == clip;
  }));
}

bool HeadlessAudio::IsClipPlaying(std::string_view clip) const {
  std::lock_guard lock(mutex_);
  return std::any_of(active_.begin(), active_.end(),
                     [&](const ActiveVoice& v) { return ClipName(v.clip) == clip; });
}

void HeadlessAudio::LoadClip(ClipId clip, const ClipPcm&) {
  // A replaced sound cuts off what still plays of the old one, as the real device does.
  std::lock_guard lock(mutex_);
  for (auto it = active_.begin(); it != active_.end();) {
    // Erasing shifts the later voices down, so the loop continues from the returned iterator and
    // skips none.
    it = it->clip == clip ? StopLocked(it) : it + 1;
  }
}

}  // namespace platform
