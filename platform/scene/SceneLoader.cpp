#include "platform/scene/SceneLoader.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/PropertyReader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace platform {
namespace {

using Json = nlohmann::json;

struct DeferredRef {
  Node* owner;
  std::string path;
  std::string where;
  std::function<bool(Node*)> bind;
};

// State of one LoadScene call.
struct LoadContext {
  const ComponentRegistry& components;
  const ActionRegistry& actions;
  Scene& scene;
  std::vector<std::string>& errors;
  std::vector<DeferredRef> refs;
  std::vector<std::string> prefabStack;  // guards against a prefab that contains itself
  std::vector<std::unique_ptr<Node>>* roots = nullptr;

  void Error(const std::string& file, const std::string& nodePath, const std::string& message) {
    errors.push_back(file + ": " + nodePath + ": " + message);
  }
};

bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open file";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  out = Json::parse(buffer.str(), nullptr, false, true);
  if (out.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return true;
}

bool ToFloats(const Json& j, std::vector<float>& out) {
  if (!j.is_array()) return false;
  out.clear();
  for (auto& v : j) {
    if (!v.is_number()) return false;
    out.push_back(v.get<float>());
  }
  return true;
}

class JsonPropertyReader final : public PropertyReader {
 public:
  JsonPropertyReader(LoadContext& ctx, const Json& props, Node& owner, std::string file, std::string nodePath,
                     std::string type)
      : ctx_(ctx), props_(props), owner_(owner), file_(std::move(file)), nodePath_(std::move(nodePath)),
        type_(std::move(type)) {}

  bool Has(std::string_view key) const override { return props_.contains(key); }

  void Read(std::string_view key, bool& value) override { Scalar(key, value, &Json::is_boolean, "a boolean"); }
  void Read(std::string_view key, int& value) override { Scalar(key, value, &Json::is_number_integer, "an integer"); }
  void Read(std::string_view key, float& value) override { Scalar(key, value, &Json::is_number, "a number"); }
  void Read(std::string_view key, std::string& value) override { Scalar(key, value, &Json::is_string, "a text"); }

  void Read(std::string_view key, Vec2& value) override {
    std::vector<float> f;
    if (!Get(key)) return;
    if (!ToFloats(*Get(key), f) || f.size() != 2) return Error(key, "expected [x, y]");
    value = {f[0], f[1]};
  }
  void Read(std::string_view key, Vec3& value) override {
    std::vector<float> f;
    if (!Get(key)) return;
    if (!ToFloats(*Get(key), f) || (f.size() != 2 && f.size() != 3)) return Error(key, "expected [x, y, z]");
    value = {f[0], f[1], f.size() == 3 ? f[2] : 0.0f};
  }
  void Read(std::string_view key, Color& value) override {
    const Json* j = Get(key);
    if (!j) return;
    std::vector<float> f;
    if (j->is_string()) {
      std::string s = j->get<std::string>();
      if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
        unsigned long bits = std::strtoul(s.c_str() + 1, nullptr, 16);
        if (s.size() == 7) bits = (bits << 8) | 0xff;
        value = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f, ((bits >> 8) & 0xff) / 255.0f,
                 (bits & 0xff) / 255.0f};
        return;
      }
    } else if (ToFloats(*j, f) && (f.size() == 3 || f.size() == 4)) {
      value = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
      return;
    }
    Error(key, "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
  }
  void Read(std::string_view key, Rect& value) override {
    std::vector<float> f;
    if (!Get(key)) return;
    if (!ToFloats(*Get(key), f) || f.size() != 4) return Error(key, "expected [x, y, width, height]");
    value = {f[0], f[1], f[2], f[3]};
  }
  void Read(std::string_view key, std::vector<std::string>& value) override {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_array()) return Error(key, "expected a list of texts");
    value.clear();
    for (auto& v : *j) {
      if (!v.is_string()) return Error(key, "expected a list of texts");
      value.push_back(v.get<std::string>());
    }
  }
  void Read(std::string_view key, std::vector<float>& value) override {
    const Json* j = Get(key);
    if (j && !ToFloats(*j, value)) Error(key, "expected a list of numbers");
  }

  void ReadNode(std::string_view key, Node*& ref) override {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_string()) return Error(key, "expected a node path");
    Defer(key, j->get<std::string>(), [&ref](Node* n) {
      ref = n;
      return true;
    });
  }
  void ReadNodes(std::string_view key, std::vector<Node*>& refs) override {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_array()) return Error(key, "expected a list of node paths");
    refs.assign(j->size(), nullptr);
    for (size_t i = 0; i < j->size(); ++i) {
      if (!(*j)[i].is_string()) return Error(key, "expected a list of node paths");
      Defer(key, (*j)[i].get<std::string>(), [&refs, i](Node* n) {
        refs[i] = n;
        return true;
      });
    }
  }
  void ReadAction(std::string_view key, std::function<void()>& action) override {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_string()) return Error(key, "expected an operation name");
    if (!ctx_.actions.Resolve(j->get<std::string>(), action))
      Error(key, "unknown operation \"" + j->get<std::string>() + "\"");
  }
  void ReadActions(std::string_view key, std::vector<std::function<void()>>& actions) override {
    const Json* j = Get(key);
    if (!j) return;
    Json list = j->is_array() ? *j : Json::array({*j});
    for (auto& item : list) {
      std::function<void()> action;
      if (!item.is_string()) return Error(key, "expected operation names");
      if (!ctx_.actions.Resolve(item.get<std::string>(), action))
        return Error(key, "unknown operation \"" + item.get<std::string>() + "\"");
      actions.push_back(std::move(action));
    }
  }

  void Error(std::string_view key, std::string_view message) override {
    ctx_.Error(file_, nodePath_, type_ + "." + std::string(key) + ": " + std::string(message));
  }
  Node& Owner() const override { return owner_; }

 protected:
  void DeferComponent(std::string_view key, std::function<bool(Node*)> bind) override {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_string()) return Error(key, "expected a node path");
    Defer(key, j->get<std::string>(), std::move(bind));
  }

 private:
  const Json* Get(std::string_view key) const {
    auto it = props_.find(key);
    return it == props_.end() ? nullptr : &*it;
  }
  template <typename T>
  void Scalar(std::string_view key, T& value, bool (Json::*check)() const noexcept, const char* what) {
    const Json* j = Get(key);
    if (!j) return;
    if (!((*j).*check)()) return Error(key, std::string("expected ") + what);
    value = j->get<T>();
  }
  void Defer(std::string_view key, std::string path, std::function<bool(Node*)> bind) {
    ctx_.refs.push_back({&owner_, std::move(path), file_ + ": " + nodePath_ + ": " + type_ + "." + std::string(key),
                         std::move(bind)});
  }

  LoadContext& ctx_;
  const Json& props_;
  Node& owner_;
  std::string file_, nodePath_, type_;
};

