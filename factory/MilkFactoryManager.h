#pragma once
// The milk factory: fills a bottle from the milk stock at every bottle interval, drops it on the
// belt, sells it at the belt's end for gold; the factory level with its upgrade dialog and
// buttons; the swipe speed-up burst.
//
// Lifecycle: Awake reads the stored factory level; Start registers the interstitial completion
// of the upgrade; Update runs the bottle timer; FixedUpdate scrolls the belt.
//
// Sections of the implementation: production, belt and sale here in MilkFactoryManager.cpp;
// the upgrade and the speed-up in MilkFactoryUpgrade.cpp.
//
// Properties (scene content):
//   conveyorBelt           the belt: children "Top" and "Bottom" (RawImage strips) and "Buttons"
//                          (decorations with an Animator each)
//   babyBottleContent      container of the bottles; its parent holds the end marker "End"
//   babyBottleCreatePos    marker where a new bottle appears
//   babyBottlePrefab       bottle template: Milk on its root, child "Progress" (filled Image)
//   exit                   the outlet that twitches when a bottle comes out
//   milkMoneyTextContent   container of the sale texts
//   milkMoneyTextCreatePos marker where sale texts appear
//   milkMoneyTextPrefab    sale text template (Text on its root)
//   factoryUpgradeDialog   the upgrade dialog (a dimmer with a child "Content"), inactive
//   factoryUpgradeBtn      the main screen's upgrade button (pulses while affordable)

#include "core/BigInt.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Node;
class RawImage;
class Sequence;
}  // namespace platform

class MilkFactoryManager : public platform::ComponentOf<MilkFactoryManager> {
 public:
  // Belt advance per physics step without a speed-up, in texture widths.
  static constexpr float NormalAddValue = 0.004f;
  // Stored levels outside this range are garbled: the price ladder at 10^(level / 10) would not
  // fit in memory long before the top, and no player climbs that far.
  static constexpr int MaxFactoryLevel = 100000;
  // Speed-up burst: extra advance gained per second while ramping up, and its cap.
  static constexpr float SpeedUpRate = 0.015f;
  static constexpr float SpeedUpCap = 0.007f;
  static constexpr float SpeedUpRampSeconds = 0.7f;
  static constexpr float SpeedDownDelaySeconds = 0.2f;
  // Ids of the two ramps, so a new burst can stop the one in progress.
  static constexpr const char* SpeedUpTweenId = "4567";
  static constexpr const char* SpeedDownTweenId = "1234";
  // Milk in stock worth this many seconds of bottling is piling up unsold: the factory, not the
  // cows, holds the farm back, and the guide points at its upgrade.
  static constexpr float BacklogSeconds = 60.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  // --- read-only views ---
  float AddValue() const { return addValue; }
  platform::Node* ConveyorBelt() const { return conveyorBelt; }
  int FactoryLevel() const { return factoryLevel; }
  float SpeedUpAddValue() const { return speedUpAddValue; }
  float CreateBottleTimer() const { return createBottleTimer; }
  float TopXValue() const { return topXValue; }
  float BottomXValue() const { return bottomXValue; }

  // --- production, belt and sale ---
  // Bottle capacity (gold value of a full bottle) at the current level.
  const BigInt& GetFactoryNowValue() const;
  // Gold price of the next factory level.
  const BigInt& UpgradePrice() const;
  // Seconds between bottles as last computed (speed buff included).
  float GetCreateBottleTime() const { return createBottleTime; }
  // Belt advance per physics step, texture widths.
  float GetNormalSpeed() const { return addValue + speedUpAddValue; }
  // Width of the belt's "Top" strip, canvas units (0 without a belt).
  float GetTopWidth() const;
  void CheckCreateMilkBottle();
  // A bottle holds the capacity of BottlesPerDrop intervals.
  void CreateMilkBottle();
  // Bottle intervals per dropped bottle, so bottles keep MinBottleSpacing on the belt.
  int BottlesPerDrop() const;
  // Canvas units between the centres of two bottles on the belt: a bottle's width and a gap.
  static constexpr float MinBottleSpacing = 100.0f;
  void ExitShakeAnimation();
  void ConveyorBeltMovement();
  // Shows "+value" rising from the sale marker and credits `value` gold.
  void CreateMilkMoneyText(const BigInt& value);

