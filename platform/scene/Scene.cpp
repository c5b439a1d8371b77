#include "platform/scene/Scene.h"

#include "platform/core/Log.h"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>("")) {
  root_->rootScene_ = this;
}

Scene::~Scene() {
  tearingDown_ = true;
  // Every component hears OnDisable/OnDestroy while the whole tree still stands.
  std::vector<Component*> all;
  root_->GetComponentsInChildren(all, true);
  for (Component* c : all) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : all)
    if (c->awoken_) c->OnDestroy();
  frameLists_.Clear();
  root_.reset();
  templates_.clear();
}

Node* Scene::AddRoot(std::unique_ptr<Node> node) { return root_->AddChild(std::move(node)); }

Node* Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name))); }

std::vector<Node*> Scene::Roots() const {
  std::vector<Node*> roots;
  CollectRoots(roots);
  return roots;
}

void Scene::CollectRoots(std::vector<Node*>& out) const {
  out.clear();
  for (int i = 0; i < RootCount(); ++i) out.push_back(GetRoot(i));
}

Node* Scene::Find(std::string_view path) const { return root_->Find(path); }

Node* Scene::FindChecked(std::string_view path) const {
  Node* found = Find(path);
  if (!found) LogOnce(LogLevel::Error, "missing-node:" + std::string(path), "scene node not found: " + std::string(path));
  return found;
}

Node* Scene::AddTemplate(std::string name, std::unique_ptr<Node> node) {
  Node* raw = node.get();
  templates_[std::move(name)] = std::move(node);
  return raw;
}

Node* Scene::Template(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

void Scene::CollectTemplates(std::vector<Node*>& out) const {
  for (const auto& [name, node] : templates_) out.push_back(node.get());
}

void Scene::RunPhase(FramePhase phase) {
  frameLists_.BeginPass(phase);
  const std::uint64_t unlists = frameLists_.Unlists();
  const size_t count = frameLists_.PassSize();
  for (size_t i = 0; i < count; ++i) {
    // While nothing left the lists during this pass, every entry's component is listed and owns
    // its slot; after that, the component itself is asked. Listed means active in the hierarchy.
    const bool unchanged = frameLists_.Unlists() == unlists;
    // Most entries wait (idle): they are passed over in one tight run of their flags.
    if (unchanged) {
      i = frameLists_.SkipIdle(i, count);
      if (i == count) break;
    }
    // The components are scattered in memory and each call is short: ask for one further on early.
    constexpr size_t Ahead = 8;
    if (i + Ahead < count) {
      const FrameLists::Entry& ahead = frameLists_.PassEntry(i + Ahead);
      if (!unchanged || !frameLists_.IsIdle(ahead.slot)) __builtin_prefetch(ahead.component);
    }
    const FrameLists::Entry entry = frameLists_.PassEntry(i);
    Component* c = entry.component;
    if (!unchanged && (!c->listed_ || c->frameIdle_)) continue;
    if (!c->started_ || !c->enabled_) continue;
    c->ranBasePhase_ = false;
    switch (phase) {
      case FramePhase::FixedUpdate:
        c->FixedUpdate();
        break;
      case FramePhase::Update:
        c->Update();
        break;
      case FramePhase::LateUpdate:
        c->LateUpdate();
        break;
    }
    if (c->ranBasePhase_) frameLists_.DropFromPhase(*c, phase);
  }
  frameLists_.EndPass();
}

void Scene::RunStart() {
  frameLists_.PendingStarts(frameComponents_);
  for (Component* c : frameComponents_) {
    if (c->awoken_ && !c->started_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::RunFixedUpdate() { RunPhase(FramePhase::FixedUpdate); }

void Scene::RunUpdate() {
  // Start for every component due, before any Update of this frame.
  RunStart();
  RunPhase(FramePhase::Update);
}

void Scene::RunLateUpdate() { RunPhase(FramePhase::LateUpdate); }

void Scene::MarkForDestroy(Node* node) {
  if (!tearingDown_) pendingDestroy_.emplace_back(node);
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy more nodes; those go in the same flush.
  while (!pendingDestroy_.empty()) {
    std::vector<Handle<Node>> batch;
    batch.swap(pendingDestroy_);
    for (auto& handle : batch) {
      Node* node = handle.Get();
      if (!node) continue;  // freed with an ancestor already
      std::vector<Component*> dying;
      node->GetComponentsInChildren(dying, true);
      for (Component* c : dying)
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->OnDisable();
        }
      for (Component* c : dying)
        if (c->awoken_) c->OnDestroy();
      frameLists_.UnlistSubtree(*node);
      node->DetachFromParent();  // the returned owner frees the subtree here
    }
  }
}

}  // namespace platform
