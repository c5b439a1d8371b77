#pragma once
// Shortcut tweens of scene nodes and interface elements, created through platform::Tweens().
// Each is linked to what it animates (SetTarget): destroying the node or component kills the
// tween silently, and TweenManager::KillTarget stops the tweens of one target. Like every value
// tween they start from the value found when they first render and ease OutQuad unless set;
// shakes ease Linear.
//
// Positions are canvas units (Y up), scales factors, rotations degrees about z, times seconds.

#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class Node;

// --- transform (target: the node) ---
std::shared_ptr<Tween> DoMove(Node& node, Vec3 worldEnd, float duration);
std::shared_ptr<Tween> DoLocalMove(Node& node, Vec3 end, float duration);
std::shared_ptr<Tween> DoLocalMoveX(Node& node, float end, float duration);
std::shared_ptr<Tween> DoLocalMoveY(Node& node, float end, float duration);
std::shared_ptr<Tween> DoScale(Node& node, float uniformEnd, float duration);
std::shared_ptr<Tween> DoScale(Node& node, Vec3 end, float duration);

// --- rectangle (target: the node) ---
std::shared_ptr<Tween> DoAnchorPos(Node& node, Vec2 end, float duration);
std::shared_ptr<Tween> DoAnchorPosX(Node& node, float end, float duration);
std::shared_ptr<Tween> DoAnchorPosY(Node& node, float end, float duration);
std::shared_ptr<Tween> DoSizeDelta(Node& node, Vec2 end, float duration);

// --- interface elements (target: the component) ---
std::shared_ptr<Tween> DoFade(CanvasGroup& group, float endAlpha, float duration);
std::shared_ptr<Tween> DoFade(Graphic& graphic, float endAlpha, float duration);
std::shared_ptr<Tween> DoColor(Graphic& graphic, Color end, float duration);
std::shared_ptr<Tween> DoFillAmount(Image& image, float end, float duration);

// --- shakes (target: the node) ---
// The value is pushed away from where it stood `vibrato` times per second, each push roughly
// opposite the previous one; `randomness` (degrees, 0..180) is how far a push may turn from
// exactly opposite. With fadeOut the pushes shrink to nothing towards the end. Either way the
// value is back where it started at the end. Random draws come from platform::Rng().
// Position: `strength` is the largest offset from the start, canvas units, in the node's plane.
std::shared_ptr<Tween> DoShakePosition(Node& node, float duration, float strength, int vibrato = 10,
                                       float randomness = 90, bool fadeOut = true);
// Rotation: `strength` is the largest turn away from the start, degrees.
std::shared_ptr<Tween> DoShakeRotation(Node& node, float duration, float strength, int vibrato = 10,
                                       float randomness = 90, bool fadeOut = true);

}  // namespace platform
