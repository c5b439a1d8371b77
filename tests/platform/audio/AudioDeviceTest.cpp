// The clip registry every audio backend shares, and the headless backend's voices and record.

#include "platform/audio/AudioDevice.h"

#include "platform/headless/HeadlessAudio.h"
#include "tests/platform/audio/AudioTestSupport.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {
namespace {

// Keeps the PCM a backend receives, to check what registration hands over.
class RecordingDevice final : public AudioDevice {
 public:
  // Playback is stubbed out, as this device is only used to test the registry in the base class.
  Voice Play(ClipId, bool) override { return {}; }
  void Stop(Voice) override {}
  bool IsPlaying(Voice) const override { return false; }
  void StopAll() override {}
  void SetPaused(bool) override {}

  std::vector<ClipPcm> loaded;

 protected:
  // Appends a copy of what registration passes on, so a test can inspect it after RegisterClip has
  // returned. An empty `loaded` means that the clip was refused before it reached the backend.
  void LoadClip(ClipId, const ClipPcm& pcm) override { loaded.push_back(pcm); }
};

using Kind = AudioEvent::Kind;

TEST(AudioDevice, FloatSamplesAreClampedAndScaledTo16Bit) {
  RecordingDevice device;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -7.0f, nan, inf, -inf};
  ASSERT_NE(device.RegisterClip("tone", samples, 22050), NoClip);
  ASSERT_EQ(device.loaded.size(), 1u);
  // Finite samples are clamped to -1..1, scaled by 32767 and rounded, so 0.5 gives 16383.5 and
  // then 16384, and -1 gives -32767 rather than -32768. NaN and both infinities become silence; an
  // infinity is not clamped to full scale.
  EXPECT_EQ(device.loaded[0].samples,
            (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767, 0, 0, 0}));
  EXPECT_EQ(device.loaded[0].sampleRate, 22050);
}

TEST(AudioDevice, RegistrationNamesClipsAndKnowsTheirLength) {
  RecordingDevice device;
  ClipId click = device.RegisterClip("click", std::vector<std::int16_t>(441, 5), 44100);
  ClipId music = device.RegisterClip("music", std::vector<float>(22050, 0.1f), 11025);
  EXPECT_NE(click, NoClip);
  EXPECT_NE(music, click);
  EXPECT_EQ(device.FindClip("click"), click);
  EXPECT_EQ(device.FindClip("music"), music);
  EXPECT_EQ(device.FindClip("missing"), NoClip);
  EXPECT_EQ(device.ClipName(music), "music");
  // Length is samples divided by sample rate: 441 / 44100 = 0.01 s here and 22050 / 11025 = 2 s
  // below.
  EXPECT_DOUBLE_EQ(device.ClipSeconds(click), 0.01);
  EXPECT_DOUBLE_EQ(device.ClipSeconds(music), 2.0);
  // Asking about NoClip or an id that was never given out yields an empty name or zero length, not
  // a failure.
  EXPECT_EQ(device.ClipName(NoClip), "");
  EXPECT_EQ(device.ClipSeconds(999), 0.0);
}

