#include "platform/sdl/ClipConversion.h"

#include <fmt/format.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace platform {
namespace {

// Neighbouring samples a share's window reaches into on each side: more than the resampler looks
// at (five at the clip's rate, more when the device's rate is lower, down to about 2 kHz).
constexpr std::size_t WindowReach = 64;

// `bytes` (frames of `from`) converted in place to `to`; false with SDL's error on failure.
struct Layout {
  SDL_AudioFormat format;
  int channels;
  int frequency;
};
bool Convert(std::vector<std::uint8_t>& bytes, const Layout& from, const Layout& to, std::string& error) {
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, from.format, Uint8(from.channels), from.frequency, to.format,
                                       Uint8(to.channels), to.frequency);
  if (needed <= 0) {
    if (needed < 0) error = SDL_GetError();
    return needed == 0;
  }
  // Conversion works in place and may need up to len_mult times the source size.
  const size_t length = bytes.size();
  bytes.resize(length * size_t(cvt.len_mult));
  cvt.buf = bytes.data();
  cvt.len = int(length);
  if (SDL_ConvertAudio(&cvt) != 0) {
    error = SDL_GetError();
    return false;
  }
  bytes.resize(size_t(cvt.len_cvt));
  return true;
}

}  // namespace

ClipConversion::ClipConversion(std::vector<std::int16_t> samples, int sampleRate, std::uint16_t format,
                               int channels, int frequency)
    : samples_(std::move(samples)),
      sampleRate_(sampleRate),
      format_(format),
      channels_(channels),
      frequency_(frequency) {
  SDL_AudioCVT check;
  if (sampleRate <= 0 || frequency <= 0 ||
      SDL_BuildAudioCVT(&check, AUDIO_S16SYS, 1, sampleRate, format, Uint8(channels), frequency) < 0) {
    Fail(fmt::format("at {} Hz it cannot be converted for the device ({})", sampleRate, SDL_GetError()));
    return;
  }
  const int common = std::gcd(sampleRate, frequency);
  unitSamples_ = size_t(sampleRate / common);
  unitFrames_ = size_t(frequency / common);
}

bool ClipConversion::Step(std::size_t frames) {
  if (Done()) return true;
  const bool resampled = sampleRate_ != frequency_;
  const size_t start = next_;
  const size_t unitsLeft = (samples_.size() - start + unitSamples_ - 1) / unitSamples_;
  // SDL converts most of a buffer with vector instructions and its first and last few samples
  // without, and the two round differently: shares of a multiple of 16 frames begin where the
  // whole pass's vector blocks do, so every sample goes the same way.
  const size_t aligned = 16 / std::gcd<size_t>(16, unitFrames_);
  const size_t wanted = std::max<size_t>(1, frames / unitFrames_);
  const size_t units = std::min((std::min(wanted, unitsLeft) + aligned - 1) / aligned * aligned, unitsLeft);
  const size_t end = std::min(samples_.size(), start + units * unitSamples_);
  // The window starts on an instant too, so its frames fall where the whole pass puts them.
  const size_t reach = resampled ? (WindowReach + unitSamples_ - 1) / unitSamples_ * unitSamples_ : 0;
  const size_t from = start >= reach ? start - reach : 0;
  const size_t to = std::min(samples_.size(), end + reach);

  const Layout clip{AUDIO_S16SYS, 1, sampleRate_};
  const Layout mono{resampled ? SDL_AudioFormat(AUDIO_F32SYS) : SDL_AudioFormat(AUDIO_S16SYS), 1, frequency_};
  const Layout device{format_, channels_, frequency_};
  std::vector<std::uint8_t> window(reinterpret_cast<const std::uint8_t*>(samples_.data() + from),
                                   reinterpret_cast<const std::uint8_t*>(samples_.data() + to));
  std::string error;
  if (!Convert(window, clip, mono, error)) {
    Fail(fmt::format("converting it failed ({})", error));
    return true;
  }
  // The share's frames: after the window's reach before it, up to its reach after it (the last
  // share keeps what the resampler gives at the clip's end).
  const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(mono.format) / 8);
  const size_t skip = std::min(window.size(), (start - from) / unitSamples_ * unitFrames_ * frameBytes);
  const size_t keep = end == samples_.size()
                          ? window.size() - skip
                          : std::min(window.size() - skip, units * unitFrames_ * frameBytes);
  std::vector<std::uint8_t> share(window.begin() + std::ptrdiff_t(skip),
                                  window.begin() + std::ptrdiff_t(skip + keep));
  if (!Convert(share, mono, device, error)) {
    Fail(fmt::format("converting it failed ({})", error));
    return true;
  }
  converted_.bytes.insert(converted_.bytes.end(), share.begin(), share.end());
  next_ = end;
  if (Done()) samples_ = {};
  return Done();
}

ConvertedClip ClipConversion::Whole(std::vector<std::int16_t> samples, int sampleRate, std::uint16_t format,
                                    int channels, int frequency) {
  ClipConversion conversion(std::move(samples), sampleRate, format, channels, frequency);
  conversion.Step(SIZE_MAX);
  return conversion.Take();
}

void ClipConversion::Fail(std::string error) {
  failed_ = true;
  samples_ = {};
  converted_.bytes.clear();
  converted_.error = std::move(error);
}

}  // namespace platform
