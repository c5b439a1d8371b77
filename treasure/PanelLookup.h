#pragma once
// Checked lookups of a panel's parts by path: a missing part is logged with its full path (once)
// and yields null, so a broken layout switches off that part only.

#include "platform/scene/Node.h"

#include <string_view>

namespace treasure {

inline platform::Node* ChildAt(platform::Node* root, std::string_view path) {
  return root ? root->FindChecked(path) : nullptr;
}

template <typename T>
T* ComponentAt(platform::Node* root, std::string_view path) {
  platform::Node* node = ChildAt(root, path);
  return node ? node->GetComponent<T>() : nullptr;
}

inline void SetActiveAt(platform::Node* root, std::string_view path, bool active) {
  if (platform::Node* node = ChildAt(root, path)) node->SetActive(active);
}

}  // namespace treasure