// Applies {"Child/Path": {...}} overrides to a prefab's JSON before it is built.
void ApplyOverrides(LoadContext& ctx, const std::string& file, Json& prefab, const Json& overrides) {
  for (auto& [path, patch] : overrides.items()) {
    Json* target = &prefab;
    std::stringstream segments(path);
    std::string segment;
    while (target && std::getline(segments, segment, '/')) {
      Json* next = nullptr;
      if (target->contains("children"))
        for (auto& child : (*target)["children"])
          if (child.value("name", "") == segment) {
            next = &child;
            break;
          }
      target = next;
    }
    if (!target) {
      ctx.Error(file, path, "override names no child of the prefab");
      continue;
    }
    for (auto& [key, value] : patch.items()) {
      if (key != "components") {
        (*target)[key] = value;
        continue;
      }
      for (auto& [type, props] : value.items()) {
        bool found = false;
        for (auto& component : (*target)["components"])
          if (component.value("type", "") == type) {
            component.update(props);
            found = true;
            break;
          }
        if (!found) {
          Json added = props;
          added["type"] = type;
          (*target)["components"].push_back(added);
        }
      }
    }
  }
}

std::unique_ptr<Node> BuildNode(LoadContext& ctx, const std::string& file, Json nodeJson, const std::string& parentPath);

// Resolves a "prefab" key into the prefab's JSON with the instance's own keys and overrides applied.
bool ExpandPrefab(LoadContext& ctx, const std::string& file, const std::string& nodePath, Json& nodeJson) {
  std::string prefabName = nodeJson["prefab"].get<std::string>();
  for (auto& open : ctx.prefabStack)
    if (open == prefabName) {
      ctx.Error(file, nodePath, "prefab \"" + prefabName + "\" contains itself");
      return false;
    }
  Json prefab;
  std::string error;
  std::string prefabFile = AssetPath("prefabs/" + prefabName + ".json");
  if (!ReadJsonFile(prefabFile, prefab, error)) {
    ctx.Error(file, nodePath, "prefab \"" + prefabName + "\": " + prefabFile + ": " + error);
    return false;
  }
  if (nodeJson.contains("overrides")) ApplyOverrides(ctx, file, prefab, nodeJson["overrides"]);
  for (auto& [key, value] : nodeJson.items())
    if (key != "prefab" && key != "overrides") prefab[key] = value;
  prefab["__prefab"] = prefabName;
  nodeJson = std::move(prefab);
  return true;
}

