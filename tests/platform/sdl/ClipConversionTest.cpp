// A clip converted for the sound device in stages and shares gives the same bytes as SDL's own
// conversion in one pass, for the devices a player may have; one that cannot be converted says why.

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
std::vector<std::int16_t> Tune() {
  std::vector<std::int16_t> samples(ClipRate * 2 + 37);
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
                                         Device{"Surround32000", AUDIO_S16SYS, 6, 32000}),
                         [](const testing::TestParamInfo<Device>& info) {
                           return std::string(info.param.name);
                         });

TEST_P(ClipConversionTest, StagesAndSharesGiveSdlsOnePassBytes) {
  const std::vector<std::int16_t> samples = Tune();
  const std::vector<std::uint8_t> expected = OnePass(samples, GetParam());
  const auto [name, format, channels, frequency] = GetParam();
  ASSERT_FALSE(expected.empty());

  ConvertedClip whole = ClipConversion::Whole(samples, ClipRate, format, channels, frequency);
  EXPECT_TRUE(whole.error.empty()) << whole.error;
  EXPECT_EQ(whole.bytes, expected);

  for (size_t share : {size_t(16), size_t(16 * 97), size_t(1) << 16}) {
    ClipConversion conversion(samples, ClipRate, format, channels, frequency);
    int steps = 0;
    while (!conversion.Step(share)) ++steps;
    EXPECT_GE(steps, int(samples.size() * size_t(frequency) / size_t(ClipRate) / share) - 1)
        << "share " << share;
    ConvertedClip shared = conversion.Take();
    EXPECT_TRUE(shared.error.empty()) << shared.error;
    EXPECT_EQ(shared.bytes, expected) << "share " << share;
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
