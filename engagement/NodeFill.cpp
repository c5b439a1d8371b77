/*
 * Sets text, visibility and button actions on children found by path below a root that must exist,
 * as it is taken by reference; a child or component that is missing makes the call do nothing.
 */
#include "engagement/NodeFill.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UiUtils.h"

namespace NodeFill {

platform::Text* TextAt(platform::Node& root, std::string_view path) {
  platform::Node* node = root.FindChecked(path);
  return node ? node->GetComponent<platform::Text>() : nullptr;
}

void SetTextAt(platform::Node& root, std::string_view path, std::string text) {
  if (platform::Text* label = TextAt(root, path)) label->SetText(std::move(text));
}

void BindButtonAt(platform::Node& root, std::string_view path, std::function<void()> action) {
  platform::Node* node = root.FindChecked(path);
  // The null test covers both a missing node and a node that has no Button.
  if (auto* button = node ? node->GetComponent<platform::Button>() : nullptr)
    BaseUtils::ResetBtnClickListener(*button, std::move(action));
}

void SetActiveAt(platform::Node& root, std::string_view path, bool active) {
  if (platform::Node* node = root.FindChecked(path)) node->SetActive(active);
}

}  // namespace NodeFill
