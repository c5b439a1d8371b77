/*
 * Turns scene and prefab JSON into node trees, then connects the references between nodes.
 * BuildScene parses the text and lets BuildNode recurse through the tree, expanding prefab
 * instances on the way and loading each component through a JsonPropertyReader. References to
 * nodes can't be bound while the tree is half built, so they queue up in the LoadContext and are
 * resolved once the roots stand. Problems are collected as texts while building goes on, and a
 * single one refuses the whole scene. The public loads differ in the end step: one adds the roots
 * to the scene, which awakes them, the preview keeps them apart.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/scene/PropertyReader.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace platform {
namespace {

using Json = nlohmann::json;

// A reference from a component property to a node, kept until the tree is built. It holds raw
// pointers: `owner`, and whatever `bind` captured, usually a field of the component. Both must
// stay alive and in place until the resolving loop in BuildScene has run.
struct DeferredRef {
  Node* owner;
  std::string path;
  // Ready-made error prefix (file, node path, type and key). It is built when the reference is
  // queued because the reader that knows these parts is gone by the time the path is resolved.
  std::string where;
  // Stores the node that was found. Returning false refuses that node, and BuildScene reports it
  // just like a path that leads nowhere.
  std::function<bool(Node*)> bind;
};

// A prefab file as read: its JSON, or why it cannot be used.
struct PrefabFile {
  Json json;
  // Empty means `json` is usable. Failures are kept in the map too, so a missing prefab used by
  // many rows is looked up on disk once but reported for each instance.
  std::string error;
};

using PrefabFiles = std::map<std::string, PrefabFile, std::less<>>;

// State of one LoadScene call.
struct LoadContext {
  const ComponentRegistry& components;
  const ActionRegistry& actions;
  Scene& scene;
  std::vector<std::string>& errors;
  // Grows while it is being worked through, since resolving a "prefab:" path builds a template
  // whose own references are appended here.
  std::vector<DeferredRef> refs;
  std::vector<std::string> prefabStack;  // guards against a prefab that contains itself
  // Null while the roots are being built. ResolvePath dereferences it for scene paths, so it has
  // to be set before the first reference is resolved.
  std::vector<std::unique_ptr<Node>>* roots = nullptr;
  // A scene instances the same prefabs many times (rows, cows, list items): each file is read and
  // parsed once a load at least.
  PrefabFiles& prefabs;

  // Records a problem without stopping. Callers skip the bad part and carry on, so one load can
  // report several mistakes. The form is "file: Root/Child: message".
  void Error(const std::string& file, const std::string& nodePath, const std::string& message) {
    errors.push_back(file + ": " + nodePath + ": " + message);
  }
};

// Read in one piece: a stream copied into a string stream goes a character at a time, which in
// the browser build cost more than parsing.
bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) {
    error = "cannot open file";
    return false;
  }
  // The last two arguments turn exceptions off, so bad text gives a discarded value instead of a
  // throw, and allow comments in the content files.
  out = Json::parse(*text, nullptr, false, true);
  if (out.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return true;
}

// `out` is emptied only when `j` is a list, and a bad element leaves the numbers before it in
// place. Callers therefore check the result before using the contents.
bool ToFloats(const Json& j, std::vector<float>& out) {
  if (!j.is_array()) return false;
  out.clear();
  for (auto& v : j) {
    if (!v.is_number()) return false;
    out.push_back(v.get<float>());
  }
  return true;
}

// Reads one JSON object's keys into typed fields. An absent key leaves the field as it was, so a
// component's own defaults stand; a key of the wrong type is an error. It keeps references to the
// context, the JSON and the owner, so it must not outlive the BuildNode call that made it. Node
// and action names are looked up: actions at once, nodes later through Defer.
class JsonPropertyReader final : public PropertyReader {
 public:
  JsonPropertyReader(LoadContext& ctx, const Json& props, Node& owner, std::string file, std::string nodePath,
                     std::string type)
      : ctx_(ctx), props_(props), owner_(owner), file_(std::move(file)), nodePath_(std::move(nodePath)),
        type_(std::move(type)) {}

  bool Has(std::string_view key) const override { return props_.contains(key); }

  void Read(std::string_view key, bool& value) override { Scalar(key, value, &Json::is_boolean, "a boolean"); }
  // Stricter than the float reader: 3 is accepted by both, while 3.0 is refused here because the
  // JSON parser stores it as a floating-point number.
  void Read(std::string_view key, int& value) override { Scalar(key, value, &Json::is_number_integer, "an integer"); }
  void Read(std::string_view key, float& value) override { Scalar(key, value, &Json::is_number, "a number"); }
  void Read(std::string_view key, std::string& value) override { Scalar(key, value, &Json::is_string, "a text"); }

  void Read(std::string_view key, Vec2& value) override {
    std::vector<float> f;
    if (!Get(key)) return;
    if (!ToFloats(*Get(key), f) || f.size() != 2) return Error(key, "expected [x, y]");
    value = {f[0], f[1]};
  }
  // Two numbers are enough: [4, 5] becomes (4, 5, 0).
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
      // "#RRGGBB" is widened to the eight-digit form with full alpha, so both share one unpacking.
      // "#FF8000" gives 0xFF8000, then 0xFF8000FF, which is r 1, g 128/255 (about 0.5), b 0, a 1.
      // A text of another length falls through to the error at the end.
      if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
        unsigned long bits = std::strtoul(s.c_str() + 1, nullptr, 16);
        if (s.size() == 7) bits = (bits << 8) | 0xff;
        value = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f, ((bits >> 8) & 0xff) / 255.0f,
                 (bits & 0xff) / 255.0f};
        return;
      }
    } else if (ToFloats(*j, f) && (f.size() == 3 || f.size() == 4)) {
      // Numbers in a list are taken as they are, with no division by 255 and no clamping. A
      // missing fourth one means opaque.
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
    // The list replaces the field's default contents; ReadActions, by contrast, appends to what is
    // there.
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
    // The lambda writes straight into the component's field after loading, so the field still has
    // its old value when Load returns. Load must not use it yet.
    Defer(key, j->get<std::string>(), [&ref](Node* n) {
      ref = n;
      return true;
    });
  }
  void ReadNodes(std::string_view key, std::vector<Node*>& refs) override {
    const Json* j = Get(key);
    if (!j) return;
    if (!j->is_array()) return Error(key, "expected a list of node paths");
    // All slots are made now, because each bind later writes refs[i] by index. The vector must not
    // shrink between Load and the resolving loop. Slots keep the order of the JSON list.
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
    // A lone value is treated as a list of one, so "open" and ["open"] mean the same. The type
    // check in the loop then covers both forms.
    Json list = j->is_array() ? *j : Json::array({*j});
    for (auto& item : list) {
      std::function<void()> action;
      if (!item.is_string()) return Error(key, "expected operation names");
      if (!ctx_.actions.Resolve(item.get<std::string>(), action))
        return Error(key, "unknown operation \"" + item.get<std::string>() + "\"");
      // Reading stops at the first bad item, with the actions before it already appended.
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
  // Null only for an absent key. A key written as JSON null is found, and then fails the type
  // check of the caller.
  const Json* Get(std::string_view key) const {
    auto it = props_.find(key);
    return it == props_.end() ? nullptr : &*it;
  }
  // `check` is the JSON type test that must pass before the conversion, which keeps get<T>() from
  // throwing on a wrong type or quietly converting a number.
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

// Applies {"Child/Path": {...}} overrides to a prefab's JSON before it is built. Every shape is
// checked before use: content files come from outside the code.
void ApplyOverrides(LoadContext& ctx, const std::string& file, const std::string& nodePath, Json& prefab,
                    const Json& overrides) {
  // Paths are visited in sorted order, since nlohmann::json keeps object keys sorted, not in file
  // order. "Body" thus comes before "Body/Text", and a "children" list set by the first is the one
  // the second searches.
  if (!overrides.is_object()) return ctx.Error(file, nodePath, "overrides: expected an object of child paths");
  for (auto& [path, patch] : overrides.items()) {
    const std::string where = nodePath + " (override \"" + path + "\")";
    if (!patch.is_object()) {
      ctx.Error(file, where, "expected an object of node keys");
      continue;
    }
    // Walks down one name per segment: for "Body/Text" it takes the first child named "Body", then
    // the first "Text" inside it. An empty path has no segments and leaves the target at the
    // prefab's root. Names are matched in the JSON as written, before nested prefabs are expanded.
    Json* target = &prefab;
    std::stringstream segments(path);
    std::string segment;
    while (target && std::getline(segments, segment, '/')) {
      Json* next = nullptr;
      auto children = target->find("children");
      if (children != target->end() && children->is_array())
        for (auto& child : *children)
          if (child.is_object() && child.contains("name") && child["name"] == segment) {
            next = &child;
            break;
          }
      target = next;
    }
    if (!target) {
      ctx.Error(file, where, "override names no child of the prefab");
      continue;
    }
    for (auto& [key, value] : patch.items()) {
      if (key != "components") {
        (*target)[key] = value;
        continue;
      }
      // Indexing creates the key with a null value when it is missing, which the next line turns
      // into an empty list, so components can be added to a node that had none.
      Json& components = (*target)["components"];
      if (components.is_null()) components = Json::array();
      if (!value.is_object() || !components.is_array()) {
        ctx.Error(file, where, "components: expected an object of component types");
        continue;
      }
      for (auto& [type, props] : value.items()) {
        if (!props.is_object()) {
          ctx.Error(file, where, "components." + type + ": expected an object of properties");
          continue;
        }
        bool found = false;
        for (auto& component : components)
          if (component.is_object() && component.contains("type") && component["type"] == type) {
            // Merges by key: {"text": "Hi"} over {"type": "Text", "text": "", "size": 20} changes
            // the text and keeps the size. A nested value is replaced whole. Only the first
            // component of the type is touched.
            component.update(props);
            found = true;
            break;
          }
        if (!found) {
          Json added = props;
          added["type"] = type;
          components.push_back(std::move(added));
        }
      }
    }
  }
}

std::unique_ptr<Node> BuildNode(LoadContext& ctx, const std::string& file, const Json& asWritten, const std::string& parentPath,
                                int depth);

// Resolves a "prefab" key into the prefab's JSON with the instance's own keys and overrides applied.
bool ExpandPrefab(LoadContext& ctx, const std::string& file, const std::string& nodePath, const Json& instance,
                  Json& expanded) {
  std::string prefabName = instance["prefab"].get<std::string>();
  // Holds the prefabs being built from the root down to here. If a contains b and b contains a,
  // the second a is found on the stack and refused, where it would otherwise recurse until the
  // depth limit.
  for (auto& open : ctx.prefabStack)
    if (open == prefabName) {
      ctx.Error(file, nodePath, "prefab \"" + prefabName + "\" contains itself");
      return false;
    }
  std::string prefabFile = AssetPath("prefabs/" + prefabName + ".json");
  auto cached = ctx.prefabs.find(prefabName);
  if (cached == ctx.prefabs.end()) {
    PrefabFile read;
    // The return value isn't needed: `read.error` carries the outcome into the map.
    ReadJsonFile(prefabFile, read.json, read.error);
    cached = ctx.prefabs.emplace(prefabName, std::move(read)).first;
  }
  if (!cached->second.error.empty()) {
    ctx.Error(file, nodePath, "prefab \"" + prefabName + "\": " + prefabFile + ": " + cached->second.error);
    return false;
  }
  // A copy, because the overrides and instance keys below must not leak into the cached prefab
  // that other instances start from.
  expanded = cached->second.json;
  if (!expanded.is_object()) {
    ctx.Error(file, nodePath, "prefab \"" + prefabName + "\": " + prefabFile + ": expected a node object, found " +
                                  expanded.type_name());
    return false;
  }
  if (instance.contains("overrides")) ApplyOverrides(ctx, file, nodePath, expanded, instance["overrides"]);
  // Runs after the overrides, so the instance's own keys win. Each replaces the whole value: a
  // "children" list here discards the prefab's children together with any overrides made inside
  // them.
  for (auto& [key, value] : instance.items())
    if (key != "prefab" && key != "overrides") expanded[key] = value;
  // Carries the prefab's name to BuildNode, which puts it on the prefab stack.
  expanded["__prefab"] = prefabName;
  return true;
}

// The list under `key`, or null (with an error when present but not a list).
const Json* ListAt(LoadContext& ctx, const std::string& file, const std::string& nodePath, const Json& node,
                   const char* key) {
  auto it = node.find(key);
  // An explicit null counts as absent, so an instance with "children": null ends up with none of
  // its prefab's children.
  if (it == node.end() || it->is_null()) return nullptr;
  if (it->is_array()) return &*it;
  ctx.Error(file, nodePath, std::string(key) + ": expected a list, found " + it->type_name());
  return nullptr;
}

// Children are built from references into the parsed document; only a prefab instance makes a
// copy (the expanded prefab), so a deep tree costs its size once, not once per level.
std::unique_ptr<Node> BuildNode(LoadContext& ctx, const std::string& file, const Json& asWritten, const std::string& parentPath,
                                int depth) {
  std::string name = "Node";
  if (asWritten.is_object() && asWritten.contains("name")) {
    if (asWritten["name"].is_string()) {
      name = asWritten["name"].get<std::string>();
    } else {
      ctx.Error(file, (parentPath.empty() ? "" : parentPath + "/") + "?",
                std::string("node.name: expected a text, found ") + asWritten["name"].type_name());
      return nullptr;
    }
  }
  // Used for messages only; nothing is looked up by it.
  std::string nodePath = parentPath.empty() ? name : parentPath + "/" + name;
  if (!asWritten.is_object()) {
    ctx.Error(file, nodePath, std::string("a node must be a JSON object, found ") + asWritten.type_name());
    return nullptr;
  }
  // Roots start at depth 0, so depth 100 is the last one built. Children that come from a prefab
  // count on from the instance's depth.
  if (depth > SceneLoader::MaxDepth) {
    ctx.Error(file, nodePath, "nodes nest deeper than " + std::to_string(SceneLoader::MaxDepth) + " levels");
    return nullptr;
  }
  // Must live until this call ends: for a prefab instance the children below are built from
  // references into it.
  Json expanded;
  bool fromPrefab = false;
  if (asWritten.contains("prefab")) {
    if (!asWritten["prefab"].is_string()) {
      ctx.Error(file, nodePath, "prefab: expected a prefab name");
      return nullptr;
    }
    if (!ExpandPrefab(ctx, file, nodePath, asWritten, expanded)) return nullptr;
    fromPrefab = true;
  }
  const Json& nodeJson = fromPrefab ? expanded : asWritten;
  // The name check at the top saw only the instance's own keys; this one covers a name that came
  // from the prefab or an override.
  if (fromPrefab && nodeJson.contains("name") && !nodeJson["name"].is_string()) {
    ctx.Error(file, nodePath, "node.name: expected a text");
    return nullptr;
  }
  // Stays on the stack while the components and children are built and comes off at the end, so
  // nesting is caught while siblings may use the same prefab. A new early return between the two
  // would have to pop it as well.
  if (fromPrefab) ctx.prefabStack.push_back(nodeJson["__prefab"].get<std::string>());
  auto node = std::make_unique<Node>(nodeJson.contains("name") ? nodeJson["name"].get<std::string>() : name);

  // Transform keys go through the same typed reader as component properties.
  JsonPropertyReader transform(ctx, nodeJson, *node, file, nodePath, "node");
  bool active = true;
  Vec2 v2;
  Vec3 v3 = Vec3::One();
  float rotation = 0;
  transform.Read("active", active);
  // `v2` is shared by the reads below, so each is guarded: without the test, an absent key would
  // give the node the value left by the key before it.
  if (nodeJson.contains("anchorMin")) transform.Read("anchorMin", v2), node->SetAnchorMin(v2);
  if (nodeJson.contains("anchorMax")) transform.Read("anchorMax", v2), node->SetAnchorMax(v2);
  // Shorthand for a single anchor point. It comes after the other two and so overrides both.
  if (nodeJson.contains("anchors")) transform.Read("anchors", v2), node->SetAnchors(v2, v2);
  if (nodeJson.contains("pivot")) transform.Read("pivot", v2), node->SetPivot(v2);
  if (nodeJson.contains("position")) transform.Read("position", v2), node->SetAnchoredPosition(v2);
  if (nodeJson.contains("size")) transform.Read("size", v2), node->SetSizeDelta(v2);
  if (nodeJson.contains("scale")) transform.Read("scale", v3), node->SetLocalScale(v3);
  transform.Read("rotation", rotation);
  node->SetLocalRotation(rotation);
  node->SetActive(active);

  if (const Json* components = ListAt(ctx, file, nodePath, nodeJson, "components")) {
    for (auto& componentSpec : *components) {
      if (!componentSpec.is_object() || !componentSpec.contains("type") || !componentSpec["type"].is_string()) {
        ctx.Error(file, nodePath, "a component must be an object with a \"type\" text");
        continue;
      }
      std::string type = componentSpec["type"].get<std::string>();
      auto component = ctx.components.Create(type);
      if (!component) {
        ctx.Error(file, nodePath, "unknown component type \"" + type + "\"");
        continue;
      }
      JsonPropertyReader reader(ctx, componentSpec, *node, file, nodePath, type);
      // The node owns the component from here on and `component` is empty, so the returned pointer
      // is the one to use.
      Component* raw = node->AttachComponent(std::move(component));
      raw->Load(reader);
    }
  }
  if (const Json* children = ListAt(ctx, file, nodePath, nodeJson, "children")) {
    // A child that could not be built has already recorded its error; its siblings are still built
    // so that their problems show up too.
    for (auto& childSpec : *children)
      if (auto child = BuildNode(ctx, file, childSpec, nodePath, depth + 1)) node->AddChild(std::move(child));
  }
  if (fromPrefab) ctx.prefabStack.pop_back();
  return node;
}

// Understands three forms: "prefab:name" for a template, built on first use; a path starting at
// the owner; and a path starting at a root's name. Roots are searched in the loader's own list
// because they are not in the scene yet, where Scene::Find would look. Null means not found.
Node* ResolvePath(LoadContext& ctx, const std::string& file, Node* owner, const std::string& path) {
  if (path.rfind("prefab:", 0) == 0) {
    std::string name = path.substr(7);
    // Each template is built once and shared by later references. Since its own references are
    // queued rather than followed, two prefabs that refer to each other this way do not loop: by
    // the time the second looks for the first, it is registered.
    if (Node* existing = ctx.scene.Template(name)) return existing;
    Json nodeJson = {{"prefab", name}, {"name", name}};
    auto node = BuildNode(ctx, file, nodeJson, "prefab:" + name, 0);
    return node ? ctx.scene.AddTemplate(name, std::move(node)) : nullptr;
  }
  if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == ".") return owner->Find(path);
  // A scene path: the first segment names a root.
  size_t slash = path.find('/');
  // "Canvas/Panel/Title" picks the root "Canvas" and asks it for "Panel/Title"; without a slash
  // the whole path is the root's name. With two roots of one name, the first is used.
  std::string rootName = path.substr(0, slash);
  for (auto& root : *ctx.roots)
    if (root->Name() == rootName) return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

}  // namespace

namespace {

// The scene with its templates, and its roots as built and wired but not yet in the scene (so not
// awoken); with errors the roots are dropped.
std::vector<std::unique_ptr<Node>> BuildScene(const ComponentRegistry& components,
                                              const ActionRegistry& actions, const std::string& text,
                                              const std::string& fileLabel, PrefabFiles& prefabs,
                                              SceneLoadResult& result) {
  Json doc = Json::parse(text, nullptr, false, true);
  if (doc.is_discarded() || !doc.is_object()) {
    result.errors.push_back(fileLabel + ": not a valid scene (JSON object expected)");
    return {};
  }
  const bool named = doc.contains("name") && doc["name"].is_string();
  // Made before any node because ResolvePath stores templates in it.
  auto scene = std::make_unique<Scene>(named ? doc["name"].get<std::string>() : "Scene");
  // Values are matched to the fields by position, so a field added to LoadContext must be added
  // here in the same place.
  LoadContext ctx{components, actions, *scene, result.errors, {}, {}, nullptr, prefabs};
  if (doc.contains("name") && !named) ctx.Error(fileLabel, "name", "expected a text");

  std::vector<std::unique_ptr<Node>> roots;
  if (const Json* rootList = ListAt(ctx, fileLabel, "roots", doc, "roots")) {
    for (auto& rootSpec : *rootList) {
      try {
        if (auto root = BuildNode(ctx, fileLabel, rootSpec, "", 0)) roots.push_back(std::move(root));
      } catch (const Json::exception& error) {
        // A shape no check above foresaw: refuse the content, never end the program.
        ctx.Error(fileLabel, "roots", std::string("unexpected JSON: ") + error.what());
      }
    }
  }

  // References resolve before the roots enter the scene, so nothing awakes half-wired.
  ctx.roots = &roots;
  // Resolution may load templates, which add more deferred references: index loop.
  for (size_t i = 0; i < ctx.refs.size(); ++i) {
    // Copied, not referenced: resolving can append to `refs`, which may move its elements and
    // leave a reference dangling.
    DeferredRef ref = ctx.refs[i];
    Node* target = nullptr;
    try {
      target = ResolvePath(ctx, fileLabel, ref.owner, ref.path);
    } catch (const Json::exception& error) {
      ctx.Error(fileLabel, ref.where, std::string("unexpected JSON: ") + error.what());
    }
    // A template that failed to build also lands here, after its own errors, so the place that
    // refers to it is reported as well.
    if (!target || !ref.bind(target)) result.errors.push_back(ref.where + ": no node \"" + ref.path + "\"");
  }
  for (auto& e : result.errors) LogError("scene load: {}", e);
  // The built roots are destroyed before the scene, as they were declared after it, and
  // `result.scene` stays null, which callers test.
  if (!result.errors.empty()) return {};
  result.scene = std::move(scene);
  return roots;
}

// The scene file's text, or nothing (the error logged and kept in `result`).
std::optional<std::string> ReadSceneFile(const std::string& name, SceneLoadResult& result) {
  std::string path = AssetPath("scenes/" + name + ".json");
  std::optional<std::string> text = ReadFile(path);
  if (!text) {
    result.errors.push_back(path + ": cannot open scene file");
    LogError("scene load: {}", result.errors.back());
  }
  return text;
}

}  // namespace

// Defined here so that the header needs no JSON types.
struct SceneFiles::Cache {
  PrefabFiles prefabs;
};

// Constructor and destructor sit below Cache because creating and deleting it through the
// unique_ptr needs the complete type.
SceneFiles::SceneFiles() : cache_(std::make_unique<Cache>()) {}
SceneFiles::~SceneFiles() = default;

SceneLoadResult SceneLoader::LoadSceneFromText(const std::string& text, const std::string& fileLabel) const {
  SceneLoadResult result;
  // Used when no SceneFiles was given; prefabs repeated within this one load are still read once.
  // Nodes keep no reference to it, so it can go when the load returns.
  PrefabFiles ownPrefabs;
  std::vector<std::unique_ptr<Node>> roots =
      BuildScene(components_, actions_, text, fileLabel, files_ ? files_->cache_->prefabs : ownPrefabs, result);
  // Adding a root awakes its active components, so this waits until every reference is bound.
  // Earlier roots awake before later ones are in the scene.
  if (result.scene)
    for (auto& root : roots) result.scene->AddRoot(std::move(root));
  return result;
}

SceneLoadResult SceneLoader::LoadScene(const std::string& name) const {
  SceneLoadResult result;
  std::optional<std::string> text = ReadSceneFile(name, result);
  // `result` carries the read error here. On success it is still empty, and LoadSceneFromText
  // returns one of its own.
  if (!text) return result;
  return LoadSceneFromText(*text, AssetPath("scenes/" + name + ".json"));
}

// Follows the same steps as a load but never calls AddRoot. The error list is not passed on: the
// caller sees a null scene and no roots.
ScenePreview SceneLoader::PreviewScene(const std::string& name) const {
  ScenePreview preview;
  SceneLoadResult result;
  if (std::optional<std::string> text = ReadSceneFile(name, result)) {
    PrefabFiles ownPrefabs;
    preview.roots = BuildScene(components_, actions_, *text, AssetPath("scenes/" + name + ".json"),
                               files_ ? files_->cache_->prefabs : ownPrefabs, result);
    preview.scene = std::move(result.scene);
  }
  return preview;
}

}  // namespace platform
