#include "factory/Milk.h"

#include "core/GameManager.h"
#include "core/ValueUtils.h"
#include "factory/MilkFactoryManager.h"
#include "farm/ObjectPool.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace {

// The fill as a ratio of two amounts that may lie far beyond the float range: the quotient is
// taken in whole ten-thousandths first, so it never becomes inf / inf.
float FillRatio(const BigInt& milk, const BigInt& capacity) {
  if (capacity.Sign() <= 0 || milk.Sign() <= 0) return 0.0f;
  if (milk >= capacity) return 1.0f;
  static BigInt scaled;  // kept for its storage: every bottle is filled
  scaled = milk;
  scaled *= 10000;
  scaled /= capacity;
  return float(scaled.ToDouble() / 10000.0);
}

}  // namespace

void Milk::Start() {
  if (GameManager::instance) milkFactoryManager = GameManager::instance->GetComponent<MilkFactoryManager>();
}

void Milk::FixedUpdate() { MilkBottleMove(); }

void Milk::SetCapacity(const BigInt& capacityA, const BigInt& milkValueA) {
  milkValue = milkValueA;
  capacity = capacityA;
  if (platform::Node* progress = GetNode()->FindChecked("Progress"))
    if (auto* image = progress->GetComponent<platform::Image>()) image->SetFillAmount(FillRatio(milkValue, capacity));
}

void Milk::StartMove(platform::Vec3 target) {
  targetPos = target;
  isCanMove = true;
}

float Milk::GetMilkBottleSpeed() const {
  if (!milkFactoryManager) return 0.0f;
  return milkFactoryManager->GetNormalSpeed() * milkFactoryManager->GetTopWidth() / 0.02f;
}

void Milk::MilkBottleMove() {
  if (!isCanMove) return;
  platform::Node* node = GetNode();
  const float step = GetMilkBottleSpeed() * platform::Time().FixedDeltaTime();
  const platform::Vec3 from = node->LocalPosition();
  const platform::Vec3 to = targetPos - from;
  const float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
  // Arrival is decided here, not by reading the position back: the rectangle round trip of a
  // local position may differ from the target in the last bit, and the bottle would never sell.
  const bool arrived = distance <= step;
  node->SetLocalPosition(arrived ? targetPos : from + to * (step / distance));
  if (arrived) Sell();
}

void Milk::Sell() {
  isCanMove = false;
  saleGold = milkValue;
  saleGold *= milkFactoryManager ? milkFactoryManager->IncomeMultiple() : 1;
  if (milkFactoryManager) milkFactoryManager->CreateMilkMoneyText(saleGold);
  ValueUtils::AddTaskCount(TaskType::SellMilk, 1, "0");
  ObjectPool::Instance().Unspawn(GetNode());
}
