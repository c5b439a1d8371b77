#pragma once
// Drives a running engine the way a player would, for tests and automation scripts: presses at
// a node's centre, drags across it, steps frames; and reads what the player would see.
// Paths start at a scene root ("Canvas/TopBg/GoldBg").

#include "platform/core/Math.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Engine;
class Node;

class Driver {
 public:
  // `frameSeconds` is the real length of every frame the driver steps.
  explicit Driver(Engine& engine, float frameSeconds = 1.0f / 60.0f) : engine_(engine), frameSeconds_(frameSeconds) {}

  float FrameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }

  // Steps one frame; false when the display asked to quit.
  bool Step();
  // Steps whole frames until at least `seconds` of real time have passed (at least one frame).
  bool Wait(double seconds);

  // The node at `path` in the active scene, or null.
  Node* Find(std::string_view path) const;
  // Press and release at the node's centre, one frame each.
  void Tap(const Node& node);
  // Press and release at a point of the canvas (canvas units, origin at the centre), one frame each.
  void TapAt(Vec2 at);
  // Press at the node's centre, drag by `delta` in `steps` frames, release.
  void Swipe(const Node& node, Vec2 delta, int steps = 10);
  void PressKey(std::string key);

 private:
  Engine& engine_;
  float frameSeconds_;
};

// Centre of the node's rectangle in world (canvas) units.
Vec2 NodeCentre(const Node& node);
// The text drawn by the node's Text component; nothing when it has none.
std::optional<std::string> DisplayedText(const Node& node);
// The fill amount of the node's Image; nothing when it has none.
std::optional<float> FillAmount(const Node& node);
// One line per node: indentation, name, "(inactive)" when not active itself, and its text.
void DumpTree(const Node& node, std::ostream& out);

}  // namespace platform
