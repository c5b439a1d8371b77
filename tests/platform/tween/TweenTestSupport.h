#pragma once
// A tween manager and a seeded random generator installed as the engine's services for one test,
// with frames stepped by hand. Steps are powers of two so that positions add up exactly.

#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::testing {

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float Frame = 0.125f;

  TweenTest() {
    Services services = InstalledServices();
    services.tweens = &tweens;
    services.random = &random;
    previous = InstallServices(services);
  }
  ~TweenTest() override { InstallServices(previous); }

  // `frames` frames of `seconds` each, game time and real time alike.
  void Step(int frames = 1, float seconds = Frame) {
    for (int i = 0; i < frames; ++i) tweens.Update(seconds, seconds);
  }

  // A linear float tween of `value` from its current value to `end`.
  std::shared_ptr<ValueTween<float>> Linear(float& value, float end, float duration) {
    auto tween =
        tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    tween->SetEase(Ease::Linear);
    return tween;
  }

  // A callback that appends `what` to the journal.
  Tween::Callback Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }

  TweenManager tweens;
  Random random{20240601u};
  std::vector<std::string> journal;

 private:
  Services previous;
};

}  // namespace platform::testing