std::unique_ptr<Node> BuildNode(LoadContext& ctx, const std::string& file, Json nodeJson, const std::string& parentPath) {
  std::string name = nodeJson.is_object() ? nodeJson.value("name", "Node") : "Node";
  std::string nodePath = parentPath.empty() ? name : parentPath + "/" + name;
  if (!nodeJson.is_object()) {
    ctx.Error(file, nodePath, "a node must be a JSON object");
    return nullptr;
  }
  bool fromPrefab = false;
  if (nodeJson.contains("prefab")) {
    if (!nodeJson["prefab"].is_string() || !ExpandPrefab(ctx, file, nodePath, nodeJson)) return nullptr;
    ctx.prefabStack.push_back(nodeJson["__prefab"].get<std::string>());
    fromPrefab = true;
  }
  auto node = std::make_unique<Node>(nodeJson.value("name", name));

  // Transform keys go through the same typed reader as component properties.
  JsonPropertyReader transform(ctx, nodeJson, *node, file, nodePath, "node");
  bool active = true;
  Vec2 v2;
  Vec3 v3 = Vec3::One();
  float rotation = 0;
  transform.Read("active", active);
  if (nodeJson.contains("anchorMin")) transform.Read("anchorMin", v2), node->SetAnchorMin(v2);
  if (nodeJson.contains("anchorMax")) transform.Read("anchorMax", v2), node->SetAnchorMax(v2);
  if (nodeJson.contains("anchors")) transform.Read("anchors", v2), node->SetAnchors(v2, v2);
  if (nodeJson.contains("pivot")) transform.Read("pivot", v2), node->SetPivot(v2);
  if (nodeJson.contains("position")) transform.Read("position", v2), node->SetAnchoredPosition(v2);
  if (nodeJson.contains("size")) transform.Read("size", v2), node->SetSizeDelta(v2);
  if (nodeJson.contains("scale")) transform.Read("scale", v3), node->SetLocalScale(v3);
  transform.Read("rotation", rotation);
  node->SetLocalRotation(rotation);
  node->SetActive(active);

  if (nodeJson.contains("components")) {
    for (auto& componentSpec : nodeJson["components"]) {
      std::string type = componentSpec.value("type", "");
      auto component = ctx.components.Create(type);
      if (!component) {
        ctx.Error(file, nodePath, "unknown component type \"" + type + "\"");
        continue;
      }
      JsonPropertyReader reader(ctx, componentSpec, *node, file, nodePath, type);
      Component* raw = node->AttachComponent(std::move(component));
      raw->Load(reader);
    }
  }
  if (nodeJson.contains("children")) {
    for (auto& childSpec : nodeJson["children"])
      if (auto child = BuildNode(ctx, file, childSpec, nodePath)) node->AddChild(std::move(child));
  }
  if (fromPrefab) ctx.prefabStack.pop_back();
  return node;
}

Node* ResolvePath(LoadContext& ctx, const std::string& file, Node* owner, const std::string& path) {
  if (path.rfind("prefab:", 0) == 0) {
    std::string name = path.substr(7);
    if (Node* existing = ctx.scene.Template(name)) return existing;
    Json nodeJson = {{"prefab", name}, {"name", name}};
    auto node = BuildNode(ctx, file, nodeJson, "prefab:" + name);
    return node ? ctx.scene.AddTemplate(name, std::move(node)) : nullptr;
  }
  if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == ".") return owner->Find(path);
  // A scene path: the first segment names a root.
  size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (auto& root : *ctx.roots)
    if (root->Name() == rootName) return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

}  // namespace

SceneLoadResult SceneLoader::LoadSceneFromText(const std::string& text, const std::string& fileLabel) const {
  SceneLoadResult result;
  Json doc = Json::parse(text, nullptr, false, true);
  if (doc.is_discarded() || !doc.is_object()) {
    result.errors.push_back(fileLabel + ": not a valid scene (JSON object expected)");
    return result;
  }
  auto scene = std::make_unique<Scene>(doc.value("name", "Scene"));
  LoadContext ctx{components_, actions_, *scene, result.errors, {}, {}, nullptr};

  std::vector<std::unique_ptr<Node>> roots;
  if (doc.contains("roots"))
    for (auto& rootSpec : doc["roots"])
      if (auto root = BuildNode(ctx, fileLabel, rootSpec, "")) roots.push_back(std::move(root));

  // References resolve before the roots enter the scene, so nothing awakes half-wired.
  ctx.roots = &roots;
  // Resolution may load templates, which add more deferred references: index loop.
  for (size_t i = 0; i < ctx.refs.size(); ++i) {
    DeferredRef ref = ctx.refs[i];
    Node* target = ResolvePath(ctx, fileLabel, ref.owner, ref.path);
    if (!target || !ref.bind(target)) result.errors.push_back(ref.where + ": no node \"" + ref.path + "\"");
  }
  for (auto& e : result.errors) LogError("scene load: {}", e);
  if (!result.errors.empty()) return result;
  for (auto& root : roots) scene->AddRoot(std::move(root));
  result.scene = std::move(scene);
  return result;
}

SceneLoadResult SceneLoader::LoadScene(const std::string& name) const {
  std::string path = AssetPath("scenes/" + name + ".json");
  std::ifstream in(path);
  if (!in) {
    SceneLoadResult result;
    result.errors.push_back(path + ": cannot open scene file");
    LogError("scene load: {}", result.errors.back());
    return result;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return LoadSceneFromText(buffer.str(), path);
}

}  // namespace platform
