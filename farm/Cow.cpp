#include "farm/Cow.h"

#include "core/BaseUtils.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/ValueUtils.h"
#include "farm/CowManager.h"
#include "farm/ObjectPool.h"
#include "farm/SleepingCows.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/SortingGroup.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames a cow plans to sleep at most: past them it wakes and plans again.
constexpr long long MaxSleepFrames = 100000;

// Every working cow asks each frame; the lookup is kept until its manager is gone (a new scene).
CowManager* Manager() {
  static platform::Handle<CowManager> kept;
  if (!GameManager::instance) return nullptr;
  // The node comparison also rejects a manager that still exists but sits on another node than the
  // current GameManager's.
  if (CowManager* manager = kept.Get(); manager && manager->GetNode() == GameManager::instance->GetNode())
    return manager;
  CowManager* manager = GameManager::instance->GetNode()->GetComponent<CowManager>();
  kept = manager;
  return manager;
}

}  // namespace

void Cow::Start() {
  // Yield numbers rise from the canvas and stay there, inactive, until the pool moves them on
  // (rarely more than two at a time): room for four from the start, so a cow's numbers do not
  // grow the canvas in a frame.
  if (platform::Node* numbers = Canvas()) numbers->ReserveChildren(size_t(numbers->ChildCount()) + 4);
  RandomCowWorkTime();
}

void Cow::Update() {
  if (!isWork) return;
  const long long frame = platform::Time().FrameCount();
  if (sleep_.since >= 0) {
    CatchUp(frame - 1);
    sleep_.since = -1;
  }
  // The frame's time is fixed for the frame: read once for both of the cow's clocks.
  const float seconds = platform::Time().DeltaTime();
  const float milkingTime = CheckAddMoney(seconds);
  CheckCowWork(seconds);
  if (isWork && milkingTime >= 0) PlanSleep(seconds, milkingTime);
}

void Cow::CatchUp(long long throughFrame) {
  for (long long frame = sleep_.since; frame <= throughFrame; ++frame) {
    timer += sleep_.seconds;
    workTime -= sleep_.seconds;
  }
}

void Cow::StayAwake() {
  if (sleep_.since < 0) return;
  if (sleep_.sleepers) sleep_.sleepers->Remove(*this);
  // Outside the cow's own step its last frame is the one counted (before a frame's update pass,
  // or after it: nobody reaches into a sleeping cow during the pass).
  CatchUp(platform::Time().FrameCount());
  sleep_.since = -1;
  SetFrameIdle(!isWork);
}

void Cow::PlanSleep(float seconds, float milkingTime) {
  CowManager* manager = Manager();
  if (!manager || !CowManager::cowsSleep || !manager->Sleepers().Steady() || !(seconds > 0)) return;
  // The same float steps the frames would take, until one runs out.
  float nextTimer = timer;
  float nextWork = workTime;
  long long quiet = 0;
  while (quiet < MaxSleepFrames) {
    nextTimer += seconds;
    nextWork -= seconds;
    if (nextTimer >= milkingTime || nextWork <= 0) break;
    ++quiet;
  }
  if (quiet < 2) return;
  quiet = std::min(quiet, SleepingCows::MaxFrames - 2);
  const long long frame = platform::Time().FrameCount();
  sleep_.since = frame + 1;
  sleep_.seconds = seconds;
  manager->Sleepers().Add(*this, frame + 1 + quiet, cowIndex, seconds, milkingTime);
  SetFrameIdle(true);
}

float Cow::CheckAddMoney(float seconds) {
  CowManager* manager = Manager();
  if (!manager || cowIndex < 0 || cowIndex >= int(manager->Roster().cowDatas.size())) return -1;
  timer += seconds;
  const CowData& data = manager->Roster().cowDatas[cowIndex];
  const float milkingTime =
      manager->Figures().MilkingTime(cowIndex, data, GameManager::instance->GameData().buffTime);
  if (timer >= milkingTime) {
    timer = 0;
    AddMoney();
  }
  return milkingTime;
}

void Cow::CheckCowWork(float seconds) {
  workTime -= seconds;
  if (workTime <= 0) CowLeave();
}

void Cow::AddMoney() {
  CowManager* manager = Manager();
  if (!manager) return;
  const BigInt& amount = manager->Figures().Yield(cowIndex, manager->CowDatas().cowDatas[cowIndex]);
  // The milk is credited before any text is attempted, so a null from Take or a missing canvas or
  // prefab costs only the display.
  GameManager::instance->AddMilkValue(amount);
  const BigInt* shown = manager->YieldTexts().Take(cowIndex, amount, platform::Time().TimeSinceStart());
  if (!shown) return;
  platform::Node* parent = Canvas();
  platform::Node* prefab = manager->CowMoneyTextPrefab();
  platform::Node* text = parent && prefab ? ObjectPool::Instance().Spawn(prefab, prefab->Name(), parent) : nullptr;
  if (!text) return;
  // The pool may hand back a used node, so tweens left on it are ended and the prefab's scale is
  // restored before the new rise.
  platform::Tweens().KillTarget(text);
  text->SetLocalScale(prefab->LocalScale());
  platform::Node* label = text->Find("Text");
  if (auto* value = label ? label->GetComponent<platform::Text>() : nullptr) {
    BaseUtils::WriteLargeNumbersWithUnits(*shown, yieldText);
    yieldText.insert(yieldText.begin(), '+');
    value->SetText(yieldText);
  }
  const platform::Vec3 cowPosition = GetNode()->LocalPosition();
  // The start follows the cow but the end height is fixed: a cow at local y 0 starts its text at
  // 200, which then rises 400 units to 600.
  text->SetLocalPosition({cowPosition.x, cowPosition.y + TextStartOffset, 0});
  // A tween on a node dies with it, so its callbacks may hold the node (and its components) by
  // plain pointer: one that small is stored without an allocation.
  platform::DoLocalMoveY(*text, TextRiseTo, TextRiseSeconds)->SetEase(platform::Ease::OutSine).OnComplete([text] {
    ObjectPool::Instance().Unspawn(text);
  });
}

