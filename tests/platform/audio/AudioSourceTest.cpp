// AudioSource through the installed headless device.

#include "platform/audio/AudioSource.h"

#include "tests/platform/audio/AudioTestSupport.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Kind = AudioEvent::Kind;

// Reduces the device's record to its sequence of plays and stops, so a test can compare the order
// without spelling out voices and clips.
std::vector<Kind> Kinds(const HeadlessAudio& audio) {
  std::vector<Kind> kinds;
  for (const AudioEvent& event : audio.Events()) kinds.push_back(event.kind);
  return kinds;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // At 1000 Hz these last 1 s and 0.1 s, the lengths that the Advance calls in the tests are
    // chosen around.
    fixture.Register("music", 1000);
    fixture.Register("click", 100);
  }

  testing::InstalledHeadlessAudio fixture;
  // Bound to a member of `fixture`, so it must stay declared after it.
  HeadlessAudio& audio = fixture.audio;
};

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheStart) {
  AudioSource bg("music", true);
  bg.Play();
  audio.Advance(0.5);
  bg.Play();
  // A restart is a stop of the running voice followed by a new play. The voice check below
  // confirms that the stop hit the first voice and not the new one.
  EXPECT_EQ(Kinds(audio), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
  EXPECT_TRUE(bg.IsPlaying());
  EXPECT_TRUE(audio.Events().back().loop);
  EXPECT_EQ(audio.Events()[1].voice, audio.Events()[0].voice);
}

TEST_F(AudioSourceTest, NonLoopingSourceStopsPlayingAfterItsClipEnds) {
  AudioSource click("click", false);
  click.Play();
  audio.Advance(0.05);
  EXPECT_TRUE(click.IsPlaying());
  audio.Advance(0.1);
  EXPECT_FALSE(click.IsPlaying());
  click.Play();
  // No stop lies between the plays, because the first voice had already ended by itself when Play
  // was called again.
  EXPECT_EQ(Kinds(audio), (std::vector<Kind>{Kind::Play, Kind::Play}));
  EXPECT_TRUE(click.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheVoiceAndIsHarmlessWhenIdle) {
  AudioSource bg("music", true);
  bg.Stop();
  bg.Play();
  bg.Stop();
  bg.Stop();
  EXPECT_FALSE(bg.IsPlaying());
  EXPECT_EQ(Kinds(audio), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, ACopyStartsSilentAndNeverStopsTheOriginal) {
  AudioSource original("music", true);
  original.Play();
  // A copy takes the clip name and the loop flag but not the voice. If it shared the voice,
  // stopping or destroying the copy would silence the original.
  AudioSource copy = original;
  EXPECT_EQ(copy.ClipName(), "music");
  EXPECT_TRUE(copy.Loop());
  EXPECT_FALSE(copy.IsPlaying());
  copy.Stop();
  EXPECT_TRUE(original.IsPlaying());

  AudioSource assigned("click", false);
  assigned = original;
  assigned.Play();
  assigned.Stop();
  EXPECT_TRUE(original.IsPlaying());
}

TEST_F(AudioSourceTest, MovingHandsTheVoiceOverAndDestroyingStopsIt) {
  std::optional<AudioSource> source(std::in_place, "music", true);
  source->Play();
  AudioSource moved = std::move(*source);
  // Destroys the moved-from source, which no longer owns the voice and so must not stop it. The
  // voice ends only with `temporary`, its last owner, which accounts for the single Stop at the
  // end.
  source.reset();
  EXPECT_TRUE(moved.IsPlaying());
  {
    AudioSource temporary = std::move(moved);
    EXPECT_TRUE(temporary.IsPlaying());
  }
  EXPECT_FALSE(audio.IsClipPlaying("music"));
  EXPECT_EQ(Kinds(audio), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, UnknownClipPlaysNothingAndIsLogged) {
  testing::CapturedLog log;
  AudioSource missing("no_such_clip", false);
  missing.Play();
  EXPECT_FALSE(missing.IsPlaying());
  EXPECT_TRUE(audio.Events().empty());
  EXPECT_TRUE(log.Has(LogLevel::Error, {"no_such_clip"}));
}

TEST_F(AudioSourceTest, AClipRegisteredAfterTheSourceWasSetUpPlays) {
  // The clip does not exist yet when the source is built, so the name has to be looked up when
  // Play runs, not in the constructor.
  AudioSource late("upgrade", false);
  fixture.Register("upgrade", 200);
  late.Play();
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_EQ(audio.PlayCount("upgrade"), 1u);
}

TEST_F(AudioSourceTest, ChangingTheClipTakesEffectAtTheNextPlay) {
  AudioSource source("music", true);
  source.Play();
  // Setters leave the running voice alone; the next Play stops the old clip and starts the new one
  // with the new loop flag.
  source.SetClipName("click");
  source.SetLoop(false);
  EXPECT_TRUE(audio.IsClipPlaying("music"));
  source.Play();
  EXPECT_FALSE(audio.IsClipPlaying("music"));
  EXPECT_TRUE(audio.IsClipPlaying("click"));
}

}  // namespace
}  // namespace platform
