#pragma once
// A scene: its root nodes (under a hidden root), the templates loaded with it, and the per-frame
// lifecycle passes. The lifecycle contract is written down in Node.h.

#include "platform/scene/FrameLists.h"
#include "platform/scene/Node.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  // Root nodes in order. Adding a root awakes its active components.
  Node* AddRoot(std::unique_ptr<Node> node);
  Node* CreateRoot(std::string name);
  int RootCount() const { return root_->ChildCount(); }
  Node* GetRoot(int index) const { return root_->GetChild(index); }
  std::vector<Node*> Roots() const;
  // As Roots, into `out` (cleared first): a caller that keeps the vector between frames allocates nothing.
  void CollectRoots(std::vector<Node*>& out) const;
  // The hidden node above every root (for code that walks the whole tree).
  Node& HiddenRoot() const { return *root_; }

  // "Root/Child/..." from a root's name; null silently when missing.
  Node* Find(std::string_view path) const;
  // As Find, logging the missing path once.
  Node* FindChecked(std::string_view path) const;

  // Templates (prefabs) loaded with the scene but not part of the tree; never awoken.
  Node* AddTemplate(std::string name, std::unique_ptr<Node> node);
  Node* Template(std::string_view name) const;
  // Appends every template to `out`, in name order.
  void CollectTemplates(std::vector<Node*>& out) const;

  // --- frame passes, called by the engine in this order ---
  // Start for every awoken component that has not started (before the frame's fixed steps).
  void RunStart();
  void RunFixedUpdate();
  void RunUpdate();  // Start pending components first, then Update
  void RunLateUpdate();
  // Destroys nodes marked during the frame (OnDestroy, then freed).
  void FlushDestroyed();

  void MarkForDestroy(Node* node);

 private:
  friend class Node;
  friend class Component;
  void RunPhase(FramePhase phase);

  std::string name_;
  std::unique_ptr<Node> root_;
  std::map<std::string, std::unique_ptr<Node>, std::less<>> templates_;
  std::vector<Handle<Node>> pendingDestroy_;
  FrameLists frameLists_;
  std::vector<Component*> frameComponents_;      // what the current start pass visits; reused
  bool tearingDown_ = false;
};

}  // namespace platform
