/*
 * Checks how the game's clips reach an audio device. A recording device keeps the samples of each
 * registered clip and counts the loads, so stepwise registration can be compared sample by sample
 * with clips synthesised whole. The same device can report itself inaudible, which shortens the
 * registration and leaves the music silent. Registering again on a device that already holds the
 * clips must load nothing.
 */
#include "ui/GameSounds.h"

#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the PCM of every clip registered, by name.
class RecordingAudio final : public platform::AudioDevice {
 public:
  explicit RecordingAudio(bool audible) : audible_(audible) {}

  platform::Voice Play(platform::ClipId, bool) override { return {}; }
  void Stop(platform::Voice) override {}
  bool IsPlaying(platform::Voice) const override { return false; }
  void StopAll() override {}
  void SetPaused(bool) override {}
  bool Audible() const override { return audible_; }

  // at() throws when no samples were recorded under the id, so a clip that was never loaded fails
  // the test instead of comparing as empty.
  const std::vector<std::int16_t>& Samples(std::string_view name) const { return pcm_.at(FindClip(name)); }
  int Loads() const { return loads_; }

 protected:
  // A second load of the same clip replaces its samples but still raises the count, so loads_
  // shows a repeat that the map alone would hide.
  void LoadClip(platform::ClipId clip, const platform::ClipPcm& pcm) override {
    pcm_[clip] = pcm.samples;
    ++loads_;
  }

 private:
  bool audible_;
  std::map<platform::ClipId, std::vector<std::int16_t>> pcm_;
  int loads_ = 0;
};

// Each clip synthesised whole and registered on its own.
void RegisterWholeClips(RecordingAudio& audio) {
  audio.RegisterClip(GameSounds::Click, GameSounds::SynthesiseClick(), GameSounds::SampleRate);
  audio.RegisterClip(GameSounds::Upgrade, GameSounds::SynthesiseUpgrade(), GameSounds::SampleRate);
  audio.RegisterClip(GameSounds::Reward, GameSounds::SynthesiseReward(), GameSounds::SampleRate);
  audio.RegisterClip(GameSounds::BackgroundMusic, GameSounds::SynthesiseBackgroundMusic(), GameSounds::SampleRate);
}

// Step() returns true while work remains. The count starts at 1 for the final call, the one that
// returns false: true, true, true, false gives 4.
int StepsToRegister(platform::AudioDevice& audio) {
  GameSounds::Registration registration(audio);
  int steps = 1;
  while (registration.Step()) ++steps;
  return steps;
}

const std::string_view AllClips[] = {GameSounds::Click, GameSounds::Upgrade, GameSounds::Reward,
                                     GameSounds::BackgroundMusic};

TEST(GameSoundsTest, StepByStepGivesTheSameSoundsAsWholeSynthesis) {
  RecordingAudio whole(true);
  RegisterWholeClips(whole);
  RecordingAudio stepped(true);
  // The music is spread over several steps, each after the short clips.
  EXPECT_GT(StepsToRegister(stepped), 5);
  for (std::string_view name : AllClips) EXPECT_EQ(stepped.Samples(name), whole.Samples(name)) << name;
}

TEST(GameSoundsTest, ADeviceNobodyHearsGetsSilentMusicOfTheSameLengthAtOnce) {
  RecordingAudio whole(true);
  RegisterWholeClips(whole);
  RecordingAudio silent(false);
  // One call for each of the four clips, the silent music included.
  EXPECT_EQ(StepsToRegister(silent), 4);
  const std::vector<std::int16_t>& music = silent.Samples(GameSounds::BackgroundMusic);
  EXPECT_EQ(music.size(), whole.Samples(GameSounds::BackgroundMusic).size());
  EXPECT_TRUE(std::all_of(music.begin(), music.end(), [](std::int16_t s) { return s == 0; }));
  // The short clips are synthesised in full even when the device is inaudible.
  EXPECT_EQ(silent.Samples(GameSounds::Click), whole.Samples(GameSounds::Click));
}

TEST(GameSoundsTest, ClipsTheDeviceHoldsAreLeftAlone) {
  RecordingAudio audio(true);
  GameSounds::RegisterAll(audio);
  const int loads = audio.Loads();
  GameSounds::Registration again(audio);
  // With every clip already held, the very first step reports that nothing remains.
  EXPECT_FALSE(again.Step());
  EXPECT_EQ(audio.Loads(), loads);
}

}  // namespace
