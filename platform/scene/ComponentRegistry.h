#pragma once
// Component types and bound operations that scene content may name.
// The engine registers its own component types; the game registers its managers, components
// and the operations its buttons call ("UiManager.ShowTaskDialog") before loading a scene.

#include "platform/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <typename T>
  void Register(std::string name) {
    factories_[std::move(name)] = [] { return std::make_unique<T>(); };
  }
  // Null when the name is unknown.
  std::unique_ptr<Component> Create(std::string_view name) const;
  bool Has(std::string_view name) const { return factories_.count(name) > 0; }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// A bound operation receives the literal argument written in the content ("" when none):
// "UiManager.ShowIllustratedBookPanel(true)" calls the operation with "true".
class ActionRegistry {
 public:
  using Action = std::function<void(std::string_view argument)>;

  void Register(std::string name, Action action) { actions_[std::move(name)] = std::move(action); }
  // Resolves "Name" or "Name(argument)" to a callable; false when the name is unknown.
  bool Resolve(std::string_view text, std::function<void()>& out) const;

 private:
  std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace platform
