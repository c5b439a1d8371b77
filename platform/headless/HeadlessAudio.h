#pragma once
// Audio backend with no sound: it keeps a log of every effective play and stop so tests can see
// what a player would have heard, in order. Time passes only through Advance(): a non-looping
// voice ends once its clip's length has elapsed, a looping one plays until stopped.

#include "platform/audio/AudioDevice.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AudioEvent {
  enum class Kind { Play, Stop };
  Kind kind = Kind::Play;
  std::string clip;
  bool loop = false;
  Voice voice;
};

class HeadlessAudio final : public AudioDevice {
 public:
  Voice Play(ClipId clip, bool loop) override;
  // Records a Stop only for a voice still playing; a voice that ended on its own records none.
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void StopAll() override;

  // Lets `seconds` of real time pass for the playing voices (none while paused).
  void Advance(double seconds) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  bool Audible() const override { return false; }
  bool Paused() const { return paused_; }

  std::vector<AudioEvent> Events() const;
  void ClearEvents();
  // How many times `clip` was started since the last ClearEvents().
  std::size_t PlayCount(std::string_view clip) const;
  // Whether some voice of `clip` is playing now.
  bool IsClipPlaying(std::string_view clip) const;

 protected:
  void LoadClip(ClipId clip, const ClipPcm& pcm) override;

 private:
  struct ActiveVoice {
    Voice voice;
    ClipId clip = NoClip;
    bool loop = false;
    double remaining = 0;  // seconds left of a non-looping voice
  };

  // Records the stop and returns the voice after the removed one.
  std::vector<ActiveVoice>::iterator StopLocked(std::vector<ActiveVoice>::iterator it);

  mutable std::mutex mutex_;
  std::vector<ActiveVoice> active_;  // in start order
  bool paused_ = false;
  std::vector<AudioEvent> events_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace platform
