#include "platform/engine/ScenePreparation.h"

#include "platform/render/Display.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/CanvasScaler.h"

#include <vector>

namespace platform {

bool ScenePreparation::Step(const ComponentRegistry& components, const ActionRegistry& actions,
                            Display& display, std::string_view languageCode, double budgetSeconds) {
  if (ready_) return true;
  if (!built_) {
    Build(components, actions, languageCode);
    built_ = true;
    ready_ = firstLook_.items.empty();
    return ready_;
  }
  ready_ = display.Prepare(firstLook_, budgetSeconds);
  return ready_;
}

// Templates are drawn where they stand, at the canvas origin: rows and cows made from them keep
// their size wherever they are placed, and size is what a raster depends on.
void ScenePreparation::Build(const ComponentRegistry& components, const ActionRegistry& actions,
                             std::string_view languageCode) {
  ScenePreview preview = SceneLoader(components, actions, &files_).PreviewScene(sceneName_);
  if (!preview.scene) return;
  std::vector<Node*> roots;
  for (const auto& root : preview.roots) {
    // A canvas sizes itself for the screen when it wakes; this one never does.
    if (auto* scaler = root->GetComponent<CanvasScaler>()) scaler->Apply();
    roots.push_back(root.get());
  }
  preview.scene->CollectTemplates(roots);
  SceneRenderer().Build(roots, firstLook_, languageCode);
}

}  // namespace platform
