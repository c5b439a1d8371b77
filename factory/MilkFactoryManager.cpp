/*
 * Turns milk from the stock into gold. Each frame a timer is compared with an interval that
 * depends on level and buff; when it is due, a pooled bottle takes milk out of the stock, falls to
 * belt height by a tween and is handed to its Milk component, which rides to the end marker and
 * calls back into CreateMilkMoneyText to pay. Belt speed is one shared value: it scrolls the
 * strips, moves the bottles and decides how many intervals one bottle stands for. Upgrades and
 * bursts change the level, speed and timer read here.
 */
#include "factory/MilkFactoryManager.h"

#include "ads/AdsManager.h"
#include "core/BaseUtils.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/Key.h"
#include "core/PlayerPrefsUtils.h"
#include "core/ValueUtils.h"
#include "factory/Milk.h"
#include "farm/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/time/GameTime.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

// GameManager (first on the root node) is awake already. Registering here, before the other
// features' first frames, puts the factory first among the gold-priced button refreshers.
void MilkFactoryManager::Awake() {
  ReadFactoryLevel();
  // The refresher holds a handle instead of `this`, so a gold change after this component is gone
  // does nothing.
  platform::Handle<MilkFactoryManager> self(this);
  if (GameManager::instance)
    GameManager::instance->AddNeedGoldBtnsRefresher([self] {
      if (MilkFactoryManager* factory = self.Get()) factory->RefreshFactoryUpgradeBtnForGoldChange();
    });
}

void MilkFactoryManager::Start() {
  if (AdsManager::instance)
    AdsManager::instance->SetRewardCallback(RewardAdType::UpgradeFactory, this, [this] { UpgradeFactoryCallBack(); });
  RefreshFactoryUpgradeBtnForGoldChange();
}

void MilkFactoryManager::Load(platform::PropertyReader& reader) {
  reader.ReadNode("conveyorBelt", conveyorBelt);
  reader.ReadNode("babyBottleContent", babyBottleContent);
  reader.ReadNode("babyBottleCreatePos", babyBottleCreatePos);
  reader.ReadNode("babyBottlePrefab", babyBottlePrefab);
  reader.ReadNode("exit", exit);
  reader.ReadNode("milkMoneyTextContent", milkMoneyTextContent);
  reader.ReadNode("milkMoneyTextCreatePos", milkMoneyTextCreatePos);
  reader.ReadNode("milkMoneyTextPrefab", milkMoneyTextPrefab);
  reader.ReadNode("factoryUpgradeDialog", factoryUpgradeDialog);
  reader.ReadNode("factoryUpgradeBtn", factoryUpgradeBtn);
}

void MilkFactoryManager::RemapReferences(const platform::NodeRemap& remap) {
  platform::RemapNodes(remap, conveyorBelt, babyBottleContent, babyBottleCreatePos, babyBottlePrefab, exit,
                       milkMoneyTextContent, milkMoneyTextCreatePos, milkMoneyTextPrefab,
                       factoryUpgradeDialog, factoryUpgradeBtn);
  // The cached strips belong to the nodes from before the remap; clearing `found` as well makes
  // BeltParts search again under the new conveyorBelt.
  belt = {};
}

// A level outside 1..MaxFactoryLevel can only come from a damaged store; the nearest sane
// level keeps the game playable and the next upgrade stores a good value again.
void MilkFactoryManager::ReadFactoryLevel() {
  const int stored = PlayerPrefsUtils::GetInt(Key::FactoryLevel, 1);
  factoryLevel = stored < 1 ? 1 : stored > MaxFactoryLevel ? MaxFactoryLevel : stored;
  if (factoryLevel != stored)
    platform::LogWarning("preference \"{}\" holds factory level {}, outside 1..{}; using {}", Key::FactoryLevel, stored,
                         MaxFactoryLevel, factoryLevel);
}

void MilkFactoryManager::Update() { CheckCreateMilkBottle(); }

void MilkFactoryManager::FixedUpdate() { ConveyorBeltMovement(); }

void MilkFactoryManager::KeepLevelFigures() const {
  // figuresLevel starts at 0 while a level read from the store is at least 1, so the first call
  // computes. The getters return references into this cache, whose contents change after an
  // upgrade.
  if (figuresLevel == factoryLevel) return;
  bottleValue = ValueUtils::GetFactoryCapacityForLevel(factoryLevel);
  upgradePrice = ValueUtils::GetUpgradeFactoryNeedMoney(factoryLevel);
  figuresLevel = factoryLevel;
}

