#pragma once
// Group settings for a subtree: an opacity that multiplies down the tree when drawing, whether
// controls inside accept input, and whether the subtree catches pointer rays at all.
//
// Properties:
//   alpha           0..1; default 1
//   interactable    bool; default true (false disables every Button below)
//   blocksRaycasts  bool; default true (false lets rays pass through the whole subtree)

#include "platform/scene/Component.h"
#include "platform/ui/UiFamily.h"

namespace platform {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  CanvasGroup() { SetFamily(UiFamily::CanvasGroup); }
  float Alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

  // False when an enabled group on `node` or above it is not interactable.
  static bool AllowsInteraction(const Node& node);
  // Product of the alphas of the enabled groups on `node` and above it.
  static float HierarchyAlpha(const Node& node);

  void OnEnable() override;
  void OnDisable() override;
  void Load(PropertyReader& reader) override;

 private:
  // The buttons below show whether they can be used; they hear of a change here from the group.
  void RefreshButtons() const;

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace platform
