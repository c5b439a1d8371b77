#pragma once
// One cow on the field: it works for 15 to 29 seconds, yields its species' milk every milking
// cycle while it works (a floating "+amount" text rises from it), then shows an emoji and walks
// off while a fresh cow walks into the slot it freed. Cows come from and return to the object
// pool; CowManager places them.
//
// Children the code expects: "Model" (Animator with the bool "walk"), "Canvas" (receives the
// yield texts), "PhizBg" with the emoji groups "Happy" and "Sad". The root carries a
// SortingGroup whose order is the cow's CowLayer.

#include "platform/scene/Component.h"

#include <string>

namespace platform {
class Animator;
class Node;
}
class SleepingCows;

// Sorting order of a cow: leaving cows over working ones, working ones over arriving ones.
enum class CowLayer : int { Approach = 1, Work = 2, Leave = 3 };

class Cow : public platform::ComponentOf<Cow> {
 public:
  // Walking speed, canvas units per second, both in and out.
  static constexpr float WalkSpeed = 220.0f;
  // Working time is drawn from [MinWorkTime, MaxWorkTime], whole seconds.
  static constexpr int MinWorkTime = 15;
  static constexpr int MaxWorkTime = 29;
  // The yield text starts this far above the cow, rises to TextRiseTo in TextRiseSeconds.
  static constexpr float TextStartOffset = 200.0f;
  static constexpr float TextRiseTo = 600.0f;
  static constexpr float TextRiseSeconds = 0.5f;

  // A cow does nothing in its frame until it works (see SetWorking).
  Cow() { SetFrameIdle(true); }

  void Start() override;
  void Update() override;
  void OnDisable() override { StayAwake(); }
  void OnDestroy() override { StayAwake(); }

  // Seconds since the last yield. Reading or setting the cow's clocks from outside takes the
  // steps it slept through first (see SleepingCows).
  float Timer() {
    StayAwake();
    return timer;
  }
  void SetTimer(float seconds) {
    StayAwake();
    timer = seconds;
  }
  float WorkTime() {
    StayAwake();
    return workTime;
  }
  void SetWorkTime(float seconds) {
    StayAwake();
    workTime = seconds;
  }
  bool IsWork() const { return isWork; }
  void SetIsWork(bool work) { SetWorking(work); }
  int CowIndex() const { return cowIndex; }
  void SetCowIndex(int index) { cowIndex = index; }

  // One frame of `seconds` on the milking timer and on the time left to work. The first returns
  // the milking time it compared with (negative when the cow has no species to milk).
  float CheckAddMoney(float seconds);
  void CheckCowWork(float seconds);
  // One milking cycle's yield into the milk stock, shown as a floating text.
  void AddMoney();
  void CowLeave();
  void ShowEmoji();
  void HideEmoji();
  void SetCowAnimWalk();
  void SetCowAnimIdle();
  // Walks from where it stands to local x 0 (its slot), then works.
  void CowMoveToProduce();
  void SetCowLayer(CowLayer layer);
  void RandomCowWorkTime();
  void SetCowNormal(bool work, int index);

 private:
  friend class SleepingCows;

  // Only a working cow has anything to do in its frame: walking ones wait for their tweens.
  void SetWorking(bool work) {
    StayAwake();
    isWork = work;
    SetFrameIdle(!work);
  }
  // Takes the steps of the frames slept through, the current one last: `throughFrame`.
  void CatchUp(long long throughFrame);
  // Done sleeping: caught up to the last frame stepped and back in the frame passes.
  void StayAwake();
  // After a frame's step: sleeps until the frame in which the timer or the time left runs out,
  // if that is a few frames away.
  void PlanSleep(float seconds, float milkingTime);
  platform::Animator* Anim();
  // The child that receives the yield texts (found once: a pooled cow keeps its children).
  platform::Node* Canvas();

  bool isWork = false;
  int cowIndex = 0;
  platform::Animator* anim = nullptr;
  platform::Node* canvas = nullptr;
  std::string yieldText;  // the last yield text, kept for its storage
  float timer = 0;
  float workTime = 0;
  // While asleep: the first frame slept through (-1 awake) and the frame time every slept frame
  // has; where the manager's sleeping cows keep it. A copy of a cow starts awake.
  struct Sleep {
    long long since = -1;
    float seconds = 0;
    SleepingCows* sleepers = nullptr;
    int species = 0;
    long long wakeFrame = 0;
    int speciesSlot = -1;
    int dueSlot = -1;

    Sleep() = default;
    Sleep(const Sleep&) {}
    Sleep& operator=(const Sleep&) { return *this; }
  };
  Sleep sleep_;
};
