#pragma once
// A sound a game component owns: a clip name, a loop flag and the voice of its latest play,
// played through the installed audio device. The clip is looked up by name at each Play, so a
// source may be set up before its clip is registered.
//
// A source owns its voice: a copy starts without one (stopping the copy never silences the
// original), and destroying a source stops what it still plays, so a discarded scene leaves no
// music running behind it. Stop and IsPlaying may be called from another thread than Play
// (ads stop the music from their own thread); everything else is main-thread only.

#include "platform/audio/AudioDevice.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace platform {

class AudioSource {
 public:
  AudioSource() = default;
  AudioSource(std::string clipName, bool loop) : clipName_(std::move(clipName)), loop_(loop) {}
  AudioSource(const AudioSource& other) : clipName_(other.clipName_), loop_(other.loop_) {}
  AudioSource& operator=(const AudioSource& other);
  AudioSource(AudioSource&& other) noexcept;
  AudioSource& operator=(AudioSource&& other) noexcept;
  ~AudioSource();

  const std::string& ClipName() const { return clipName_; }
  // Takes effect at the next Play; the current voice keeps sounding.
  void SetClipName(std::string clipName) { clipName_ = std::move(clipName); }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // Stops this source's previous voice and plays the clip from its start. A clip name that is
  // not registered is logged once and plays nothing.
  void Play();
  void Stop();
  bool IsPlaying() const;

 private:
  std::string clipName_;
  bool loop_ = false;
  std::atomic<std::uint64_t> voiceSerial_ = 0;  // the Voice of the latest play, 0 when none
};

}  // namespace platform