void Cow::CowLeave() {
  SetWorking(false);
  ShowEmoji();
  platform::Node* node = GetNode();
  // slot → "Content" → "CowContent" → row
  platform::Node* slot = node->Parent();
  platform::Node* row = slot && slot->Parent() && slot->Parent()->Parent() ? slot->Parent()->Parent()->Parent() : nullptr;
  platform::Node* leaving = row ? row->Find("LevelContent") : nullptr;
  if (leaving) node->SetParent(leaving, true);
  CowManager* manager = Manager();
  if (manager) manager->CreateNewRow(cowIndex);
  SetCowAnimWalk();
  SetCowLayer(CowLayer::Leave);
  platform::Node* end = manager ? manager->EndCowPos() : nullptr;
  auto arrive = [cow = this] {
    cow->HideEmoji();
    ObjectPool::Instance().Unspawn(cow->GetNode());
  };
  if (!end) {
    arrive();
    return;
  }
  const platform::Vec3 from = node->Position();
  const float seconds = std::fabs(end->Position().x - from.x) / WalkSpeed;
  // The way out is walked along the row, in its parent's units, so the cow stays in its row
  // when the list scrolls under it (and no frame of the walk goes up the tree).
  const platform::Affine toParent = node->Parent() ? node->Parent()->WorldToLocal() : platform::Affine{};
  const platform::Vec2 endInParent = toParent.Apply({end->Position().x, from.y});
  platform::Tweens().KillTarget(node);
  platform::DoLocalMoveX(*node, endInParent.x, seconds)->SetEase(platform::Ease::Linear).OnComplete(arrive);
}

void Cow::ShowEmoji() {
  platform::Node* bubble = GetNode()->Find("PhizBg");
  if (!bubble) return;
  bubble->SetActive(true);
  // Range excludes its upper bound for integers, so this draws 0 or 1, and the draw over
  // ChildCount below stays a valid index.
  const bool sad = platform::Rng().Range(0, 2) == 1;
  platform::Node* group = bubble->Find(sad ? "Sad" : "Happy");
  if (!group || group->ChildCount() == 0) return;
  group->SetActive(true);
  group->GetChild(platform::Rng().Range(0, group->ChildCount()))->SetActive(true);
}

void Cow::HideEmoji() {
  platform::Node* bubble = GetNode()->Find("PhizBg");
  if (!bubble) return;
  bubble->SetActive(false);
  // Nothing records which emoji was drawn, so both levels are switched off in full.
  for (int i = 0; i < bubble->ChildCount(); ++i) {
    platform::Node* group = bubble->GetChild(i);
    group->SetActive(false);
    for (int j = 0; j < group->ChildCount(); ++j) group->GetChild(j)->SetActive(false);
  }
}

platform::Node* Cow::Canvas() {
  if (!canvas) canvas = GetNode()->Find("Canvas");
  return canvas;
}

platform::Animator* Cow::Anim() {
  // The lookup repeats until it succeeds and is then kept; callers must accept null for a cow
  // without a model.
  if (!anim)
    if (platform::Node* model = GetNode()->Find("Model")) anim = model->GetComponent<platform::Animator>();
  return anim;
}

void Cow::SetCowAnimWalk() {
  SetWorking(false);
  if (platform::Animator* animator = Anim()) animator->SetBool(Key::Walk, true);
}

void Cow::SetCowAnimIdle() {
  SetWorking(true);
  if (platform::Animator* animator = Anim()) animator->SetBool(Key::Walk, false);
  SetCowLayer(CowLayer::Work);
}

void Cow::CowMoveToProduce() {
  platform::Node* node = GetNode();
  // The slot is at local x 0, so a cow placed at -440 walks for 2 s, and its milking starts only
  // on arrival.
  const float seconds = std::fabs(node->LocalPosition().x) / WalkSpeed;
  platform::Tweens().KillTarget(node);
  platform::DoLocalMoveX(*node, 0, seconds)->SetEase(platform::Ease::Linear).OnComplete([cow = this] {
    cow->SetCowAnimIdle();
  });
}

void Cow::SetCowLayer(CowLayer layer) {
  if (auto* group = GetNode()->GetComponent<platform::SortingGroup>()) group->SetSortingOrder(static_cast<int>(layer));
}

// The added 1 makes MaxWorkTime itself a possible draw.
void Cow::RandomCowWorkTime() { workTime = float(platform::Rng().Range(MinWorkTime, MaxWorkTime + 1)); }

void Cow::SetCowNormal(bool work, int index) {
  StayAwake();
  timer = 0;
  SetWorking(work);
  cowIndex = index;
  RandomCowWorkTime();
}
