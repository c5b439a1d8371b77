#pragma once
// Filling dialogs and rows by child path: each helper looks the child up with a checked lookup
// (a missing path is logged once with the full path) and does nothing when it is missing.

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Node;
class Text;
}  // namespace platform

namespace NodeFill {

platform::Text* TextAt(platform::Node& root, std::string_view path);
void SetTextAt(platform::Node& root, std::string_view path, std::string text);
// Rebinds the Button at `path` to `action` (the scene's own listeners stay).
void BindButtonAt(platform::Node& root, std::string_view path, std::function<void()> action);
void SetActiveAt(platform::Node& root, std::string_view path, bool active);

}  // namespace NodeFill
