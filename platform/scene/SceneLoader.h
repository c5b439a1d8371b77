#pragma once
// Builds scenes and templates from content files (assets/scenes/*.json, assets/prefabs/*.json).
//
// Node object: {"name", "active", "anchorMin", "anchorMax", "pivot", "position" (anchored),
//   "size" (size delta), "scale", "rotation", "components": [{"type": "Image", ...properties}],
//   "children": [...]}
// Prefab instance: {"prefab": "cow_row", ...node keys that replace the prefab's own,
//   "overrides": {"Child/Path": {...node keys, "components": {"Text": {...properties}}}}}
// Scene file: {"name": "Game", "roots": [...nodes]}.
//
// Every problem (unreadable file, a value of the wrong JSON type, nodes nested deeper than
// MaxDepth, unknown component or action, bad property, dangling reference) is reported with the
// file and node path; a scene with errors is not returned.

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SceneLoadResult {
  std::unique_ptr<Scene> scene;
  std::vector<std::string> errors;
  bool Ok() const { return scene && errors.empty(); }
};

// A scene as loading builds it, before it runs: the scene (empty but for its templates) and its
// roots outside it, never awoken, so nothing of it acts. For looking at what the scene will show
// (the art of its first frame) while another scene runs; empty when the scene has errors.
// The scene and prefab files loads have read and parsed, for loads of the same scene that follow
// one another (a preview, then the scene itself): each file is read and parsed once. Content does
// not change while the game runs.
class SceneFiles {
 public:
  SceneFiles();
  ~SceneFiles();
  SceneFiles(const SceneFiles&) = delete;
  SceneFiles& operator=(const SceneFiles&) = delete;

 private:
  friend class SceneLoader;
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

struct ScenePreview {
  std::unique_ptr<Scene> scene;
  std::vector<std::unique_ptr<Node>> roots;
};

class SceneLoader {
 public:
  // Nodes nested deeper than this are refused: far beyond any real scene, and a bound on the
  // loader's recursion.
  static constexpr int MaxDepth = 100;

  // With `files`, what earlier loads through the same files read is not read again.
  SceneLoader(const ComponentRegistry& components, const ActionRegistry& actions, SceneFiles* files = nullptr)
      : components_(components), actions_(actions), files_(files) {}

  // Loads assets/scenes/<name>.json; roots are added (and awoken) only when loading succeeded.
  SceneLoadResult LoadScene(const std::string& name) const;
  // Same from a JSON text (tests); `fileLabel` names it in errors.
  SceneLoadResult LoadSceneFromText(const std::string& text, const std::string& fileLabel) const;
  // Builds assets/scenes/<name>.json without awaking it (errors are logged).
  ScenePreview PreviewScene(const std::string& name) const;

 private:
  const ComponentRegistry& components_;
  const ActionRegistry& actions_;
  SceneFiles* files_;
};

}  // namespace platform
