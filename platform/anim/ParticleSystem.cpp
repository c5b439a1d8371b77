/*
 * Emits, ages and draws particles while putting off the work of moving them. Update ages and drops
 * particles, logs the frame's time step with its gravity, then emits new ones through Emit and
 * Spawn. Positions are worked out only when Draw or Particles calls Fly, which replays the logged
 * steps each particle has not flown yet. particles_ and launches_ are parallel, so both must be
 * changed together and in the same order. Step numbers are absolute: stepBase_ is the number of
 * the first step still held in steps_.
 */
#include "platform/anim/ParticleSystem.h"

#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// The plain key sets both ends, so "startSpeed" 50 alone gives exactly 50, while the max key alone
// moves only the upper end.
void ReadRange(PropertyReader& reader, const char* key, const char* maxKey, FloatRange& range) {
  if (reader.Has(key)) {
    reader.Read(key, range.min);
    range.max = range.min;
  }
  reader.Read(maxKey, range.max);
}

}  // namespace

// Stopped with no particle left and nothing to report, a system has nothing to do in the frame.
ParticleSystem::ParticleSystem() {
  raycastTarget_ = false;
  SetFrameIdle(true);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  SetFrameIdle(false);
  notifyPending_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  nextBurst_ = 0;
}

// Without `clear` the living particles age out, and the stop callback waits for the Update that
// finds none left.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
  launches_.clear();
}

const std::vector<Particle>& ParticleSystem::Particles() const {
  Fly();
  return particles_;
}

void ParticleSystem::Fly() const {
  const std::uint64_t end = stepBase_ + steps_.size();
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    Launch& launch = launches_[i];
    if (!launch.launched) {
      // Spawn has already drawn the random numbers, so putting off the trigonometry until the
      // first look does not change the random sequence.
      launch.launched = true;
      if (launch.placed)
        p.position = {launch.distance * std::cos(launch.around), launch.distance * std::sin(launch.around)};
      p.velocity = {launch.speed * std::cos(launch.angle), launch.speed * std::sin(launch.angle)};
    }
    for (std::uint64_t k = launch.flownTo; k < end; ++k) {
      const Step& step = steps_[std::size_t(k - stepBase_)];
      // Velocity changes before position: from rest, gravity 10 over a 0.5 s step gives velocity
      // -5 and a move of -2.5.
      p.velocity.y -= step.gravity * step.seconds;
      p.position += p.velocity * step.seconds;
    }
    launch.flownTo = end;
  }
}

void ParticleSystem::SetBursts(std::vector<ParticleBurst> bursts) {
  // Emit walks the bursts with a single index, which works only while they are in time order.
  std::stable_sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
  bursts_ = std::move(bursts);
  nextBurst_ = 0;
}

void ParticleSystem::OnEnable() {
  if (!playOnAwake_) return;
  Clear();
  // Play returns early while playing_ is set, so it is cleared first to force a fresh cycle.
  playing_ = false;
  Play();
}

void ParticleSystem::OnDisable() {
  Clear();
  playing_ = false;
  notifyPending_ = false;
  SetFrameIdle(true);
}

void ParticleSystem::Update() {
  const float step = Time().DeltaTime();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += step;
    if (p.age >= p.lifetime) continue;
    // Compaction keeps the birth order, so the front launch always has the lowest flownTo; the
    // trimming of steps below relies on that.
    if (kept != i) {
      particles_[kept] = p;
      launches_[kept] = launches_[i];
    }
    ++kept;
  }
  particles_.resize(kept);
  launches_.resize(kept);
  // The step waits for a look; steps every living particle has flown are forgotten.
  const std::uint64_t flown = launches_.empty() ? stepBase_ + steps_.size() : launches_.front().flownTo;
  // Erasing from the front shifts the rest of the vector, so it is done in batches of 64 or more,
  // or when no particle needs the steps.
  if (flown - stepBase_ >= 64 || launches_.empty()) {
    steps_.erase(steps_.begin(), steps_.begin() + std::ptrdiff_t(flown - stepBase_));
    stepBase_ = flown;
  }
  steps_.push_back({step, gravity_});
  if (playing_) Emit(step);
  if (playing_ || !particles_.empty()) return;
  SetFrameIdle(true);
  if (notifyPending_) {
    notifyPending_ = false;
    // Last: the callback may deactivate, destroy or replay this system.
    onStopped_.Run();
  }
}

