#pragma once
// A scene built from JSON with the engine's interface components, an event system fed by hand
// and frames stepped by hand; plus a probe component that journals the pointer events it hears.

#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/PropertyReader.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/time/GameTime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

// Journals "<node>.<event>" into the fixture's list; "pointer" and "drag" choose what it takes.
class PointerProbe : public ComponentOf<PointerProbe> {
 public:
  std::vector<std::string>* journal = nullptr;
  bool pointer = true;
  bool drag = false;

  bool HandlesPointer() const override { return pointer; }
  bool HandlesDrag() const override { return drag; }
  void OnPointerDown(const PointerEvent&) override { Note("Down"); }
  void OnPointerUp(const PointerEvent&) override { Note("Up"); }
  void OnPointerClick(const PointerEvent&) override { Note("Click"); }
  void OnBeginDrag(const PointerEvent&) override { Note("BeginDrag"); }
  void OnDrag(const PointerEvent&) override { Note("Drag"); }
  void OnEndDrag(const PointerEvent&) override { Note("EndDrag"); }
  void Load(PropertyReader& reader) override {
    reader.Read("pointer", pointer);
    reader.Read("drag", drag);
  }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(GetNode()->Name() + "." + what);
  }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    RegisterUiComponents(components);
    components.Register<PointerProbe>("PointerProbe");
    Services services = InstalledServices();
    services.time = &time;
    previous = InstallServices(services);
  }
  ~UiTest() override {
    scene.reset();
    InstallServices(previous);
  }

  // Loads {"roots": [...]} from `roots` (the JSON list) and wires every probe to the journal.
  Scene& Load(const std::string& roots) {
    SceneLoader loader(components, actions);
    SceneLoadResult result = loader.LoadSceneFromText(R"({"name": "Test", "roots": )" + roots + "}", "test");
    EXPECT_TRUE(result.Ok()) << (result.errors.empty() ? "" : result.errors.front());
    scene = result.scene ? std::move(result.scene) : std::make_unique<Scene>("Empty");
    std::vector<PointerProbe*> probes;
    scene->HiddenRoot().GetComponentsInChildren(probes, true);
    for (PointerProbe* probe : probes) probe->journal = &journal;
    return *scene;
  }
  Node& At(std::string_view path) {
    Node* node = scene->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : scene->HiddenRoot();
  }
  // One frame of the engine's passes that matter to the interface.
  void Frame(float seconds = 1.0f / 60.0f) {
    time.BeginFrame(seconds);
    scene->RunUpdate();
    scene->RunLateUpdate();
  }
  void Send(std::vector<PointerInput> inputs) { events.Process(*scene, inputs); }
  void Down(Vec2 at) { Send({{PointerPhase::Down, at}}); }
  void MoveTo(Vec2 at) { Send({{PointerPhase::Move, at}}); }
  void Up(Vec2 at) { Send({{PointerPhase::Up, at}}); }
  // Press at `from`, move to `to` in `steps` frames, release there.
  void Swipe(Vec2 from, Vec2 to, int steps = 4) {
    Down(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(Lerp(from, to, float(i) / float(steps)));
      Frame();
    }
    Up(to);
  }

  ComponentRegistry components;
  ActionRegistry actions;
  GameTime time;
  Services previous;
  EventSystem events;
  std::vector<std::string> journal;
  std::unique_ptr<Scene> scene;
};

// A 1080×1920 canvas centred on the origin holding `children` (a JSON list of nodes).
inline std::string CanvasWith(const std::string& children) {
  return R"([{"name": "Canvas", "size": [1080, 1920], "components": [{"type": "Canvas"}], "children": )" +
         children + "}]";
}

}  // namespace platform::testing
