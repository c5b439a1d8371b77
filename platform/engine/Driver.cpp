/*
 * Turns scripted presses, drags and waits into queued input followed by engine frames, and reads
 * back what nodes show. Each queued event is followed by a frame of its own, so a press and its
 * release never share one. Gestures aimed at a node flush the waiting animator poses before
 * measuring its centre.
 */
#include "platform/engine/Driver.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace platform {

bool Driver::Step() { return engine_.Frame(frameSeconds_); }

bool Driver::Wait(double seconds) {
  // Rounding absorbs the inexact float 1/60: 0.5 s still comes to 30 frames. Zero seconds steps
  // one.
  long frames = std::max(1L, std::lround(seconds / frameSeconds_));
  for (long i = 0; i < frames; ++i)
    if (!Step()) return false;
  return true;
}

Node* Driver::Find(std::string_view path) const {
  Scene* scene = engine_.ActiveScene();
  return scene ? scene->Find(path) : nullptr;
}

void Driver::Tap(const Node& node) {
  engine_.WriteDuePoses();
  TapAt(NodeCentre(node));
}

void Driver::TapAt(Vec2 at) {
  engine_.GetInput().QueuePointer({PointerPhase::Down, at});
  Step();
  engine_.GetInput().QueuePointer({PointerPhase::Up, at});
  Step();
}

void Driver::Swipe(const Node& node, Vec2 delta, int steps) {
  engine_.WriteDuePoses();
  // Measured once, so the drag keeps its line even if the node moves with the pointer.
  Vec2 from = NodeCentre(node);
  steps = std::max(1, steps);
  engine_.GetInput().QueuePointer({PointerPhase::Down, from});
  Step();
  // Starting at 1 makes the last move land on the full delta: 100 units in 10 steps gives 10, 20,
  // up to 100.
  for (int i = 1; i <= steps; ++i) {
    float t = float(i) / float(steps);
    engine_.GetInput().QueuePointer({PointerPhase::Move, {from.x + delta.x * t, from.y + delta.y * t}});
    Step();
  }
  engine_.GetInput().QueuePointer({PointerPhase::Up, {from.x + delta.x, from.y + delta.y}});
  Step();
}

void Driver::PressKey(std::string key) {
  engine_.GetInput().QueueKeyDown(std::move(key));
  Step();
}

Vec2 NodeCentre(const Node& node) {
  return WorldBounds(node).Center();
}

std::optional<std::string> DisplayedText(const Node& node) {
  if (auto* text = node.GetComponent<Text>()) return text->GetDisplayedText();
  return std::nullopt;
}

std::optional<float> FillAmount(const Node& node) {
  if (auto* image = node.GetComponent<Image>()) return image->FillAmount();
  return std::nullopt;
}

namespace {

// Children of an inactive node are printed too.
void DumpNode(const Node& node, int depth, std::ostream& out) {
  out << std::string(size_t(depth) * 2, ' ') << node.Name();
  if (!node.ActiveSelf()) out << " (inactive)";
  if (auto text = DisplayedText(node)) out << " \"" << *text << '"';
  out << '\n';
  for (const auto& child : node.Children()) DumpNode(*child, depth + 1, out);
}

}  // namespace

void DumpTree(const Node& node, std::ostream& out) { DumpNode(node, 0, out); }

}  // namespace platform
