// A clip converted for the sound device in shares gives the same bytes as SDL's own conversion in
// one pass, for the devices a player may have and clips of any length; one that cannot be
// converted says why.

#include "platform/sdl/ClipConversion.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int ClipRate = 22050;

struct Device {
  const char* name;
  std::uint16_t format;
  int channels;
  int frequency;
};

// SDL's conversion from the clip's format straight to the device's.
std::vector<std::uint8_t> OnePass(const std::vector<std::int16_t>& samples, const Device& device) {
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, ClipRate, device.format, Uint8(device.channels),
                                       device.frequency);
  EXPECT_GE(needed, 0) << SDL_GetError();
  const size_t bytes = samples.size() * sizeof(std::int16_t);
  std::vector<std::uint8_t> buffer(bytes * size_t(needed ? cvt.len_mult : 1));
  std::memcpy(buffer.data(), samples.data(), bytes);
  if (needed) {
    cvt.buf = buffer.data();
    cvt.len = int(bytes);
    EXPECT_EQ(SDL_ConvertAudio(&cvt), 0) << SDL_GetError();
    buffer.resize(size_t(cvt.len_cvt));
  }
  return buffer;
}

// Two tones and a clipped edge: every stage (format, resampling, channels, clamping) has work.
std::vector<std::int16_t> Tune(size_t length) {
  std::vector<std::int16_t> samples(length);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        std::int16_t(std::clamp(20000 * std::sin(i * 0.05) + 16000 * std::sin(i * 0.31), -32768.0, 32767.0));
  return samples;
}

class ClipConversionTest : public testing::TestWithParam<Device> {};

INSTANTIATE_TEST_SUITE_P(Devices, ClipConversionTest,
                         testing::Values(Device{"Stereo44100", AUDIO_S16SYS, 2, 44100},
                                         Device{"Stereo48000", AUDIO_S16SYS, 2, 48000},
                                         Device{"FloatStereo48000", AUDIO_F32SYS, 2, 48000},
                                         Device{"Mono22050", AUDIO_S16SYS, 1, ClipRate},
                                         Device{"Surround32000", AUDIO_S16SYS, 6, 32000},
                                         Device{"Stereo16000", AUDIO_S16SYS, 2, 16000},
                                         Device{"Stereo44056", AUDIO_S16SYS, 2, 44056}),
                         [](const testing::TestParamInfo<Device>& info) {
                           return std::string(info.param.name);
                         });

TEST_P(ClipConversionTest, SharesGiveSdlsOnePassBytes) {
  const auto [name, format, channels, frequency] = GetParam();
  // Shorter than the resampler's reach, just around a shared instant, and two seconds.
  for (size_t length : {size_t(5), size_t(146), size_t(147), size_t(148), size_t(ClipRate * 2 + 37)}) {
    const std::vector<std::int16_t> samples = Tune(length);
    const std::vector<std::uint8_t> expected = OnePass(samples, GetParam());

    ConvertedClip whole = ClipConversion::Whole(samples, ClipRate, format, channels, frequency);
    EXPECT_TRUE(whole.error.empty()) << whole.error;
    EXPECT_EQ(whole.bytes, expected) << length << " samples";

    for (size_t share : {size_t(1), size_t(16 * 97), size_t(1) << 15}) {
      ClipConversion conversion(samples, ClipRate, format, channels, frequency);
      int steps = 1;
      while (!conversion.Step(share)) ++steps;
      if (length > size_t(ClipRate) && share < size_t(ClipRate)) {
        EXPECT_GT(steps, 1) << "two seconds in one share of " << share;
      }
      ConvertedClip shared = conversion.Take();
      EXPECT_TRUE(shared.error.empty()) << shared.error;
      EXPECT_EQ(shared.bytes, expected) << length << " samples in shares of " << share << " frames";
    }
  }
}

TEST(ClipConversion, ARateSdlCannotConvertIsSaid) {
  ClipConversion conversion(std::vector<std::int16_t>(100, 1), 0, AUDIO_S16SYS, 2, 44100);
  EXPECT_TRUE(conversion.Done());
  ConvertedClip converted = conversion.Take();
  EXPECT_TRUE(converted.bytes.empty());
  EXPECT_NE(converted.error.find("at 0 Hz it cannot be converted for the device"), std::string::npos)
      << converted.error;
}

}  // namespace
}  // namespace platform