const BigInt& MilkFactoryManager::GetFactoryNowValue() const {
  KeepLevelFigures();
  return bottleValue;
}

const BigInt& MilkFactoryManager::UpgradePrice() const {
  KeepLevelFigures();
  return upgradePrice;
}

float MilkFactoryManager::GetTopWidth() const {
  platform::Node* top = BeltParts().top;
  return top ? top->Size().x : 0.0f;
}

int MilkFactoryManager::IncomeMultiple() const {
  // The source may capture its owner, so it is called only while the owner's handle is alive;
  // otherwise the factor 1 leaves a sale unchanged.
  if (!incomeSource_ || !incomeOwner_) return 1;
  return incomeSource_();
}

void MilkFactoryManager::SetIncomeMultipleSource(const platform::Trackable* owner, std::function<int()> source) {
  incomeOwner_ = platform::Handle<const platform::Trackable>(owner);
  incomeSource_ = std::move(source);
}

// --- production ---------------------------------------------------------------------------------

void MilkFactoryManager::CheckCreateMilkBottle() {
  createBottleTimer += platform::Time().DeltaTime();
  // Recomputed every frame, so a new level or an ended buff counts at once. It must precede
  // BottlesPerDrop, which reads it.
  createBottleTime = Config::CreateBottleNormalTime / ValueUtils::GetFactorySpeed(factoryLevel);
  GameManager* game = GameManager::instance;
  if (game && ValueUtils::SpeedBuffAt(game->GameData().buffTime) == ValueUtils::SpeedBuff::On) createBottleTime *= 0.5f;
  if (createBottleTimer < createBottleTime * BottlesPerDrop()) return;
  // The timer keeps running while the stock is empty, so the first milk makes a bottle at once.
  if (!game || game->MilkNum().Sign() <= 0) return;
  ExitShakeAnimation();
  CreateMilkBottle();
}

// A fast factory on a slow belt would drop bottles onto each other: it then drops every few
// intervals one bottle that holds the milk of all of them, which keeps the gold per second.
int MilkFactoryManager::BottlesPerDrop() const {
  // Example: a strip 1000 units wide at 0.004 per step moves 200 units per second. With a 0.2 s
  // interval that is 40 units per bottle, and 100 / 40 rounds up to 3: one triple bottle every 0.6
  // s, 120 units apart.
  const float beltSpeed = GetNormalSpeed() * GetTopWidth() / 0.02f;  // canvas units per second
  // Without a belt width or an interval the division below has no meaning, so each interval gets
  // its own bottle.
  if (beltSpeed <= 0 || createBottleTime <= 0) return 1;
  return std::max(1, int(std::ceil(MinBottleSpacing / (beltSpeed * createBottleTime))));
}

void MilkFactoryManager::CreateMilkBottle() {
  BigInt& cap = bottleCap;
  // Copied into scratch before scaling, because the getter returns the cached per-level value,
  // which must stay unscaled.
  cap = GetFactoryNowValue();
  cap *= BottlesPerDrop();
  createBottleTimer = 0;
  GameManager* game = GameManager::instance;
  if (!game || !babyBottlePrefab || !babyBottleContent) return;
  platform::Node* bottle = ObjectPool::Instance().Spawn(babyBottlePrefab, babyBottlePrefab->Name(), babyBottleContent);
  // Up to here no milk has been withdrawn, so a failed spawn leaves the stock intact; the timer
  // has restarted, so the next try comes after a full wait.
  if (!bottle) return;
  bottle->SetLocalScale(babyBottlePrefab->LocalScale());
  if (babyBottleCreatePos) bottle->SetPosition(babyBottleCreatePos->Position());

  BigInt& fill = bottleFill;
  // The last bottle may be partly full: with 250 in stock and a capacity of 300 it holds 250, and
  // the stock drops to 0.
  fill = game->MilkNum() >= cap ? cap : game->MilkNum();
  Milk* milk = bottle->GetComponent<Milk>();
  if (milk) milk->SetCapacity(cap, fill);
  // Negated in place to withdraw the milk, which is possible only after SetCapacity has copied the
  // amount into the bottle.
  fill *= -1;
  game->AddMilkValue(fill);

  // The marker's local position serves as a target in the bottle container's space, so the two
  // spaces must coincide. Without a marker the target is the bottle's own position, and it sells
  // there after the fall.
  platform::Node* end = babyBottleContent->Parent() ? babyBottleContent->Parent()->FindChecked("End") : nullptr;
  const platform::Vec3 target = end ? end->LocalPosition() : bottle->LocalPosition();
  platform::Handle<Milk> milkHandle(milk);
  auto fall = platform::DoLocalMoveY(*bottle, target.y, 0.3f);
  fall->SetEase(platform::Ease::Linear);
  auto drop = platform::Tweens().MakeSequence();
  drop->Append(fall);
  drop->SetTarget(bottle).OnComplete([milkHandle, target] {
    if (Milk* m = milkHandle.Get()) m->StartMove(target);
  });
}

