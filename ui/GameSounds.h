#pragma once
// The game's sounds, synthesised at start (no recorded audio ships with the game): a soft wooden
// click, a rising upgrade arpeggio, a bell-like reward chime and a gentle looping farm tune.
// Every note has a smooth attack and decay so nothing clicks or pops, and the music's length is
// a whole number of bars so its loop point is seamless.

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

// Registers the four clips under the names above, leaving ones the device already holds alone
// (their synthesis takes a few milliseconds and every scene load of the game would repeat it).
void RegisterAll(platform::AudioDevice& audio);

}  // namespace GameSounds
