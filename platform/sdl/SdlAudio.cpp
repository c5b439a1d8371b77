#include "platform/sdl/SdlAudio.h"

#include "platform/core/Log.h"
#include "platform/sdl/WorkerThreads.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>

#if PASTURE_WORKER_THREADS
#include <chrono>
#include <future>
#endif

namespace platform {
namespace {

constexpr int DeviceFrequency = 44100;
constexpr int DeviceChannels = 2;
// Samples per mixing period: about 23 ms at 44100 Hz, short enough for click feedback.
constexpr int MixBufferSamples = 1024;
// Music plus overlapping effects; a play finding every channel busy is dropped.
constexpr int VoiceChannels = 16;

}  // namespace

#if PASTURE_WORKER_THREADS
struct SdlAudio::Conversions {
  std::map<ClipId, std::future<ConvertedClip>> underWay;
};
#else
// Device frames converted a frame: about a third of a second of sound at 48 kHz, about 5 ms of
// work in the browser (the music takes about 60 frames, well inside the loading scene).
constexpr size_t ConversionFramesPerStep = 1 << 14;

struct SdlAudio::Conversions {
  std::map<ClipId, ClipConversion> underWay;
};
#endif

void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  // Halts any channel still playing the chunk before freeing it.
  Mix_FreeChunk(chunk);
}

SdlAudio::SdlAudio() {
  audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audioStarted_) {
    // No driver starts (none available, or SDL_AUDIODRIVER names a missing one): the dummy
    // driver still lets clips play and end on time.
    LogWarning("audio: SDL audio does not start ({}); trying the dummy driver", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!audioStarted_) {
    LogWarning("audio: SDL audio is unavailable ({}); running silent", SDL_GetError());
    return;
  }
  if (!OpenMixer()) {
    LogWarning("audio: cannot open a sound device ({}); falling back to the dummy driver", SDL_GetError());
    // Replaces the running driver even when someone else holds the audio subsystem too.
    if (SDL_AudioInit("dummy") != 0 || !OpenMixer()) {
      LogWarning("audio: the dummy driver failed too ({}); running silent", SDL_GetError());
      return;
    }
  }
  open_ = true;
  int channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels);
  format_ = format;
  channels_ = channels;
  Mix_AllocateChannels(VoiceChannels);
  channelVoices_.assign(VoiceChannels, 0);
  // SDL picks its sample converters at their first use, without a lock: picked here, before any
  // worker converts, or two first conversions race and one finds no converter.
  SDL_AudioCVT firstUse;
  SDL_BuildAudioCVT(&firstUse, AUDIO_S16SYS, 1, frequency_ / 2, AUDIO_F32SYS, Uint8(channels_), frequency_);
  LogInfo("audio: {} driver at {} Hz, {} channel(s)", SDL_GetCurrentAudioDriver(), frequency_, channels_);
}

SdlAudio::~SdlAudio() {
  {
    std::lock_guard lock(mutex_);
    InstallConverted(true);  // no worker outlives the device
  }
  if (open_) {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
  }
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenMixer() {
  return Mix_OpenAudio(DeviceFrequency, MIX_DEFAULT_FORMAT, DeviceChannels, MixBufferSamples) == 0;
}

void SdlAudio::LoadClip(ClipId clip, const ClipPcm& pcm) {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  InstallConverted(clip);  // an earlier registration under the same id is replaced, not raced
  chunks_.erase(clip);
  if (!conversions_) conversions_ = std::make_unique<Conversions>();
#if PASTURE_WORKER_THREADS
  conversions_->underWay.emplace(clip, std::async(std::launch::async, &ClipConversion::Whole, pcm.samples,
                                                  pcm.sampleRate, format_, channels_, frequency_));
#else
  conversions_->underWay.emplace(clip,
                                 ClipConversion(pcm.samples, pcm.sampleRate, format_, channels_, frequency_));
#endif
}

void SdlAudio::Advance(double) {
  std::lock_guard lock(mutex_);
  InstallConverted(false);
}

void SdlAudio::InstallConverted(bool wait) {
  if (!conversions_) return;
  auto& underWay = conversions_->underWay;
#if PASTURE_WORKER_THREADS
  for (auto it = underWay.begin(); it != underWay.end();) {
    if (!wait && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    Install(it->first, it->second.get());
    it = underWay.erase(it);
  }
#else
  // One share of one clip a frame, unless everything is wanted now.
  for (auto it = underWay.begin(); it != underWay.end();) {
    if (!it->second.Step(wait ? SIZE_MAX : ConversionFramesPerStep)) return;
    Install(it->first, it->second.Take());
    it = underWay.erase(it);
    if (!wait) return;
  }
#endif
}

void SdlAudio::InstallConverted(ClipId clip) {
  if (!conversions_) return;
  auto it = conversions_->underWay.find(clip);
  if (it == conversions_->underWay.end()) return;
#if PASTURE_WORKER_THREADS
  Install(clip, it->second.get());
#else
  it->second.Step(SIZE_MAX);
  Install(clip, it->second.Take());
#endif
  conversions_->underWay.erase(it);
}

void SdlAudio::Install(ClipId clip, ConvertedClip converted) {
  if (!converted.error.empty()) {
    LogError("audio: clip '{}' stays silent: {}", ClipName(clip), converted.error);
    return;
  }
  Chunk entry;
  entry.bytes = std::move(converted.bytes);
  entry.chunk.reset(Mix_QuickLoad_RAW(entry.bytes.data(), Uint32(entry.bytes.size())));
  if (!entry.chunk) {
    LogError("audio: the mixer refused clip '{}' ({}); it stays silent", ClipName(clip), Mix_GetError());
    return;
  }
  chunks_.emplace(clip, std::move(entry));
}

Voice SdlAudio::Play(ClipId clip, bool loop) {
  std::lock_guard lock(mutex_);
  if (!open_) return {};
  InstallConverted(clip);
  auto it = chunks_.find(clip);
  if (it == chunks_.end()) {
    LogOnce(LogLevel::Error, fmt::format("audio-play-unknown\n{}", clip),
            fmt::format("audio: cannot play clip id {}: it has no sound", clip));
    return {};
  }
  int channel = Mix_PlayChannel(-1, it->second.chunk.get(), loop ? -1 : 0);
  if (channel < 0 || size_t(channel) >= channelVoices_.size()) {
    LogOnce(LogLevel::Warning, "audio-no-channel",
            fmt::format("audio: every channel is busy; dropping plays such as '{}'", ClipName(clip)));
    if (channel >= 0) Mix_HaltChannel(channel);
    return {};
  }
  Voice voice{nextSerial_++};
  channelVoices_[size_t(channel)] = voice.serial;
  return voice;
}

int SdlAudio::ChannelOf(Voice voice) const {
  if (!voice) return -1;
  for (size_t channel = 0; channel < channelVoices_.size(); ++channel) {
    if (channelVoices_[channel] == voice.serial) return int(channel);
  }
  return -1;
}

void SdlAudio::Stop(Voice voice) {
  std::lock_guard lock(mutex_);
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoices_[size_t(channel)] = 0;
}

bool SdlAudio::IsPlaying(Voice voice) const {
  std::lock_guard lock(mutex_);
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SdlAudio::StopAll() {
  std::lock_guard lock(mutex_);
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::fill(channelVoices_.begin(), channelVoices_.end(), 0);
}

}  // namespace platform
