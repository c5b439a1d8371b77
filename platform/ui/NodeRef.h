#pragma once
// A node reference held by an interface component. Scene content binds it by raw pointer (the
// loader resolves references after the whole scene is built, before anything is awoken); once
// linked it holds a handle, so a target destroyed later reads as null instead of dangling.

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {

class Node;

struct NodeRef {
  Node* bound = nullptr;  // the loader writes here (PropertyReader::ReadNode)

  // Null once the target is gone; before Link, the pointer as the loader left it.
  Node* Get() const { return linked_ ? handle_.Get() : bound; }
  void Set(Node* node) {
    bound = node;
    handle_ = Handle<Node>(node);
    linked_ = true;
  }
  // Takes the target's life token; called when the owner awakes.
  void Link() {
    if (!linked_) Set(bound);
  }
  // Points a clone's reference at the copy of its target.
  void Remap(const NodeRemap& remap) {
    Node* source = Get();
    Set(source ? remap(source) : nullptr);
  }

 private:
  Handle<Node> handle_;
  bool linked_ = false;
};

}  // namespace platform
