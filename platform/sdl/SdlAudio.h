#pragma once
// Audio through SDL_mixer. Implements every AudioDevice operation; each voice is one mixer
// channel, and a clip becomes a mixer chunk converted once to the opened device format. The
// conversion (a resampling: tens of milliseconds for the music) runs on a worker thread where the
// build has threads, and a share a frame without them (ClipConversion). Either way the clip's
// chunk is made on the main thread from the next frame on (Advance), and a clip played before
// that waits for its conversion.
// Opening never fails the program: without a usable sound device it falls back to SDL's dummy
// driver (sound is mixed and discarded), and if even that fails it runs silent, where Play
// yields no voice.

#include "platform/audio/AudioDevice.h"
#include "platform/sdl/ClipConversion.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

class SdlAudio final : public AudioDevice {
 public:
  // Starts SDL audio and opens the mixer at 44100 Hz stereo. Destroy before SDL_Quit.
  SdlAudio();
  ~SdlAudio() override;

  // True when no device could be opened, not even the dummy one.
  bool IsSilent() const { return !open_; }

  Voice Play(ClipId clip, bool loop) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void StopAll() override;
  void SetPaused(bool paused) override;
  void Advance(double seconds) override;

 protected:
  void LoadClip(ClipId clip, const ClipPcm& pcm) override;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  // The chunk points into `bytes` without owning it, so it is declared after and freed first.
  struct Chunk {
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  };

  struct Conversions;  // under way on workers, or a share a frame

  bool OpenMixer();
  // Makes the chunk of `clip` from its converted samples (mutex_ held).
  void Install(ClipId clip, ConvertedClip converted);
  // Installs the conversions that are done, all of them when `wait` (mutex_ held).
  void InstallConverted(bool wait);
  // Installs the conversion of `clip` if one is under way, waiting for it (mutex_ held).
  void InstallConverted(ClipId clip);
  int ChannelOf(Voice voice) const;  // -1 when the voice's channel was reused or stopped

  mutable std::mutex mutex_;
  std::map<ClipId, Chunk> chunks_;
  std::unique_ptr<Conversions> conversions_;
  std::vector<std::uint64_t> channelVoices_;  // Voice serial last started on each channel
  std::uint64_t nextSerial_ = 1;
  bool audioStarted_ = false;
  bool open_ = false;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
};

}  // namespace platform
