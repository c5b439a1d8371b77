#include "ui/GameSounds.h"

#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace GameSounds {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Note {
  double start = 0;     // seconds from the clip's beginning
  double length = 0;    // seconds the note sounds, release included
  double hz = 0;
  double gain = 0;
  double attack = 0.01;  // seconds to full level; keeps onsets free of clicks
  double decay = 4.0;    // exponential decay rate per second after the attack
  // Loudness of the 2nd and 3rd harmonics relative to the fundamental: a soft, rounded timbre.
  double second = 0.25;
  double third = 0.08;
};

// Adds `note` into `out`; the tail fades to zero over its last 30 ms so no note is cut off hard.
void Mix(std::vector<float>& out, const Note& note) {
  const auto first = static_cast<std::size_t>(note.start * SampleRate);
  const auto count = static_cast<std::size_t>(note.length * SampleRate);
  const double fade = 0.03;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double envelope = t < note.attack ? t / note.attack : std::exp(-note.decay * (t - note.attack));
    double left = note.length - t;
    if (left < fade) envelope *= std::max(0.0, left / fade);
    double phase = 2 * Pi * note.hz * t;
    double wave = std::sin(phase) + note.second * std::sin(2 * phase) + note.third * std::sin(3 * phase);
    out[first + i] += float(note.gain * envelope * wave);
  }
}

std::vector<float> Silence(double seconds) { return std::vector<float>(std::size_t(seconds * SampleRate), 0.0f); }

// Keeps peaks under `peak` when notes overlap; never amplifies.
void Limit(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= peak) return;
  float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

}  // namespace

std::vector<float> SynthesiseClick() {
  // A short, muted knock: a low-pitched sine dropping in pitch, gone within 60 ms.
  std::vector<float> out = Silence(0.07);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / SampleRate;
    double hz = 900.0 - 4000.0 * t;
    double envelope = std::min(1.0, t / 0.002) * std::exp(-t * 70.0);
    out[i] = float(0.45 * envelope * std::sin(2 * Pi * hz * t));
  }
  return out;
}

std::vector<float> SynthesiseUpgrade() {
  // C major arpeggio rising to the octave, the last note held.
  std::vector<float> out = Silence(0.9);
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    bool last = i == 3;
    Mix(out, Note{.start = 0.08 * i, .length = last ? 0.6 : 0.3, .hz = NoteHz(notes[i]), .gain = 0.22,
                  .attack = 0.008, .decay = last ? 4.0 : 9.0});
  }
  Limit(out, 0.8f);
  return out;
}

std::vector<float> SynthesiseReward() {
  // Two bright bell strikes a fifth apart with a shimmer of a higher partial.
  std::vector<float> out = Silence(1.1);
  Mix(out, Note{.start = 0.0, .length = 0.9, .hz = NoteHz(79), .gain = 0.2, .attack = 0.005, .decay = 4.5,
                .second = 0.1, .third = 0.3});
  Mix(out, Note{.start = 0.12, .length = 0.95, .hz = NoteHz(86), .gain = 0.2, .attack = 0.005, .decay = 4.0,
                .second = 0.1, .third = 0.3});
  Mix(out, Note{.start = 0.24, .length = 0.8, .hz = NoteHz(91), .gain = 0.08, .attack = 0.01, .decay = 5.0,
                .second = 0.0, .third = 0.0});
  Limit(out, 0.8f);
  return out;
}

