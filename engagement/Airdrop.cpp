/*
 * Moves one pooled crate down with a tween held in `moveTween`, and ends each drop in the pool,
 * either when the fall completes or when the player taps.
 */
#include "engagement/Airdrop.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "engagement/AirdropManager.h"
#include "farm/ObjectPool.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"

void Airdrop::Awake() {
  if (auto* button = GetNode()->GetComponent<platform::Button>()) button->AddListener([this] { AirdropClickListener(); });
}

void Airdrop::OnDestroy() {
  if (moveTween) moveTween->Kill();
}

void Airdrop::StartDrop(platform::Vec3 endPos) {
  // A reused crate may still hold the tween of an earlier drop, which must not move it too. Only
  // the height of `endPos` is used.
  if (moveTween) moveTween->Kill();
  platform::Handle<platform::Node> node(GetNode());
  moveTween = platform::DoLocalMoveY(*GetNode(), endPos.y, Config::AirdropDropTime);
  moveTween->SetEase(platform::Ease::Linear).OnComplete([node] { ObjectPool::Instance().Unspawn(node.Get()); });
}

bool Airdrop::IsFalling() const { return moveTween && moveTween->IsActive(); }

void Airdrop::AirdropClickListener() {
  // The fall stops before the crate is pooled, so its completion cannot return the same crate
  // again.
  if (moveTween) moveTween->Kill();
  moveTween.reset();
  if (GameManager* game = GameManager::instance)
    if (auto* manager = game->GetComponent<AirdropManager>()) manager->ShowAirdropDialog();
  ObjectPool::Instance().Unspawn(GetNode());
  ValueUtils::AddTaskCount(TaskType::CollectGift, 1, "0");
}
