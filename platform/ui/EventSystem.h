#pragma once
// Routes the frame's pointer input into the interface. The engine calls Process once per frame,
// before Update, with every pointer event of the frame, so a press and its release arriving in
// the same frame still make a click.
//
// Per pointer (by id):
//   Down  The hit is the topmost element under the pointer that catches rays (see Raycast).
//         The press goes to the handler node: the nearest node from the hit upwards with an
//         active component that HandlesPointer(); every such component on it hears OnPointerDown.
//         A hit with no handler above it still swallows the press (a dialog's dim backdrop).
//   Move  Once the pointer is more than DragThreshold from where it went down the press is a
//         drag: the drag node is the nearest node from the hit upwards with a component that
//         HandlesDrag(); it hears OnBeginDrag and OnDrag at once, then OnDrag on every move.
//   Up    The press handler hears OnPointerUp wherever the pointer is; then OnPointerClick when
//         the press never became a drag and the pointer is released over the same handler;
//         then the drag node hears OnEndDrag. A drag with nobody handling it is still no click.
// A second Down on a pointer still held releases the first press without a click. Handlers are
// held by handle: one destroyed or deactivated meanwhile is skipped.
// A CanvasGroup that is not interactable does not stop events: the controls below (Button)
// refuse them themselves, so the press is still swallowed rather than reaching what lies behind.

#include "platform/core/Handle.h"
#include "platform/input/Input.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiTree.h"

#include <map>
#include <vector>

namespace platform {

class DialogKeys;
class Scene;
class ScrollView;

class EventSystem {
 public:
  // Canvas units (the reference canvas is 1080 wide) a press may wander and still be a tap.
  static constexpr float DragThreshold = 10;

  // Handles `events` in order against `scene`, which the raycast queries then look at.
  void Process(Scene& scene, const std::vector<PointerInput>& events);
  // Forgets every press and points the raycast queries at `scene`. The engine calls it on every
  // scene switch (null before the old scene goes, when no scene follows at once).
  void SetScene(Scene* scene);

  // The node of the topmost element under `point` (canvas units) that catches rays, or null.
  // A button that gives way (Button givesWay) yields the point to a control it covers there.
  Node* Raycast(Vec2 point);
  // Canvas units one notch of a mouse wheel scrolls (a touchpad sends fractions of notches).
  static constexpr float WheelStep = 160;
  // Each scroll goes to the nearest ScrollView above the element under its pointer that can
  // still move that way (a list at its end passes the wheel to the list around it); with none
  // it is dropped.
  void ProcessScrolls(Scene& scene, const std::vector<ScrollInput>& scrolls);
  // The dialog keys of the frame: "Escape" and "Back" press the cancel button of the topmost
  // open dialog, "Return", "Keypad Enter" and "Space" its submit button (DialogKeys); with no
  // dialog open they do nothing.
  void ProcessKeys(Scene& scene, const Input& input);
  // The DialogKeys of the topmost open dialog: the first one found above an element on the
  // screen, from the top of the drawing order down (elements wholly off the screen, as in a
  // panel slid away below it, are passed over); null when none is open.
  DialogKeys* TopmostDialog(Scene& scene);
  // True when an interface element that catches rays lies under `point`.
  bool IsPointerOverUiElement(Vec2 point) { return Raycast(point) != nullptr; }
  // True while the pointer is pressed and has moved beyond the tap threshold.
  bool IsDragging(int pointerId = 0) const;

  // The hit test against any scene.
  static Node* Raycast(const Scene& scene, Vec2 point);

 private:
  struct Press {
    Handle<Node> hit;      // what the press landed on; the drag handler is searched from here
    Handle<Node> handler;  // node whose components took the press
    Handle<Node> dragNode;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging = false;
  };

  void Down(const PointerInput& input);
  void Move(int pointerId, Press& press, Vec2 position);
  void Up(int pointerId, Press& press, Vec2 position, bool allowClick);

  // Where nothing catches rays (the gap between two rows), the viewport of the last scroll view
  // in tree order whose window holds `point`, so the wheel scrolls a list wherever it is over it.
  Node* ScrollViewportAt(const Scene& scene, Vec2 point);

  Scene* scene_ = nullptr;
  std::vector<ScrollView*> scrollViews_;
  std::map<int, Press> presses_;
  std::vector<UiElement> elements_;
};

}  // namespace platform