namespace {

// Eight bars of 4/4 at 100 beats per minute in C major: a plucked melody over soft bass notes on
// the chord roots (C, A minor, F, G, twice). Notes never reach past the end, so the loop joins
// cleanly.
constexpr double Beat = 60.0 / 100.0;
constexpr int Bars = 8;
constexpr double MusicSeconds = Bars * 4 * Beat;

// The music's notes in the order they are mixed (the order fixes the sum's rounding).
const std::vector<Note>& MusicScore() {
  static const std::vector<Note> score = [] {
    std::vector<Note> notes;
    const int roots[] = {48, 45, 41, 43, 48, 45, 41, 43};  // C3 A2 F2 G2 ...
    const int thirds[] = {52, 48, 45, 47, 52, 48, 45, 47};
    const int fifths[] = {55, 52, 48, 50, 55, 52, 48, 50};
    for (int bar = 0; bar < Bars; ++bar) {
      double at = bar * 4 * Beat;
      notes.push_back(Note{.start = at, .length = 2 * Beat, .hz = NoteHz(roots[bar]), .gain = 0.16,
                           .attack = 0.03, .decay = 1.2, .second = 0.15, .third = 0.02});
      notes.push_back(Note{.start = at + 2 * Beat, .length = 2 * Beat, .hz = NoteHz(roots[bar] + 12),
                           .gain = 0.1, .attack = 0.03, .decay = 1.5, .second = 0.15, .third = 0.02});
      // A quiet chord pad on the off-beats keeps the harmony without crowding the melody.
      for (int b : {1, 3})
        for (int pitch : {thirds[bar] + 12, fifths[bar] + 12})
          notes.push_back(Note{.start = at + b * Beat, .length = 0.8 * Beat, .hz = NoteHz(pitch),
                               .gain = 0.045, .attack = 0.02, .decay = 3.0, .second = 0.1, .third = 0.0});
    }

    // Melody in eighth notes (0 = rest), two beats per group of four entries.
    const int melody[] = {
        76, 0, 79, 0, 81, 79, 76, 0,  72, 0, 74, 76, 74, 0, 0, 0,   // C, Am
        69, 0, 72, 0, 74, 72, 69, 0,  71, 0, 74, 0, 79, 0, 0, 0,    // F, G
        76, 0, 79, 0, 84, 81, 79, 0,  76, 0, 74, 72, 74, 0, 0, 0,   // C, Am
        72, 0, 69, 0, 72, 74, 76, 0,  74, 0, 71, 0, 72, 0, 0, 0,    // F, G -> home
    };
    const double eighth = Beat / 2;
    const int count = int(sizeof(melody) / sizeof(melody[0]));
    for (int i = 0; i < count; ++i) {
      if (melody[i] == 0) continue;
      // A note followed by rests rings longer.
      int span = 1;
      while (i + span < count && melody[i + span] == 0 && span < 4) ++span;
      notes.push_back(Note{.start = i * eighth, .length = span * eighth, .hz = NoteHz(melody[i]),
                           .gain = 0.12, .attack = 0.012, .decay = 2.5, .second = 0.3, .third = 0.1});
    }
    return notes;
  }();
  return score;
}

constexpr float MusicPeak = 0.7f;
// About a millisecond of synthesis each on one core: a step stays well inside a frame.
constexpr std::size_t NotesPerStep = 8;

struct ShortClip {
  std::string_view name;
  std::vector<float> (*synthesise)();
};
const ShortClip ShortClips[] = {{Click, SynthesiseClick}, {Upgrade, SynthesiseUpgrade}, {Reward, SynthesiseReward}};

}  // namespace

std::vector<float> SynthesiseBackgroundMusic() {
  std::vector<float> out = Silence(MusicSeconds);
  for (const Note& note : MusicScore()) Mix(out, note);
  Limit(out, MusicPeak);
  return out;
}

Registration::Registration(platform::AudioDevice& audio) : audio_(audio) {}

bool Registration::Step() {
  for (; shortClip_ < std::size(ShortClips); ++shortClip_) {
    const ShortClip& clip = ShortClips[shortClip_];
    if (audio_.FindClip(clip.name) != platform::NoClip) continue;
    audio_.RegisterClip(clip.name, clip.synthesise(), SampleRate);
    ++shortClip_;
    return true;
  }
  if (musicDone_ || audio_.FindClip(BackgroundMusic) != platform::NoClip) return false;
  if (!audio_.Audible()) {
    audio_.RegisterClip(BackgroundMusic, std::vector<std::int16_t>(std::size_t(MusicSeconds * SampleRate)), SampleRate);
    musicDone_ = true;
    return false;
  }
  if (music_.empty()) music_ = Silence(MusicSeconds);
  const std::vector<Note>& score = MusicScore();
  for (const std::size_t end = std::min(score.size(), nextNote_ + NotesPerStep); nextNote_ < end; ++nextNote_)
    Mix(music_, score[nextNote_]);
  if (nextNote_ < score.size()) return true;
  Limit(music_, MusicPeak);
  audio_.RegisterClip(BackgroundMusic, music_, SampleRate);
  music_ = {};
  musicDone_ = true;
  return false;
}

void RegisterAll(platform::AudioDevice& audio) {
  Registration registration(audio);
  while (registration.Step()) {
  }
}

}  // namespace GameSounds