// Splits the frame at cycle ends. With duration 1, cycle time 0.9 and 0.3 s to spend, a looping
// system emits for 0.1 s, wraps, then emits for 0.2 s of the next cycle.
void ParticleSystem::Emit(double seconds) {
  double remaining = seconds;
  while (true) {
    // Non-negative even when the duration was shortened below the current cycle time.
    const double cycleLeft = std::max(0.0, duration_ - cycleTime_);
    const bool cycleEnds = remaining >= cycleLeft;
    const double span = cycleEnds ? cycleLeft : remaining;
    cycleTime_ = cycleEnds ? double(duration_) : cycleTime_ + remaining;
    remaining -= span;

    // The fraction carries over: at 10 per second and 0.016 s frames each adds 0.16, so the
    // seventh reaches 1.12, spawns one and keeps 0.12.
    rateCarry_ += rateOverTime_ * span;
    const int due = int(rateCarry_);
    rateCarry_ -= due;
    Spawn(due);
    while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].time <= cycleTime_)
      Spawn(bursts_[nextBurst_++].count);

    if (!cycleEnds) return;
    if (!looping_) {
      playing_ = false;
      return;
    }
    cycleTime_ = 0;
    nextBurst_ = 0;
    // A burst at the very start of the next cycle fires now, even when this frame is used up.
    if (remaining <= 0) {
      while (nextBurst_ < bursts_.size() && bursts_[nextBurst_].time <= 0) Spawn(bursts_[nextBurst_++].count);
      return;
    }
  }
}

void ParticleSystem::Spawn(int count) {
  Random& random = Rng();
  // Born after this frame's step: a particle flies from the next one on.
  const std::uint64_t next = stepBase_ + steps_.size();
  // Particles over the limit are dropped, not owed to a later frame.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles_; ++i) {
    Particle p;
    Launch launch;
    launch.flownTo = next;
    if (radius_ > 0) {
      launch.placed = true;
      // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
      // half the radius, which encloses a quarter of the area.
      launch.distance = radius_ * std::sqrt(random.Range(0.0f, 1.0f));
      launch.around = random.Range(0.0f, 360.0f) * DegreesToRadians;
    }
    // `spread_` is the full angle: direction 90 with spread 30 gives 75 to 105 degrees.
    launch.angle = (direction_ + random.Range(-spread_ / 2, spread_ / 2)) * DegreesToRadians;
    launch.speed = random.Range(startSpeed_.min, startSpeed_.max);
    p.lifetime = random.Range(startLifetime_.min, startLifetime_.max);
    p.size = random.Range(startSize_.min, startSize_.max);
    particles_.push_back(p);
    launches_.push_back(launch);
  }
}

// With no end colour set, particles fade to a transparent version of the graphic's current colour.
Color ParticleSystem::EndColor() const {
  if (hasEndColor_) return endColor_;
  Color end = GetColor();
  end.a = 0;
  return end;
}

void ParticleSystem::Draw(DrawContext& context) const {
  Fly();
  const Color start = GetColor();
  const Color end = EndColor();
  for (auto& p : particles_) {
    DrawItem& item = AddItem(context, sprite_.empty() ? DrawKind::Solid : DrawKind::Sprite);
    item.image = sprite_;
    item.rect = {p.position.x - p.size / 2, p.position.y - p.size / 2, p.size, p.size};
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    item.color = Multiply(Lerp(start, end, life), StateTint());
    item.color.a *= context.alpha;
  }
}

void ParticleSystem::Load(PropertyReader& reader) {
  Graphic::Load(reader);
  reader.Read("playOnAwake", playOnAwake_);
  reader.Read("looping", looping_);
  float duration = duration_;
  reader.Read("duration", duration);
  SetDuration(duration);
  float rate = rateOverTime_;
  reader.Read("rateOverTime", rate);
  SetRateOverTime(rate);
  // "burstTime" counts only beside "burstCount", and the one burst read here replaces any set
  // before.
  if (reader.Has("burstCount")) {
    ParticleBurst burst;
    reader.Read("burstTime", burst.time);
    reader.Read("burstCount", burst.count);
    SetBursts({burst});
  }
  ReadRange(reader, "startLifetime", "startLifetimeMax", startLifetime_);
  ReadRange(reader, "startSpeed", "startSpeedMax", startSpeed_);
  ReadRange(reader, "startSize", "startSizeMax", startSize_);
  reader.Read("direction", direction_);
  reader.Read("spread", spread_);
  reader.Read("radius", radius_);
  reader.Read("gravity", gravity_);
  reader.Read("sprite", sprite_);
  if (reader.Has("endColor")) {
    reader.Read("endColor", endColor_);
    hasEndColor_ = true;
  }
  int maxParticles = maxParticles_;
  reader.Read("maxParticles", maxParticles);
  SetMaxParticles(maxParticles);
}

}  // namespace platform