TEST(AudioDevice, UnusableClipsAreLoggedAndNotRegistered) {
  struct Case {
    const char* name;
    size_t samples;
    int sampleRate;
  };
  // Each case breaks one rule: no name, no samples, a zero rate and a negative rate.
  const Case cases[] = {{"", 10, 1000}, {"empty", 0, 1000}, {"norate", 10, 0}, {"negative", 10, -44100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh device and log for each case keep one case's clips and errors out of the next one's
    // counts.
    RecordingDevice device;
    testing::CapturedLog log;
    EXPECT_EQ(device.RegisterClip(c.name, std::vector<std::int16_t>(c.samples, 1), c.sampleRate), NoClip);
    EXPECT_EQ(device.FindClip(c.name), NoClip);
    EXPECT_TRUE(device.loaded.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
}

TEST(AudioDevice, RegisteringANameAgainReplacesTheSoundUnderTheSameIdAndCutsItsVoices) {
  testing::InstalledHeadlessAudio fixture;
  HeadlessAudio& audio = fixture.audio;
  ClipId first = fixture.Register("music", 500);
  ClipId other = fixture.Register("click", 100);
  Voice music = audio.Play(first, true);
  Voice click = audio.Play(other, false);

  // The id stays the same, so code that kept it plays the new sound. The length goes from 0.5 s to
  // 2000 / 1000 = 2 s.
  EXPECT_EQ(fixture.Register("music", 2000), first);
  EXPECT_DOUBLE_EQ(audio.ClipSeconds(first), 2.0);
  EXPECT_FALSE(audio.IsPlaying(music));
  EXPECT_TRUE(audio.IsPlaying(click));
  std::vector<AudioEvent> events = audio.Events();
  // Two plays and one stop: replacing the clip records the stop of the voice it cut, while the
  // registrations themselves leave no event.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].kind, Kind::Stop);
  EXPECT_EQ(events[2].voice, music);
}

TEST(HeadlessAudio, NonLoopingVoiceEndsOnlyOnceItsLengthHasPassed) {
  testing::InstalledHeadlessAudio fixture;
  HeadlessAudio& audio = fixture.audio;
  Voice once = audio.Play(fixture.Register("reward", 300), false);  // 0.3 s
  Voice looped = audio.Play(fixture.Register("music", 100), true);   // 0.1 s, repeating

  // The first step ends at 0.2 s, short of the 0.3 s clip, and the second at 0.4 s, past it. The
  // looped clip has outrun its 0.1 s by the first check and must still play after 100 s.
  audio.Advance(0.2);
  EXPECT_TRUE(audio.IsPlaying(once));
  audio.Advance(0.2);
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_FALSE(audio.IsClipPlaying("reward"));
  audio.Advance(100);
  EXPECT_TRUE(audio.IsPlaying(looped));
  EXPECT_TRUE(audio.IsClipPlaying("music"));
}

TEST(HeadlessAudio, RecordsEffectivePlaysAndStopsInOrder) {
  testing::InstalledHeadlessAudio fixture;
  HeadlessAudio& audio = fixture.audio;
  ClipId click = fixture.Register("click", 50);
  ClipId music = fixture.Register("music", 1000);

  Voice firstClick = audio.Play(click, false);
  Voice bg = audio.Play(music, true);
  audio.Advance(0.1);
  audio.Stop(firstClick);  // ended on its own: nothing to record
  audio.Stop(bg);
  audio.Stop(bg);  // already stopped
  // A default Voice stands for no voice, so stopping it records nothing. Play returns the same
  // value below for ids it cannot play.
  audio.Stop(Voice{});
  audio.Play(click, false);
  audio.Play(music, true);
  // Both voices are still sounding, and their stops are recorded in the order they were started,
  // click before music.
  audio.StopAll();
  EXPECT_EQ(audio.Play(NoClip, false), Voice{});
  EXPECT_EQ(audio.Play(12345, true), Voice{});

  struct Expected {
    Kind kind;
    const char* clip;
    bool loop;
  };
  // Only calls that changed something appear. The first click has no stop, because its 0.05 s had
  // run out before Stop was called, and the two refused plays at the end add nothing.
  const Expected expected[] = {{Kind::Play, "click", false}, {Kind::Play, "music", true},
                               {Kind::Stop, "music", true},  {Kind::Play, "click", false},
                               {Kind::Play, "music", true},  {Kind::Stop, "click", false},
                               {Kind::Stop, "music", true}};
  std::vector<AudioEvent> events = audio.Events();
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].kind, expected[i].kind);
    EXPECT_EQ(events[i].clip, expected[i].clip);
    EXPECT_EQ(events[i].loop, expected[i].loop);
  }
  EXPECT_EQ(audio.PlayCount("click"), 2u);
  EXPECT_EQ(audio.PlayCount("music"), 2u);
  audio.ClearEvents();
  EXPECT_TRUE(audio.Events().empty());
  // The play count goes back to zero with the record, so a test can clear events and count afresh
  // from that point.
  EXPECT_EQ(audio.PlayCount("click"), 0u);
}

TEST(HeadlessAudio, AStaleVoiceNeverStopsANewerPlayOfTheSameClip) {
  testing::InstalledHeadlessAudio fixture;
  HeadlessAudio& audio = fixture.audio;
  ClipId click = fixture.Register("click", 50);
  Voice old = audio.Play(click, false);
  // One second is far beyond the clip's 0.05 s, so `old` has ended before the next play starts.
  // The new play must get a different handle, or stopping `old` would silence it.
  audio.Advance(1);
  Voice fresh = audio.Play(click, false);
  audio.Stop(old);
  EXPECT_NE(old, fresh);
  EXPECT_TRUE(audio.IsPlaying(fresh));
}

}  // namespace
}  // namespace platform
