#pragma once
// The game's sounds, synthesised at start (no recorded audio ships with the game): a soft wooden
// click, a rising upgrade arpeggio, a bell-like reward chime and a gentle looping farm tune.
// Every note has a smooth attack and decay so nothing clicks or pops, and the music's length is
// a whole number of bars so its loop point is seamless.

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {
class AudioDevice;
}

namespace GameSounds {

inline constexpr std::string_view Click = "click";
inline constexpr std::string_view Upgrade = "upgrade";
inline constexpr std::string_view Reward = "reward";
inline constexpr std::string_view BackgroundMusic = "bg_music";

// Sample rate of every synthesised clip, in Hz.
inline constexpr int SampleRate = 22050;

// Mono float samples in [-1, 1] at SampleRate; the same for every call.
std::vector<float> SynthesiseClick();
std::vector<float> SynthesiseUpgrade();
std::vector<float> SynthesiseReward();
std::vector<float> SynthesiseBackgroundMusic();

// Registers the four clips under the names above a step at a time, so that a scene can spread
// the synthesis over its frames: a step synthesises one short clip or a share of the music's
// notes, about a millisecond. Clips the device already holds are left alone (every scene load of
// the game would repeat the work). A device nobody can hear gets the music as silence of the same
// length: its voices last as long, and nothing is synthesised that cannot be played.
class Registration {
 public:
  explicit Registration(platform::AudioDevice& audio);
  // Does the next step; false once every clip is registered.
  bool Step();

 private:
  platform::AudioDevice& audio_;
  std::size_t shortClip_ = 0;
  std::vector<float> music_;  // the notes mixed so far
  std::size_t nextNote_ = 0;
  bool musicDone_ = false;
};

// Every step of a Registration at once.
void RegisterAll(platform::AudioDevice& audio);

}  // namespace GameSounds
