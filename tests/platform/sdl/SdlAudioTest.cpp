// The SDL_mixer backend and the controller rumble without real devices: the audio falls back
// to SDL's dummy driver instead of failing, and a pulse with no controller does nothing.

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHaptics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

class SdlAudioTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", GetParam(), 1); }
  void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }
};

// "dummy" is a machine without sound; a driver name that does not exist is a broken setup.
INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioTest, ::testing::Values("dummy", "no-such-driver"));

TEST_P(SdlAudioTest, PlaysStopsAndKeepsStaleVoicesHarmless) {
  SdlAudio audio;
  ASSERT_FALSE(audio.IsSilent());
  ClipId tone = audio.RegisterClip("tone", std::vector<std::int16_t>(22050, 1000), 22050);  // one second
  ASSERT_NE(tone, NoClip);
  Voice first = audio.Play(tone, false);
  ASSERT_TRUE(first);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.Stop(first);
  EXPECT_FALSE(audio.IsPlaying(first));

  // The next play may reuse the channel; stopping the old voice must not end it.
  Voice second = audio.Play(tone, true);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  audio.Stop(first);
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(second));

  EXPECT_FALSE(audio.Play(NoClip, false));
  EXPECT_FALSE(audio.Play(999, false));
}

// Conversions run on workers: a clip plays at once after it is registered, one registered again
// while its conversion is under way plays, and the device goes away with conversions under way.
TEST_P(SdlAudioTest, ClipsPlayAsSoonAsTheyAreRegistered) {
  SdlAudio audio;
  ASSERT_FALSE(audio.IsSilent());
  const std::vector<std::int16_t> music(22050 * 20, 1000);  // twenty seconds to resample
  ClipId longClip = audio.RegisterClip("long", music, 22050);
  ClipId tone = audio.RegisterClip("tone", std::vector<std::int16_t>(2205, -1000), 22050);
  ASSERT_EQ(audio.RegisterClip("long", music, 22050), longClip);
  audio.Advance(0);
  Voice longVoice = audio.Play(longClip, true);
  Voice toneVoice = audio.Play(tone, false);
  EXPECT_TRUE(longVoice);
  EXPECT_TRUE(toneVoice);
  EXPECT_TRUE(audio.IsPlaying(longVoice));
  audio.RegisterClip("later", music, 22050);  // still converting when the device closes
}

TEST_P(SdlAudioTest, ReRegisteringAClipStopsItsVoices) {
  SdlAudio audio;
  ClipId tone = audio.RegisterClip("tone", std::vector<float>(44100, 0.25f), 44100);
  Voice voice = audio.Play(tone, true);
  ASSERT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.RegisterClip("tone", std::vector<float>(4410, -0.25f), 44100), tone);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_TRUE(audio.Play(tone, false));
}

TEST(SdlHaptics, PulsesWithoutAControllerDoNothing) {
  SdlHaptics haptics;
  haptics.PulseMedium();
  haptics.PulseMedium();
}

}  // namespace
}  // namespace platform
