/*
 * A source remembers its latest voice only as an atomic serial. Whoever ends or takes over that
 * voice removes the serial with exchange(0), so two threads calling Stop together cannot both get
 * it. Play needs an installed device, because Audio() aborts without one, while Stop and IsPlaying
 * accept that there is none.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Log.h"
#include "platform/core/Services.h"

#include <utility>

namespace platform {
namespace {

// Sources may outlive the installed device at shutdown; then there is nothing left to stop.
AudioDevice* InstalledAudio() { return InstalledServices().audio; }

}  // namespace

AudioSource& AudioSource::operator=(const AudioSource& other) {
  if (this != &other) {
    // Only the name and loop flag are copied, so the target ends up silent even while the other
    // source plays.
    Stop();
    clipName_ = other.clipName_;
    loop_ = other.loop_;
  }
  return *this;
}

// Taking the serial out leaves the moved-from source without a voice, so its destructor does not
// stop the sound this one now owns.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : clipName_(std::move(other.clipName_)), loop_(other.loop_), voiceSerial_(other.voiceSerial_.exchange(0)) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
  if (this != &other) {
    Stop();
    clipName_ = std::move(other.clipName_);
    loop_ = other.loop_;
    voiceSerial_ = other.voiceSerial_.exchange(0);
  }
  return *this;
}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
  AudioDevice& audio = Audio();
  if (std::uint64_t previous = voiceSerial_.exchange(0)) audio.Stop(Voice{previous});
  ClipId clip = audio.FindClip(clipName_);
  if (clip == NoClip) {
    // The clip name is part of the key, so every missing name gets its own single message.
    LogOnce(LogLevel::Error, "audio-unknown-clip\n" + clipName_,
            fmt::format("audio: no clip named '{}' is registered; the source stays silent", clipName_));
    return;
  }
  voiceSerial_ = audio.Play(clip, loop_).serial;
}

void AudioSource::Stop() {
  std::uint64_t serial = voiceSerial_.exchange(0);
  if (serial == 0) return;
  if (AudioDevice* audio = InstalledAudio()) audio->Stop(Voice{serial});
}

bool AudioSource::IsPlaying() const {
  std::uint64_t serial = voiceSerial_.load();
  AudioDevice* audio = InstalledAudio();
  return serial != 0 && audio && audio->IsPlaying(Voice{serial});
}

}  // namespace platform
