/*
 * Applies a group's alpha and interaction switch to the subtree below it. Queries walk up from a
 * node through its parents and cache nothing, while changes to interactability are pushed down to
 * the buttons, whose tint is set only on change.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/Node.h"
#include "platform/scene/PropertyReader.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace platform {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

void CanvasGroup::SetInteractable(bool value) {
  if (value == interactable_) return;
  interactable_ = value;
  if (Enabled()) RefreshButtons();
}

// An interactable group allows what it finds, so only one that is not changes what buttons show.
void CanvasGroup::OnEnable() {
  if (!interactable_) RefreshButtons();
}

void CanvasGroup::OnDisable() {
  if (!interactable_) RefreshButtons();
}

namespace {

void RefreshButtonsOf(const Node& node) {
  // Inactive subtrees are skipped; a button there applies its tint in its own OnEnable.
  if (!node.ActiveInHierarchy()) return;
  for (auto& component : node.Components())
    if (auto* button = dynamic_cast<Button*>(component.get())) button->RefreshTint();
  for (auto& child : node.Children()) RefreshButtonsOf(*child);
}

}  // namespace

void CanvasGroup::RefreshButtons() const {
  if (const Node* node = GetNode()) RefreshButtonsOf(*node);
}

// One enabled group that is not interactable blocks the node, whatever the groups nearer to it
// say. The node's own groups count too.
bool CanvasGroup::AllowsInteraction(const Node& node) {
  for (const Node* n = &node; n; n = n->Parent())
    for (auto& component : n->Components())
      if (component->Family() == UiFamily::CanvasGroup && component->Enabled() &&
          !static_cast<const CanvasGroup*>(component.get())->interactable_)
        return false;
  return true;
}

// Alphas multiply up the tree: two nested groups at 0.5 give 0.25.
float CanvasGroup::HierarchyAlpha(const Node& node) {
  float alpha = 1;
  for (const Node* n = &node; n; n = n->Parent())
    for (auto& component : n->Components())
      if (component->Family() == UiFamily::CanvasGroup && component->Enabled())
        alpha *= static_cast<const CanvasGroup*>(component.get())->alpha_;
  return alpha;
}

void CanvasGroup::Load(PropertyReader& reader) {
  // Goes through SetAlpha so that loaded values are clamped as well: 1.5 becomes 1.
  float alpha = alpha_;
  reader.Read("alpha", alpha);
  SetAlpha(alpha);
  reader.Read("interactable", interactable_);
  reader.Read("blocksRaycasts", blocksRaycasts_);
}

}  // namespace platform
