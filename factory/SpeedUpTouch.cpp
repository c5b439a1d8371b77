/*
 * Measures each drag event against the stored press position and starts the factory's burst past
 * the threshold.
 */
#include "factory/SpeedUpTouch.h"

#include "core/GameManager.h"
#include "factory/MilkFactoryManager.h"
#include "ui/BaseUtilsFeedback.h"

void SpeedUpTouch::OnPointerDown(const platform::PointerEvent& event) {
  downPos = event.position;
  isCanMove = true;
}

void SpeedUpTouch::OnDrag(const platform::PointerEvent& event) {
  // The comparison is strict: after a press at x 50, a drag to 150 does nothing and one to 151
  // fires.
  if (!(event.position.x - downPos.x > SwipeDistance) || !isCanMove) return;
  BaseUtils::Shake(false);
  downPos = event.position;
  isCanMove = false;
  GameManager* game = GameManager::instance;
  if (auto* factory = game ? game->GetComponent<MilkFactoryManager>() : nullptr) factory->SpeedUpFactoryMilkProduction();
}
