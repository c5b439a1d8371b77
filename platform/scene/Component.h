#pragma once
// Base of every behaviour attached to a node. See Node.h for the lifecycle contract.
// Derive through ComponentOf<T> to get cloning for Instantiate.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/FrameLists.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class FrameLists;
class Node;
class PropertyReader;

// One pointer event in world (canvas) units.
struct PointerEvent {
  int pointerId = 0;
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where it went down
  Vec2 delta;          // movement since the previous event
  bool dragging = false;
};

// Maps nodes of an Instantiate source subtree to their copies (other nodes map to themselves).
using NodeRemap = std::function<Node*(Node*)>;

class Component : public Trackable {
 public:
  ~Component() override = default;

  Node* GetNode() const { return node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True when enabled and the node is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Override only the phases the component uses: the base implementations report that they ran,
  // and the scene stops calling them for this component (so an override never calls them).
  virtual void FixedUpdate() { ranBasePhase_ = true; }
  virtual void Update() { ranBasePhase_ = true; }
  virtual void LateUpdate() { ranBasePhase_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The node, or a node above it, was moved under another parent and the component stayed
  // enabled: what lies above it may have changed.
  virtual void OnParentChanged() {}

  // Pointer handlers; the event goes to the nearest node (from the hit upwards) whose component
  // reports HandlesPointer(). Click fires on release over the pressed node when it was no drag.
  // Drag events go separately to the nearest node whose component reports HandlesDrag(), so a
  // scroll view scrolls while the button pressed inside it keeps its down and up.
  virtual bool HandlesPointer() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // Copy for Instantiate; ComponentOf<T> provides it.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on a clone: point references into the copied subtree at the copies.
  virtual void RemapReferences(const NodeRemap&) {}
  // Reads the component's properties from scene content (see SceneLoader).
  virtual void Load(PropertyReader&) {}

  template <typename T>
  T* GetComponent() const;

  // A tag that a few engine families of components set, so walks that run every frame can test
  // it instead of casting (platform/ui/UiFamily.h); 0 for every other component.
  std::uint8_t Family() const { return family_; }

  // An idle component has nothing to do in its frame phases for now: passes skip it without
  // touching it (cheap for many components that mostly wait). Waking it takes effect at once,
  // also in a pass under way. A copy starts as idle as its original.
  void SetFrameIdle(bool idle);
  bool FrameIdle() const { return frameIdle_; }

 protected:
  Component() = default;
  Component(const Component& other)
      : Trackable(other),
        family_(other.family_),
        enabled_(other.enabled_),
        frameIdle_(other.frameIdle_),
        unusedPhases_(other.unusedPhases_) {}
  void SetFamily(std::uint8_t family) { family_ = family; }
  // Phases (bits by FramePhase) this component never runs; set before it is listed.
  void SkipPhases(std::uint8_t phases) { unusedPhases_ |= phases; }
  Component& operator=(const Component&) = delete;

 private:
  friend class Node;
  friend class Scene;
  friend class FrameLists;
  Node* node_ = nullptr;
  std::uint8_t family_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  // Bookkeeping of the scene's frame lists (FrameLists.h).
  bool listed_ = false;
  bool awaitingStart_ = false;
  bool ranBasePhase_ = false;     // set by a base phase implementation, read right after the call
  bool frameIdle_ = false;
  std::uint8_t unusedPhases_ = 0;  // one bit per FramePhase whose base implementation ran
  int indexInNode_ = 0;            // position among the node's components (they are only appended)
  std::uint32_t frameSlot_ = 0;         // the idle flag's place while listed
  FrameLists* frameLists_ = nullptr;    // the lists this component is in, while listed
};

template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  // A phase that no class from Component down to Derived overrides is never listed: its base
  // implementation would only report that on its first call.
  ComponentOf() {
    using Phase = void (Component::*)();
    constexpr bool fixed = std::is_same_v<decltype(&Derived::FixedUpdate), Phase>;
    constexpr bool update = std::is_same_v<decltype(&Derived::Update), Phase>;
    constexpr bool late = std::is_same_v<decltype(&Derived::LateUpdate), Phase>;
    this->SkipPhases(std::uint8_t((fixed ? 1u << unsigned(FramePhase::FixedUpdate) : 0u) |
                                  (update ? 1u << unsigned(FramePhase::Update) : 0u) |
                                  (late ? 1u << unsigned(FramePhase::LateUpdate) : 0u)));
  }
  ComponentOf(const ComponentOf&) = default;
};

}  // namespace platform

#include "platform/scene/Node.h"

// Inline: the frame passes ask it of every component they reach.
inline bool platform::Component::IsActiveAndEnabled() const {
  return enabled_ && node_ && node_->ActiveInHierarchy();
}

template <typename T>
T* platform::Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}

namespace platform {

// For RemapReferences: points node references at the copies of their targets (null stays null).
template <typename... Refs>
void RemapNodes(const NodeRemap& remap, Refs&... refs) {
  ((refs = refs ? remap(refs) : nullptr), ...);
}
// The same for a component reference: the component of its type on the target's copy.
template <typename T>
void RemapComponent(const NodeRemap& remap, T*& ref) {
  if (ref) ref = remap(ref->GetNode())->template GetComponent<T>();
}

}  // namespace platform
