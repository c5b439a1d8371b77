/*
 * Separates taps from drags by comparing the release with the stored press position, then passes a
 * tap on to the tasks, the bubble pool, the sibling nodes of its row and the cow timers. No milk
 * is paid here: the bonus only moves timers, and a working cow pays in its own update.
 */
#include "farm/CowClick.h"

#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueUtils.h"
#include "farm/Cow.h"
#include "farm/ObjectPool.h"
#include "platform/anim/ShineEffect.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "ui/BaseUtilsFeedback.h"
#include "ui/GuideManager.h"

#include <cmath>

void CowClick::OnPointerDown(const platform::PointerEvent& event) { dowPos = event.position; }

void CowClick::OnPointerUp(const platform::PointerEvent& event) {
  const float dx = event.position.x - dowPos.x;
  const float dy = event.position.y - dowPos.y;
  // A finger that lifts 6 across and 8 down has moved exactly 10 and still counts as a tap.
  if (std::sqrt(dx * dx + dy * dy) > TapThreshold) return;
  Tap(event.position);
}

void CowClick::Tap(platform::Vec2 position) {
  BaseUtils::Shake(true);
  ValueUtils::AddTaskCount(TaskType::ClickCow, 1, "0");
  GameManager* game = GameManager::instance;
  platform::Node* prefab = game ? game->BubblePrefab() : nullptr;
  platform::Node* content = game && game->BubbleContent() ? game->BubbleContent()->Parent() : nullptr;
  if (prefab && content) {
    if (platform::Node* bubble = ObjectPool::Instance().Spawn(prefab, prefab->Name(), content)) {
      // The pointer is in world units; the bubble goes exactly where the finger lifted.
      bubble->SetPosition({position.x, position.y, 0});
      bubble->SetLocalScale(prefab->LocalScale());
      platform::Handle<platform::Node> handle(bubble);
      // The tween runs on the content and serves as the bubble's clock. The bubble can therefore
      // go before it ends, which is why the callback holds a handle.
      platform::DoScale(*content, platform::Vec3::One(), BubbleSeconds)->OnComplete([handle] {
        ObjectPool::Instance().Unspawn(handle.Get());
      });
    }
  }
  platform::Node* row = GetNode()->Parent();
  if (platform::Node* tubes = row ? row->Find("TubeContent") : nullptr)
    for (int i = 0; i < tubes->ChildCount(); ++i)
      if (auto* shine = tubes->GetChild(i)->GetComponent<platform::ShineEffect>()) shine->Play();
  if (platform::Node* slots = row ? row->Find("CowContent/Content") : nullptr)
    for (int i = 0; i < slots->ChildCount(); ++i) {
      platform::Node* slot = slots->GetChild(i);
      if (slot->ChildCount() == 0) continue;
      // With a 2 s cycle, a timer at 1.6 becomes 2.1 and pays at the cow's next check. A cow still
      // walking in keeps the bonus, since starting work does not reset the timer.
      if (auto* cow = slot->GetChild(0)->GetComponent<Cow>()) cow->SetTimer(cow->Timer() + TapBonus);
    }
  // The key reads as true while nothing is stored, so the guide hears of taps from the first one
  // on.
  if (PlayerPrefsUtils::GetBool(Key::IsFirstTapCow, true) && GuideManager::instance)
    GuideManager::instance->TapCowComplete();
}
