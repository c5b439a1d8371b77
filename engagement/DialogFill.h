#pragma once
// Small helpers the engagement dialogs share to fill their children by path: a missing child is
// logged once by the checked lookup and skipped, so a scene that lacks one control still fills
// the rest.

#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Image;
class Node;
class Text;
}  // namespace platform

namespace DialogFill {

// The Text or Image on the child at `path` of `parent`, or null.
platform::Text* TextAt(platform::Node* parent, std::string_view path);
platform::Image* ImageAt(platform::Node* parent, std::string_view path);
// Plain text on the child at `path`.
void SetTextAt(platform::Node* parent, std::string_view path, std::string text);
void SetActiveAt(platform::Node* parent, std::string_view path, bool active);
// Rebinds the button at `path` (an empty path: `parent` itself) to `action` alone.
void BindAt(platform::Node* parent, std::string_view path, std::function<void()> action);

}  // namespace DialogFill