void MilkFactoryManager::ExitShakeAnimation() {
  if (!exit) return;
  // A bottle may come before the last twitch has ended (short intervals during a burst): start
  // from the rest scale, or the outlet would shrink a little more with every overlap.
  platform::Tweens().KillTarget(exit);
  exit->SetLocalScale(platform::Vec3::One());
  // Two yoyo loops squeeze the width to 0.7 and back in 0.2 s, ending at the rest scale.
  platform::DoScale(*exit, platform::Vec3{0.7f, 1, 1}, 0.1f)->SetEase(platform::Ease::Linear).SetLoops(2, platform::LoopType::Yoyo);
}

// --- belt ---------------------------------------------------------------------------------------

void MilkFactoryManager::ConveyorBeltMovement() {
  // Applied per physics step, not scaled by time: 0.004 per 0.02 s step is 0.2 strip widths per
  // second. Milk uses the same sum for its speed, so both must change together.
  const float v = addValue + speedUpAddValue;
  topXValue -= v;
  bottomXValue += v;
  const Belt& belt = BeltParts();
  if (belt.topImage) belt.topImage->SetUvRect({topXValue, 0, 1, 1});
  if (belt.bottomImage) belt.bottomImage->SetUvRect({bottomXValue, 0, 1, 1});
}

const MilkFactoryManager::Belt& MilkFactoryManager::BeltParts() const {
  if (belt.found || !conveyorBelt) return belt;
  // Set before the lookups, so a missing child is not searched for again on every physics step.
  belt.found = true;
  belt.top = conveyorBelt->FindChecked("Top");
  belt.topImage = belt.top ? belt.top->GetComponent<platform::RawImage>() : nullptr;
  platform::Node* bottom = conveyorBelt->FindChecked("Bottom");
  belt.bottomImage = bottom ? bottom->GetComponent<platform::RawImage>() : nullptr;
  return belt;
}

// --- sale ---------------------------------------------------------------------------------------

void MilkFactoryManager::CreateMilkMoneyText(const BigInt& value) {
  if (milkMoneyTextPrefab && milkMoneyTextContent) {
    platform::Node* text =
        ObjectPool::Instance().Spawn(milkMoneyTextPrefab, milkMoneyTextPrefab->Name(), milkMoneyTextContent);
    if (text) {
      const int r = platform::Rng().Range(-50, 50);
      const platform::Vec3 at = milkMoneyTextCreatePos ? milkMoneyTextCreatePos->LocalPosition() : platform::Vec3{};
      // A reused text ended its last rise 100 units higher, so its position has to be reset before
      // the new rise is computed from it.
      text->SetLocalPosition({at.x + float(r), at.y, 0});
      text->SetLocalScale(milkMoneyTextPrefab->LocalScale());
      if (auto* label = text->GetComponent<platform::Text>()) {
        BaseUtils::WriteLargeNumbersWithUnits(value, saleText);
        saleText.insert(saleText.begin(), '+');
        label->SetText(saleText);
      }
      platform::Handle<platform::Node> textHandle(text);
      platform::DoLocalMoveY(*text, text->LocalPosition().y + 100, 0.6f)
          ->SetEase(platform::Ease::Linear)
          .OnComplete([textHandle] {
            if (platform::Node* t = textHandle.Get()) ObjectPool::Instance().Unspawn(t);
          });
    }
  }
  // Outside the text block, so a sale pays even when no text can be shown. Milk::Sell has already
  // applied the income multiple to `value`.
  if (GameManager::instance) GameManager::instance->AddGoldValue(value);
}
