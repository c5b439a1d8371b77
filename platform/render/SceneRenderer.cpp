#include "platform/render/SceneRenderer.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"

namespace platform {

void SceneRenderer::Build(const Scene& scene, DrawList& out, std::string_view languageCode) {
  scene.CollectRoots(roots_);
  Build(roots_, out, languageCode);
}

void SceneRenderer::Build(const std::vector<Node*>& roots, DrawList& out, std::string_view languageCode) {
  out.Clear();
  CollectUiElements(roots, elements_);
  for (const UiElement& e : elements_) {
    if (e.alpha <= 0) continue;
    // Long scroll lists are mostly outside their viewport; the display need not see those rows.
    if (e.clipped && !Overlaps(BoundingBox(e.graphic->GetNode()->LocalRect(), e.transform), e.clip)) continue;
    DrawContext context{out, e.transform, e.alpha, e.clipped, e.clip, languageCode};
    e.graphic->Draw(context);
  }
}

}  // namespace platform
