#pragma once
// One milk bottle: how much milk it holds out of its capacity (shown by the fill of its child
// "Progress"), and its ride along the belt to the end marker, where it is sold and goes back to
// the pool. Bottles are pooled copies of the factory's bottle template.
//
// Lifecycle: Start finds the factory on the root object; FixedUpdate moves the bottle while it
// rides.

#include "core/BigInt.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class MilkFactoryManager;

class Milk : public platform::ComponentOf<Milk> {
 public:
  void Start() override;
  void FixedUpdate() override;

  // The bottle holds `milkValueA` of `capacityA`; the fill shows the ratio.
  void SetCapacity(const BigInt& capacityA, const BigInt& milkValueA);
  // Rides towards `target` (local position in the bottle's parent) from the next physics step.
  void StartMove(platform::Vec3 target);
  // Canvas units per second: the belt texture spans the "Top" strip, so a bottle keeps pace
  // with the texture by moving strip width × advance per 0.02 s step.
  float GetMilkBottleSpeed() const;
  void MilkBottleMove();

  bool IsCanMove() const { return isCanMove; }
  const BigInt& MilkValue() const { return milkValue; }
  const BigInt& Capacity() const { return capacity; }

 private:
  void Sell();

  bool isCanMove = false;
  platform::Vec3 targetPos;
  MilkFactoryManager* milkFactoryManager = nullptr;
  BigInt milkValue;
  BigInt capacity;
  BigInt saleGold;  // kept for its storage: a pooled bottle sells again and again
};