  // The income multiplier applied to every sale: the product of the active boosters as their
  // owner reports it, 1 while none reports. The source is dropped once `owner` is gone.
  int IncomeMultiple() const;
  void SetIncomeMultipleSource(const platform::Trackable* owner, std::function<int()> source);

  // --- upgrade (MilkFactoryUpgrade.cpp) ---
  // The upgrade dialog, filled before it opens; without the interface shell nothing happens.
  void ShowFactoryUpgradeDialog();
  void HideFactoryUpgradeDialog();
  // Fills the upgrade dialog (children under "Content") for the stored level.
  void InitFactoryUpgradeDialogData(platform::Node* dialog);
  // The dialog's upgrade button: through the interstitial policy, then UpgradeFactoryCallBack.
  void UpgradeFactory();
  // Pays the current price, raises the level and refreshes the dialog.
  void UpgradeFactoryCallBack();
  void UpgradeFactoryLevel();
  // The upgrade buttons show whether the next level is affordable; while milk piles up the
  // guide points at the upgrade.
  void RefreshFactoryUpgradeBtnForGoldChange();
  // The stock holds more than BacklogSeconds of bottling.
  bool MilkPilesUp() const;

  // --- speed-up (MilkFactoryUpgrade.cpp) ---
  // Starts a burst: ramp up for 0.7 s, pause 0.2 s, ramp down for 0.7 s.
  void SpeedUpFactoryMilkProduction();
  // The belt decorations play at the belt's current speed relative to normal.
  void SpeedUpBtn();

 private:
  void ReadFactoryLevel();
  void SpeedUpRampUpStep();
  void SpeedDownRampStep();
  void StartSpeedDown();

  platform::Node* conveyorBelt = nullptr;
  platform::Node* babyBottleContent = nullptr;
  platform::Node* babyBottleCreatePos = nullptr;
  platform::Node* babyBottlePrefab = nullptr;
  platform::Node* exit = nullptr;
  platform::Node* milkMoneyTextContent = nullptr;
  platform::Node* milkMoneyTextCreatePos = nullptr;
  platform::Node* milkMoneyTextPrefab = nullptr;
  platform::Node* factoryUpgradeDialog = nullptr;
  std::shared_ptr<platform::Sequence> factoryUpgradeSequence;
  platform::Node* factoryUpgradeBtn = nullptr;
  float topXValue = 0;
  float bottomXValue = 0;
  float addValue = NormalAddValue;
  float speedUpAddValue = 0;
  float createBottleTime = 1;
  float createBottleTimer = 0;
  int factoryLevel = 1;
  // The bottle value and upgrade price of `figuresLevel`, recomputed when factoryLevel differs
  // (every gold change compares gold with the price); `backlog` is scratch kept for its storage.
  void KeepLevelFigures() const;
  mutable int figuresLevel = 0;
  mutable BigInt bottleValue;
  mutable BigInt upgradePrice;
  mutable BigInt backlog;
  // The belt's moving surfaces, looked up on first use (every fixed step moves them, every
  // bottle reads the top's width); they live with the belt.
  struct Belt {
    bool found = false;
    platform::Node* top = nullptr;
    platform::RawImage* topImage = nullptr;
    platform::RawImage* bottomImage = nullptr;
  };
  const Belt& BeltParts() const;
  mutable Belt belt;
  // Scratch of every bottle and sale, kept for its storage.
  BigInt bottleCap;
  BigInt bottleFill;
  std::string saleText;

  platform::Handle<const platform::Trackable> incomeOwner_;
  std::function<int()> incomeSource_;
};
