#pragma once
// A particle emitter drawn as simple sprites: particles are born at the node (inside an
// optional radius), fly off in a cone, fall under gravity and fade from the start colour to the
// end colour over their lifetime. Particles live in the node's local space and so move with it.
// Everything runs on game time (stands still at time scale 0); randomness comes from Rng().
// Flight is worked out only for what looks (a draw, Particles()): the system keeps the frames'
// steps and plays them onto its particles then, step by step as every frame would have, so an
// emitter nobody looks at only ages its particles, and draws from Rng() exactly as one looked at.
//
// Timeline. Play starts the emission clock at 0; emission runs `rateOverTime` particles per
// second plus the bursts (a count at a time of the cycle). A looping system starts a new cycle
// every `duration` seconds, bursts included; a non-looping one stops emitting at `duration`.
// Stop ends emission at once (the living particles fly on unless asked to clear them).
// Stop callback: once per play, in the Update in which the system is no longer emitting and its
// last particle has died (immediately, in that Update, when there were none). The callback may
// deactivate or destroy the node.
// Activation: with playOnAwake the system clears and plays whenever it becomes enabled (a pooled
// splash plays again when reused); becoming disabled clears it silently, without the callback.
//
// Properties (besides those of Graphic; raycastTarget defaults to false):
//   playOnAwake     bool, default true
//   looping         bool, default true
//   duration        seconds of one cycle, default 5
//   rateOverTime    particles per second, default 10
//   burstTime, burstCount   one burst of `burstCount` particles at `burstTime` s of each cycle
//   startLifetime / startLifetimeMax   seconds, default 1 (a max gives a random range)
//   startSpeed / startSpeedMax         units per second, default 100
//   startSize / startSizeMax           units across, default 20
//   direction       degrees (0 right, 90 up), default 90;  spread: cone width in degrees, default 30
//   radius          particles are born within this distance of the node, default 0
//   gravity         downward acceleration, units/s², default 0
//   sprite          art name; empty draws solid squares
//   endColor        colour at the end of a life; default the start colour (`color`) at alpha 0
//   maxParticles    default 200

#include "platform/anim/CodeCallback.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FloatRange {
  float min = 0, max = 0;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 0;
};

struct Particle {
  Vec2 position;  // node-local units
  Vec2 velocity;  // units per second
  float age = 0;
  float lifetime = 1;
  float size = 20;
};

class ParticleSystem : public ComponentOf<ParticleSystem, Graphic> {
 public:
  ParticleSystem();

  // Starts emitting from the start of a cycle; ignored while already playing.
  void Play();
  // Stops emitting; with `clear` the living particles vanish too.
  void Stop(bool clear = false);
  bool IsPlaying() const { return playing_; }
  // Removes every living particle; emission goes on if playing.
  void Clear();
  int ParticleCount() const { return int(particles_.size()); }
  // The living particles where they stand in this frame.
  const std::vector<Particle>& Particles() const;

  // Called once per play when the system has stopped and its last particle died. A copy
  // (Instantiate) starts without it.
  void SetOnStopped(SmallCallback callback) { onStopped_.Set(std::move(callback)); }

  // --- settings (read at the next emission) ---
  float RateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond > 0 ? perSecond : 0; }
  bool Looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  float Duration() const { return duration_; }
  // Non-positive durations are taken as 0.01 s.
  void SetDuration(float seconds) { duration_ = seconds > 0.01f ? seconds : 0.01f; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  void SetBursts(std::vector<ParticleBurst> bursts);
  void SetStartLifetime(FloatRange seconds) { startLifetime_ = seconds; }
  void SetStartSpeed(FloatRange unitsPerSecond) { startSpeed_ = unitsPerSecond; }
  void SetStartSize(FloatRange units) { startSize_ = units; }
  void SetGravity(float unitsPerSecondSquared) { gravity_ = unitsPerSecondSquared; }
  void SetDirection(float degrees, float spreadDegrees) { direction_ = degrees, spread_ = spreadDegrees; }
  void SetEndColor(Color color) { endColor_ = color, hasEndColor_ = true; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  void SetMaxParticles(int count) { maxParticles_ = count > 0 ? count : 0; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Draw(DrawContext& context) const override;
  bool Raycast(Vec2) const override { return false; }
  void Load(PropertyReader& reader) override;

 private:
  // Advances the emission clock by `seconds`, emitting what falls due in it.
  void Emit(double seconds);
  void Spawn(int count);
  Color EndColor() const;
  // Plays the steps each particle has not flown yet onto it.
  void Fly() const;

  // What a particle was born with, until its first flight; and the steps it has flown.
  struct Launch {
    std::uint64_t flownTo = 0;  // index of the first step not yet played onto it
    bool launched = false;      // position and velocity set from the draws below
    bool placed = false;        // born inside a radius: the position comes from distance and around
    float distance = 0, around = 0, angle = 0, speed = 0;
  };
  // One frame's step of flight, with the gravity of that frame.
  struct Step {
    float seconds;
    float gravity;
  };

  bool playOnAwake_ = true;
  bool looping_ = true;
  float duration_ = 5;
  float rateOverTime_ = 10;
  std::vector<ParticleBurst> bursts_;  // sorted by time
  FloatRange startLifetime_{1, 1};
  FloatRange startSpeed_{100, 100};
  FloatRange startSize_{20, 20};
  float direction_ = 90;
  float spread_ = 30;
  float radius_ = 0;
  float gravity_ = 0;
  std::string sprite_;
  bool hasEndColor_ = false;
  Color endColor_;
  int maxParticles_ = 200;

  bool playing_ = false;
  bool notifyPending_ = false;  // a play whose end has not been reported yet
  double cycleTime_ = 0;        // seconds into the current cycle
  double rateCarry_ = 0;        // fraction of a particle owed by the rate
  std::size_t nextBurst_ = 0;   // first burst of the cycle not yet fired
  // Parallel, in birth order. Flight (positions, velocities) is kept lazily: see Fly().
  mutable std::vector<Particle> particles_;
  mutable std::vector<Launch> launches_;
  std::vector<Step> steps_;     // steps from index stepBase_ on
  std::uint64_t stepBase_ = 0;  // index of steps_[0] among every step taken
  CodeCallback onStopped_;
};

}  // namespace platform
