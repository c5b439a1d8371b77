/*
 * Checks how a particle system emits, stops, flies, draws and loads from content, with game time
 * stepped by hand. Tests put a system into the fixture's scene, set it up and run frames that
 * advance the clock before updating the components, so the particle count after a given number of
 * frames can be worked out beforehand. Stop callbacks add to a counter in the fixture. Random
 * values come from the fixture's seeded generator, which two tests reseed so that one run can be
 * compared with another.
 */
#include "platform/anim/ParticleSystem.h"

#include "tests/platform/anim/AnimTestSupport.h"

#include <vector>

namespace platform {
namespace {

class ParticleSystemTest : public AnimTest {
 protected:
  // A system on a new root node; frames of 0.25 s keep the sums exact.
  ParticleSystem* MakeSystem(bool playOnAwake = false) {
    auto node = std::make_unique<Node>("Water");
    auto* system = node->AddComponent<ParticleSystem>();
    // This has to come before AddRoot, because joining the scene wakes the system: the first test
    // finds it playing as soon as this helper returns.
    system->SetPlayOnAwake(playOnAwake);
    system->SetStartLifetime({1, 1});
    system->SetOnStopped([this] { ++stops; });
    // The scene owns the node from here on. The returned pointer stays good, since moving a
    // unique_ptr does not move the node it holds.
    scene->AddRoot(std::move(node));
    return system;
  }
  // Returns a copy of the items because the list itself ends with this call. With the default
  // transform an item's rectangle lies where the particle is, which the falling test relies on.
  std::vector<DrawItem> Draw(const ParticleSystem& system) {
    DrawList list;
    DrawContext context{list, Affine{}, 1, false, Rect{}};
    system.Draw(context);
    return list.items;
  }
  // Stops reported so far. A test that sets its own callback replaces the one from MakeSystem and
  // has to count here itself.
  int stops = 0;
};

TEST_F(ParticleSystemTest, StopCallbackFiresOncePerPlayAfterTheLastParticleDies) {
  ParticleSystem* system = MakeSystem(true);
  system->SetLooping(false);
  system->SetDuration(0.5f);
  system->SetRateOverTime(8);
  EXPECT_TRUE(system->IsPlaying()) << "plays on awake";
  // 8 a second gives 2 particles per frame, so the two frames up to the 0.5 s duration emit 4.
  Frames(2, 0.25f);
  EXPECT_FALSE(system->IsPlaying()) << "a non-looping system stops emitting at its duration";
  EXPECT_EQ(system->ParticleCount(), 4);
  EXPECT_EQ(stops, 0) << "particles are still alive";
  // The last pair is born at 0.5 s and lives 1 s. At 1.25 s it is still alive; the sixth frame, at
  // 1.5 s, removes it and brings the callback.
  Frames(3, 0.25f);
  EXPECT_EQ(stops, 0);
  Frames(1, 0.25f);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_EQ(stops, 1);
  Frames(8, 0.25f);
  EXPECT_EQ(stops, 1) << "once";

  system->Play();
  Frames(8, 0.25f);
  EXPECT_EQ(stops, 2) << "once more for the next play";
}

TEST_F(ParticleSystemTest, StopWithClearReportsInTheNextUpdate) {
  ParticleSystem* system = MakeSystem();
  system->Play();
  Frames(2, 0.25f);
  ASSERT_GT(system->ParticleCount(), 0);
  system->Stop(true);
  // A second stop before the next update must not queue a second report.
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_EQ(stops, 0);
  Frames(1, 0.25f);
  EXPECT_EQ(stops, 1);
  Frames(2, 0.25f);
  EXPECT_EQ(stops, 1);
}

TEST_F(ParticleSystemTest, ASystemReplayedFromItsStopCallbackEmitsAgain) {
  ParticleSystem* system = MakeSystem();
  system->SetLooping(false);
  system->SetDuration(0.5f);
  system->SetRateOverTime(8);
  // Only the first stop replays; without the condition the system would start over after every
  // stop.
  system->SetOnStopped([this, system] {
    if (++stops == 1) system->Play();
  });
  system->Play();
  // The first play ends in frame 6, as in the first test, and its callback starts the replay.
  // Frames 7 and 8 belong to the replay, so the count of stops is still 1 here.
  Frames(8, 0.25f);
  ASSERT_EQ(stops, 1);
  Frames(1, 0.25f);
  EXPECT_GT(system->ParticleCount(), 0) << "the replay emits";
  Frames(8, 0.25f);
  EXPECT_EQ(stops, 2) << "and reports its own stop";
}

TEST_F(ParticleSystemTest, LoopingCyclesRepeatRateAndBursts) {
  ParticleSystem* system = MakeSystem();
  // No particle dies during the test, so ParticleCount is the total emitted so far.
  system->SetStartLifetime({100, 100});
  system->SetDuration(1);
  system->SetRateOverTime(10);  // 2.5 per frame: the fractions carry over
  system->SetBursts({{0, 5}});
  system->Play();
  Frames(1, 0.25f);
  EXPECT_EQ(system->ParticleCount(), 5 + 2);
  // Four frames end exactly at 1 s: 4 x 2.5 = 10 from the rate, 5 from the burst at 0, and 5 more
  // because the frame that reaches the end of a cycle already fires the next cycle's burst.
  Frames(3, 0.25f);
  EXPECT_EQ(system->ParticleCount(), 5 + 10 + 5) << "one second: the rate's ten and the next cycle's burst";
  Frames(4, 0.25f);
  EXPECT_EQ(system->ParticleCount(), 3 * 5 + 20);
  EXPECT_TRUE(system->IsPlaying());

  // With the rate at 0 only bursts could still add particles. Ten frames of unpaused time would
  // cover 2.5 s and fire two more of them.
  system->SetRateOverTime(0);
  time.SetTimeScale(0);
  Frames(10, 0.25f);
  EXPECT_EQ(system->ParticleCount(), 3 * 5 + 20) << "nothing moves in paused game time";
}

TEST_F(ParticleSystemTest, ParticlesFallAndFadeOverTheirLife) {
  ParticleSystem* system = MakeSystem();
  system->SetRateOverTime(0);
  system->SetBursts({{0, 1}});
  system->SetStartSpeed({0, 0});
  system->SetStartSize({12, 12});
  system->SetGravity(100);
  system->SetSprite("milk_drop");
  system->SetColor({1, 1, 1, 0.8f});
  system->Play();
  // The burst's particle is born in this frame and has not aged by its end, so the next two frames
  // bring it to 0.5 s of its 1 s life, and its alpha from 0.8 to 0.4.
  Frames(1, 0.25f);
  ASSERT_EQ(system->ParticleCount(), 1);
  float born = system->Particles()[0].position.y;
  Frames(2, 0.25f);  // half its life
  EXPECT_LT(system->Particles()[0].position.y, born - 10);

  std::vector<DrawItem> items = Draw(*system);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, DrawKind::Sprite);
  EXPECT_EQ(items[0].image, "milk_drop");
  EXPECT_FLOAT_EQ(items[0].rect.width, 12);
  EXPECT_FLOAT_EQ(items[0].rect.Center().y, system->Particles()[0].position.y);
  EXPECT_NEAR(items[0].color.a, 0.4f, 1e-5) << "halfway from the start alpha to 0";
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  auto velocities = [this] {
    random.Seed(42);
    ParticleSystem* system = MakeSystem();
    system->SetDirection(90, 120);
    system->SetStartSpeed({50, 150});
    system->SetRateOverTime(0);
    system->SetBursts({{0, 6}});
    system->Play();
    Frames(1, 0.25f);
    std::vector<Vec2> out;
    for (auto& p : system->Particles()) out.push_back(p.velocity);
    system->GetNode()->SetActive(false);  // out of the way of the next run
    return out;
  };
  std::vector<Vec2> first = velocities();
  EXPECT_EQ(first, velocities());
  // Guards against a system that ignores the generator: equal velocities everywhere would pass the
  // comparison above.
  EXPECT_NE(first[0], first[1]);
}

// Flight is worked out only when something looks; a system looked at once, late, must show the
// particles a system looked at every frame shows, and draw the same random numbers meanwhile.
TEST_F(ParticleSystemTest, ASystemLookedAtLateFliesAsOneLookedAtEveryFrame) {
  struct Run {
    std::vector<Particle> particles;
    float nextDraw;
  };
  auto run = [this](bool lookEveryFrame) {
    random.Seed(9);
    ParticleSystem* system = MakeSystem();
    system->SetStartLifetime({0.2f, 0.9f});
    system->SetStartSpeed({20, 80});
    system->SetRateOverTime(37);
    system->SetGravity(300);
    // At 37 a second and a mean life of 0.55 s about 20 particles would be alive, well over the
    // cap. A dead particle counted as alive would block a birth and shift every later draw.
    system->SetMaxParticles(12);  // full at times: the cap decides which draws are made
    system->Play();
    const float steps[] = {1.0f / 60, 1.0f / 30, 0.007f};
    for (int frame = 0; frame < 150; ++frame) {
      // The unwatched system has flight outstanding at this point. It must fly that part under the
      // old gravity of 300 and only the rest under -40.
      if (frame == 70) system->SetGravity(-40);
      Frames(1, steps[frame % 3]);
      // The result is dropped on purpose; the call itself is the look that brings the flight up to
      // date.
      if (lookEveryFrame) system->Particles();
    }
    // Braces evaluate from left to right, so the particles are taken before the extra number is
    // drawn. That number matches between runs only if both left the generator in the same state.
    Run result{system->Particles(), random.Range(0.0f, 1.0f)};
    system->GetNode()->SetActive(false);  // out of the way of the next run
    return result;
  };
  const Run looked = run(true);
  const Run late = run(false);
  ASSERT_EQ(late.particles.size(), looked.particles.size());
  ASSERT_FALSE(looked.particles.empty());
  for (std::size_t i = 0; i < looked.particles.size(); ++i) {
    // Exact equality, with no tolerance: the late system has to arrive at the same floats as the
    // one flown frame by frame.
    EXPECT_EQ(late.particles[i].position, looked.particles[i].position) << i;
    EXPECT_EQ(late.particles[i].velocity, looked.particles[i].velocity) << i;
    EXPECT_EQ(late.particles[i].age, looked.particles[i].age) << i;
  }
  EXPECT_EQ(late.nextDraw, looked.nextDraw) << "the same draws, in the same order";
}

TEST_F(ParticleSystemTest, DeactivationClearsSilentlyAndActivationPlaysAgain) {
  ParticleSystem* system = MakeSystem(true);
  Frames(2, 0.25f);
  ASSERT_GT(system->ParticleCount(), 0);
  system->GetNode()->SetActive(false);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
  Frames(2, 0.25f);
  EXPECT_EQ(stops, 0);
  system->GetNode()->SetActive(true);
  EXPECT_TRUE(system->IsPlaying()) << "a reused pooled effect plays again";
}

TEST_F(ParticleSystemTest, StopCallbackMayDeactivateTheSystem) {
  ParticleSystem* system = MakeSystem(true);
  system->SetLooping(false);
  system->SetDuration(0.25f);
  system->SetOnStopped([this, system] {
    ++stops;
    // This runs while the system reports its stop. Deactivation clears without a report, so the
    // callback is not entered again.
    system->GetNode()->SetActive(false);  // a splash returning itself to its pool
  });
  Frames(8, 0.25f);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(system->GetNode()->ActiveSelf());
}

TEST_F(ParticleSystemTest, ContentConfiguresTheEmitter) {
  Load(R"({"roots": [{"name": "Water", "components": [{"type": "ParticleSystem",
    "playOnAwake": false, "looping": false, "duration": 2, "rateOverTime": 0.4,
    "burstTime": 0.5, "burstCount": 3, "startLifetime": 1, "startLifetimeMax": 2,
    "gravity": 300, "sprite": "drop", "endColor": "#ffffff00"}]}]})");
  // Load has replaced the fixture's scene, so the system must be looked up in the new one.
  auto* system = scene->Find("Water")->GetComponent<ParticleSystem>();
  ASSERT_TRUE(system);
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_FALSE(system->Looping());
  EXPECT_FLOAT_EQ(system->Duration(), 2);
  EXPECT_FLOAT_EQ(system->RateOverTime(), 0.4f);
  EXPECT_FALSE(system->RaycastTarget());
  system->Play();
  // Two frames reach the burst at 0.5 s. The rate adds nothing yet, as 0.4 x 0.5 is only 0.2 of a
  // particle, which leaves the burst's 3.
  Frames(2, 0.25f);
  EXPECT_EQ(system->ParticleCount(), 3);
  for (auto& p : system->Particles()) {
    EXPECT_GE(p.lifetime, 1);
    EXPECT_LE(p.lifetime, 2);
  }
}

}  // namespace
}  // namespace platform
