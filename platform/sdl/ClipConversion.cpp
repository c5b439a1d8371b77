#include "platform/sdl/ClipConversion.h"

#include <fmt/format.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

size_t FrameBytes(std::uint16_t format, int channels) {
  return size_t(SDL_AUDIO_BITSIZE(format) / 8) * size_t(channels);
}

}  // namespace

ClipConversion::ClipConversion(const std::vector<std::int16_t>& samples, int sampleRate, std::uint16_t format,
                               int channels, int frequency)
    : sourceFormat_(sampleRate == frequency ? AUDIO_S16SYS : AUDIO_F32SYS),
      format_(format),
      channels_(channels),
      frequency_(frequency) {
  SDL_AudioCVT resampling, layout;
  if (SDL_BuildAudioCVT(&resampling, AUDIO_S16SYS, 1, sampleRate, sourceFormat_, 1, frequency) < 0 ||
      SDL_BuildAudioCVT(&layout, sourceFormat_, 1, frequency, format, Uint8(channels), frequency) < 0) {
    Fail(fmt::format("at {} Hz it cannot be converted for the device ({})", sampleRate, SDL_GetError()));
    return;
  }
  // Conversion works in place and may need up to len_mult times the source size.
  const size_t sourceBytes = samples.size() * sizeof(std::int16_t);
  source_.resize(sourceBytes * size_t(resampling.needed ? resampling.len_mult : 1));
  std::memcpy(source_.data(), samples.data(), sourceBytes);
  if (resampling.needed) {
    resampling.buf = source_.data();
    resampling.len = int(sourceBytes);
    if (SDL_ConvertAudio(&resampling) != 0) {
      Fail(fmt::format("converting it failed ({})", SDL_GetError()));
      return;
    }
    source_.resize(size_t(resampling.len_cvt));
  }
  converted_.bytes.reserve(source_.size() / FrameBytes(sourceFormat_, 1) * FrameBytes(format, channels));
}

bool ClipConversion::Step(std::size_t frames) {
  if (Done()) return true;
  SDL_AudioCVT layout;  // checked when made
  SDL_BuildAudioCVT(&layout, sourceFormat_, 1, frequency_, format_, Uint8(channels_), frequency_);
  const size_t sourceBytes = std::min(frames, (source_.size() - next_) / FrameBytes(sourceFormat_, 1)) *
                             FrameBytes(sourceFormat_, 1);
  const size_t at = converted_.bytes.size();
  converted_.bytes.resize(at + sourceBytes * size_t(layout.needed ? layout.len_mult : 1));
  std::memcpy(converted_.bytes.data() + at, source_.data() + next_, sourceBytes);
  if (layout.needed) {
    layout.buf = converted_.bytes.data() + at;
    layout.len = int(sourceBytes);
    if (SDL_ConvertAudio(&layout) != 0) {
      Fail(fmt::format("converting it failed ({})", SDL_GetError()));
      return true;
    }
    converted_.bytes.resize(at + size_t(layout.len_cvt));
  }
  next_ += sourceBytes;
  if (Done()) source_ = {};
  return Done();
}

ConvertedClip ClipConversion::Whole(const std::vector<std::int16_t>& samples, int sampleRate,
                                    std::uint16_t format, int channels, int frequency) {
  ClipConversion conversion(samples, sampleRate, format, channels, frequency);
  conversion.Step(SIZE_MAX);
  return conversion.Take();
}

void ClipConversion::Fail(std::string error) {
  failed_ = true;
  source_ = {};
  converted_.bytes.clear();
  converted_.error = std::move(error);
}

}  // namespace platform
