#pragma once
// Turns a scene into the frame's draw list: every active, enabled graphic of the scene's roots,
// back to front in the order CollectUiElements gives (sorting orders, then tree order), each
// with its group alpha and clip rectangle applied. Invisible elements (group alpha 0, or wholly
// outside their clip rectangle) add nothing. The scene is only read.

#include "platform/render/DrawList.h"
#include "platform/ui/UiTree.h"

#include <string_view>
#include <vector>

namespace platform {

class Scene;

class SceneRenderer {
 public:
  // Replaces `out.items` with the scene's items; texts carry `languageCode` for their font.
  void Build(const Scene& scene, DrawList& out, std::string_view languageCode);
  // The same for nodes that need not be in a scene (one that has not woken yet).
  void Build(const std::vector<Node*>& roots, DrawList& out, std::string_view languageCode);

 private:
  std::vector<Node*> roots_;         // reused from frame to frame
  std::vector<UiElement> elements_;  // reused from frame to frame
};

}  // namespace platform
