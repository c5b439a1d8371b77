/*
 * Resolves a child of a parent that may be null and reads or changes one thing on it. The public
 * helpers all go through ChildAt, so a null parent or a missing component turns the call into
 * nothing.
 */
#include "engagement/DialogFill.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiUtils.h"

namespace DialogFill {
namespace {

platform::Node* ChildAt(platform::Node* parent, std::string_view path) {
  // Lets a caller pass on the result of its own failed lookup without testing it first.
  if (!parent) return nullptr;
  // An empty path means the parent itself and skips the lookup.
  return path.empty() ? parent : parent->FindChecked(path);
}

}  // namespace

platform::Text* TextAt(platform::Node* parent, std::string_view path) {
  platform::Node* node = ChildAt(parent, path);
  return node ? node->GetComponent<platform::Text>() : nullptr;
}

platform::Image* ImageAt(platform::Node* parent, std::string_view path) {
  platform::Node* node = ChildAt(parent, path);
  return node ? node->GetComponent<platform::Image>() : nullptr;
}

void SetTextAt(platform::Node* parent, std::string_view path, std::string text) {
  if (platform::Text* label = TextAt(parent, path)) label->SetText(std::move(text));
}

void SetActiveAt(platform::Node* parent, std::string_view path, bool active) {
  if (platform::Node* node = ChildAt(parent, path)) node->SetActive(active);
}

void BindAt(platform::Node* parent, std::string_view path, std::function<void()> action) {
  platform::Node* node = ChildAt(parent, path);
  // Covers a missing node and a node without a Button alike; the action is then dropped.
  if (auto* button = node ? node->GetComponent<platform::Button>() : nullptr)
    BaseUtils::ResetBtnClickListener(*button, std::move(action));
}

}  // namespace DialogFill
