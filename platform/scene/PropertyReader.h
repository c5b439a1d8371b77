#pragma once
// Typed access to one component's properties in scene content, for Component::Load.
// A missing property leaves the field as it is (the component's default). A property of the
// wrong type is a load error that names the file, the node path and the property.
//
// References: a node is written as a path. "Canvas/TopBg" starts at a scene root; "./Model" or
// "../Label" start at the component's own node. "prefab:cow_01" names a template loaded from
// assets/prefabs/cow_01.json (kept by the scene, not in the tree). References resolve after the
// whole scene is built, so they may point forwards.
// Actions: "UiManager.ShowTaskDialog" or "UiManager.ShowIllustratedBookPanel(true)", resolved
// through the ActionRegistry; an unknown name is a load error.

#include "platform/core/Math.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Node;
class Component;

class PropertyReader {
 public:
  virtual ~PropertyReader() = default;

  virtual bool Has(std::string_view key) const = 0;
  virtual void Read(std::string_view key, bool& value) = 0;
  virtual void Read(std::string_view key, int& value) = 0;
  virtual void Read(std::string_view key, float& value) = 0;
  virtual void Read(std::string_view key, std::string& value) = 0;
  virtual void Read(std::string_view key, Vec2& value) = 0;   // [x, y]
  virtual void Read(std::string_view key, Vec3& value) = 0;   // [x, y, z] or [x, y]
  virtual void Read(std::string_view key, Color& value) = 0;  // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1
  virtual void Read(std::string_view key, Rect& value) = 0;   // [x, y, width, height]
  virtual void Read(std::string_view key, std::vector<std::string>& value) = 0;
  virtual void Read(std::string_view key, std::vector<float>& value) = 0;
  // Enumerations by name, e.g. ReadEnum("fill", fill, {{"None", FillMethod::None}, ...}).
  template <typename E>
  void ReadEnum(std::string_view key, E& value, std::initializer_list<std::pair<const char*, E>> names) {
    std::string text;
    if (!Has(key)) return;
    Read(key, text);
    for (auto& [name, e] : names)
      if (text == name) {
        value = e;
        return;
      }
    Error(key, "unknown value \"" + text + "\"");
  }

  // Node reference; the pointer is filled in when the scene is complete.
  virtual void ReadNode(std::string_view key, Node*& ref) = 0;
  virtual void ReadNodes(std::string_view key, std::vector<Node*>& refs) = 0;
  // Component reference: the component of type T on the referenced node.
  template <typename T>
  void ReadComponent(std::string_view key, T*& ref) {
    DeferComponent(key, [&ref](Node* node) -> bool {
      ref = FindOn<T>(node);
      return ref != nullptr;
    });
  }
  // A bound control: fills `action` with the registered operation (and its literal argument).
  virtual void ReadAction(std::string_view key, std::function<void()>& action) = 0;
  virtual void ReadActions(std::string_view key, std::vector<std::function<void()>>& actions) = 0;

  // Reports a load error for this component's property (logged with file and node path).
  virtual void Error(std::string_view key, std::string_view message) = 0;
  // The node whose component is being read.
  virtual Node& Owner() const = 0;

 protected:
  virtual void DeferComponent(std::string_view key, std::function<bool(Node*)> bind) = 0;
  template <typename T>
  static T* FindOn(Node* node);
};

}  // namespace platform

#include "platform/scene/Node.h"

template <typename T>
T* platform::PropertyReader::FindOn(Node* node) {
  return node ? node->GetComponent<T>() : nullptr;
}
