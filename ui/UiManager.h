#pragma once
// The interface shell's manager. This part shows the currencies of the top bar and the player's
// experience bar; the dialogs and panels join it as their features arrive.
//
// Properties (scene content):
//   uiCanvas        the interface canvas node
//   milkText, goldText, moneyText, fragmentText   the top bar's counters (Text)
//   levelProgress   the experience bar: children "Text" (localized, parameter "level") and
//                   "Progress" (filled Image)
//   upgradeLevelBtn the level-up button shown in the bar's place once the experience suffices

#include "core/BigInt.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

class UiManager : public platform::ComponentOf<UiManager> {
 public:
  static UiManager* instance;
  // Seconds the experience bar takes to reach a new value.
  static constexpr float LevelProgressSeconds = 0.3f;

  void Awake() override;
  void OnDestroy() override;
  void Load(platform::PropertyReader& reader) override;
  void RemapReferences(const platform::NodeRemap& remap) override;

  platform::Node* UiCanvas() const { return uiCanvas; }

  // --- top bar counters ---
  void RefreshMilkValue(const BigInt& milkValue);
  void RefreshGoldValue(const BigInt& goldValue);
  void RefreshMoneyValue(int moneyValue);
  void RefreshGeneFragmentValue(int num);

  // --- experience bar ---
  // The level-up button replaces the bar once the experience reaches the requirement.
  void RefreshExperienceValue(const BigInt& experienceValue);
  void RefreshLevelProgress(const BigInt& experienceValue);
  // The bar's fill for `experience` of `need`, computed so the float division stays in range.
  static float LevelProgressValue(const BigInt& experience, const BigInt& need);

 private:
  platform::Node* uiCanvas = nullptr;
  platform::Text* milkText = nullptr;
  platform::Text* goldText = nullptr;
  platform::Text* moneyText = nullptr;
  platform::Text* fragmentText = nullptr;
  platform::Node* levelProgress = nullptr;
  platform::Node* upgradeLevelBtn = nullptr;
};
