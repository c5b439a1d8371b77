#pragma once
// The sound output the game plays its clips through. Clips are synthesised by the game as mono
// PCM and registered here under a name; playing one yields a voice, a handle that stays valid to
// ask about and to stop after the sound has ended (it then simply reports "not playing"), so a
// stale voice can never stop a newer sound that reuses the same backend channel.
//
// Backends implement the four voice operations and receive every registered clip already
// converted to 16-bit mono. Registration and Play are main-thread only; Stop, StopAll and
// IsPlaying may also be called from another thread (ads stop the music from their own thread).

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Identifies a registered clip; 0 is "no clip".
using ClipId = int;
inline constexpr ClipId NoClip = 0;

// One play of a clip; a default Voice is "no voice".
struct Voice {
  std::uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
  bool operator==(const Voice&) const = default;
};

// A clip as the backends receive it: signed 16-bit mono samples at `sampleRate` Hz.
struct ClipPcm {
  std::vector<std::int16_t> samples;
  int sampleRate = 0;

  double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

class AudioDevice {
 public:
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  // Registers mono PCM at `sampleRate` Hz under `name` and returns its id. Float samples are
  // clamped to [-1, 1] (non-finite ones become silence). Registering a name again replaces its
  // sound under the same id, stopping its voices. An empty name, empty PCM or a rate <= 0 is logged and yields
  // NoClip.
  ClipId RegisterClip(std::string_view name, std::span<const float> samples, int sampleRate);
  ClipId RegisterClip(std::string_view name, std::span<const std::int16_t> samples, int sampleRate);

  // The id registered under `name`, or NoClip.
  ClipId FindClip(std::string_view name) const;
  // The name and length of a registered clip; "" and 0 for an unknown id.
  std::string_view ClipName(ClipId clip) const;
  double ClipSeconds(ClipId clip) const;

  // Starts `clip` from its beginning, repeating until stopped when `loop`. An unknown clip, or a
  // device that cannot play right now, yields no voice (logged once per clip).
  virtual Voice Play(ClipId clip, bool loop) = 0;
  // Ends the voice at once; a voice that already ended is ignored.
  virtual void Stop(Voice voice) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual void StopAll() = 0;
  // False where nothing played can be heard (headless): the game then spares itself the synthesis
  // of long clips and registers silence of their length.
  virtual bool Audible() const { return true; }
  // Called by the engine once per frame with the frame's real length; a backend without a
  // clock of its own (headless) lets its voices play on by that much.
  virtual void Advance(double seconds) {}
  // Holds every voice where it is (true) or lets them play on from there (false). Voices held
  // still count as playing; Play, Stop and StopAll work as usual meanwhile.
  virtual void SetPaused(bool paused) = 0;

 protected:
  // Receives the converted PCM of a new clip, or the new sound of a re-registered one (the
  // backend stops that clip's voices first).
  virtual void LoadClip(ClipId clip, const ClipPcm& pcm) = 0;

 private:
  struct Entry {
    std::string name;
    double seconds = 0;
  };

  ClipId Store(std::string_view name, ClipPcm pcm);

  std::map<std::string, ClipId, std::less<>> idsByName_;
  std::vector<Entry> clips_;  // clip id k lives at index k - 1
};

}  // namespace platform
