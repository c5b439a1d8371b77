/*
 * Looks up names from scene content and yields new components or callables; an unknown name gives
 * null or false.
 */
#include "platform/scene/ComponentRegistry.h"

namespace platform {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

bool ActionRegistry::Resolve(std::string_view text, std::function<void()>& out) const {
  std::string_view name = text;
  std::string argument;
  // "A.B(true)" gives name "A.B" and argument "true"; without the final ')' the whole text is the
  // name.
  if (size_t open = text.find('('); open != std::string_view::npos && text.back() == ')') {
    name = text.substr(0, open);
    argument = std::string(text.substr(open + 1, text.size() - open - 2));
  }
  auto it = actions_.find(name);
  if (it == actions_.end()) return false;
  out = [action = it->second, argument] { action(argument); };
  return true;
}

}  // namespace platform
