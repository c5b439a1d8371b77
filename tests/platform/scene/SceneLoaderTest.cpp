// Content of the wrong JSON shape is refused with the file and the node path named, never with
// a crash or the JSON library's own words alone; deep trees are bounded.

#include "platform/scene/SceneLoader.h"

#include "platform/core/Assets.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/PropertyReader.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace platform {
namespace {

// The one component type the fixture registers. The box prefab carries it, so the cases that
// override components have a real one to address by its type name.
class Marker : public ComponentOf<Marker> {
 public:
  void Load(PropertyReader& reader) override { reader.Read("label", label); }
  std::string label;
};

struct HostileScene {
  const char* name;
  std::string text;
  // Node names joined by slashes. The cases expect "Node" for a node without a name and "?" for
  // one whose name is not text, so a child named 5 under A is "A/?". An override adds its child
  // path in brackets.
  std::string nodePath;  // where the one error expected points
  const char* message;   // a part of what it says
};
// Found by GoogleTest through argument-dependent lookup. A failing case then prints its short name
// instead of the bytes of the struct.
void PrintTo(const HostileScene& c, std::ostream* os) { *os << c.name; }

// Prefabs the cases instance: a well-formed box with a child, and a file that is a list.
class SceneLoaderTest : public ::testing::TestWithParam<HostileScene> {
 protected:
  // The old assets folder is saved in the initialiser list, before the body points the global
  // setting at the temporary one.
  SceneLoaderTest() : previousAssets(AssetsDir()) {
    std::filesystem::create_directories(assets / "prefabs");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before any load can read it.
    std::ofstream(assets / "prefabs" / "box.json")
        << R"({"name": "Box", "components": [{"type": "Marker"}], "children": [{"name": "Lid"}]})";
    // Valid JSON with the wrong root, so it passes the parser and must be caught by the shape
    // check.
    std::ofstream(assets / "prefabs" / "list.json") << "[1, 2]";
    SetAssetsDir(assets.Path().string());
    components.Register<Marker>("Marker");
  }
  // Runs before the members are destroyed, so the global setting no longer points at the temporary
  // folder when that goes.
  ~SceneLoaderTest() override { SetAssetsDir(previousAssets); }

  // Each call builds a loader with no shared files, so prefabs are read from disk again.
  SceneLoadResult Load(const std::string& text) { return SceneLoader(components, actions).LoadSceneFromText(text, "t.json"); }

  testing::TempFolder assets;
  std::string previousAssets;
  ComponentRegistry components;
  ActionRegistry actions;
};

// "N/N/.../N", `levels` deep.
std::string NestedPath(int levels) {
  std::string path = "N";
  for (int i = 1; i < levels; ++i) path += "/N";
  return path;
}

// The first loop opens a node and its children list per level, the second closes both. Two levels
// give {"roots": [{"name": "N", "children": [{"name": "N", "children": []}]}]}.
std::string Nested(int levels) {
  std::string text = R"({"roots": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

// Needs no assets folder, as the nested scene names no prefab.
class SceneLoaderDepthTest : public ::testing::Test {
 protected:
  ComponentRegistry components;
  ActionRegistry actions;
};

TEST_P(SceneLoaderTest, RefusesTheContentNamingFileAndNode) {
  const HostileScene& c = GetParam();
  SceneLoadResult result = Load(c.text);
  EXPECT_FALSE(result.Ok());
  // Stops the test here, because the next lines index the first error.
  ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // closing colon makes the path match whole: "A" does not pass for "A/Node".
  EXPECT_EQ(result.errors[0].rfind("t.json: " + c.nodePath + ": ", 0), 0u) << result.errors[0];
  EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
}

TEST_F(SceneLoaderDepthTest, TenThousandLevelsAreRefusedWithoutExhaustingTheStack) {
  SceneLoadResult result = SceneLoader(components, actions).LoadSceneFromText(Nested(10000), "t.json");
  EXPECT_FALSE(result.Ok());
  // The refusal must end the descent: one error, not one for each level below the limit.
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].find("nest deeper than"), std::string::npos);
}

// Cases naming "box" or "list" depend on the files the fixture writes. In TooDeep the expected
// path has MaxDepth + 2 names, so the node refused is the innermost and its parent at MaxDepth + 1
// still passes. The case names become parts of test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SceneLoaderTest,
    ::testing::Values(
        HostileScene{"ComponentsAsText", R"({"roots": [{"components": ""}]})", "Node",
                     "components: expected a list, found string"},
        HostileScene{"NameAsNumber", R"({"roots": [{"name": "A", "children": [{"name": 5}]}]})", "A/?",
                     "node.name: expected a text, found number"},
        HostileScene{"ComponentAsNumber", R"({"roots": [{"name": "A", "components": [5]}]})", "A",
                     "a component must be an object with a \"type\" text"},
        HostileScene{"ComponentTypeAsNumber", R"({"roots": [{"name": "A", "components": [{"type": 7}]}]})", "A",
                     "a component must be an object with a \"type\" text"},
        HostileScene{"ChildrenAsObject", R"({"roots": [{"name": "A", "children": {"B": {}}}]})", "A",
                     "children: expected a list, found object"},
        HostileScene{"RootsAsObject", R"({"roots": {"A": {}}})", "roots", "roots: expected a list, found object"},
        HostileScene{"NodeAsText", R"({"roots": [{"name": "A", "children": ["B"]}]})", "A/Node",
                     "a node must be a JSON object, found string"},
        HostileScene{"PrefabFileIsAList", R"({"roots": [{"name": "A", "children": [{"prefab": "list"}]}]})", "A/Node",
                     "list.json: expected a node object, found array"},
        HostileScene{"PrefabNameAsNumber", R"({"roots": [{"prefab": 3}]})", "Node", "prefab: expected a prefab name"},
        HostileScene{"OverridesAsNumber", R"({"roots": [{"prefab": "box", "name": "B", "overrides": 5}]})", "B",
                     "overrides: expected an object of child paths"},
        HostileScene{"OverrideAsNumber", R"({"roots": [{"prefab": "box", "name": "B", "overrides": {"Lid": 3}}]})",
                     "B (override \"Lid\")", "expected an object of node keys"},
        HostileScene{"OverrideComponentsAsList",
                     R"({"roots": [{"prefab": "box", "name": "B", "overrides": {"Lid": {"components": [1]}}}]})",
                     "B (override \"Lid\")", "components: expected an object of component types"},
        HostileScene{"OverrideComponentPropertiesAsText",
                     R"({"roots": [{"prefab": "box", "name": "B", "overrides": {"Lid": {"components": {"Marker": "x"}}}}]})",
                     "B (override \"Lid\")", "components.Marker: expected an object of properties"},
        HostileScene{"TooDeep", Nested(SceneLoader::MaxDepth + 2), NestedPath(SceneLoader::MaxDepth + 2),
                     "nest deeper than"}),
    [](const ::testing::TestParamInfo<HostileScene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Prefab files are read once a load (instances with overrides of their own do not see each
// other's), and loads through the same files do not read them again; a load without them does.
class SceneFilesTest : public SceneLoaderTest {};

// A plain test on a fixture derived from the parameterised one, which works as long as nothing
// here calls GetParam.
TEST_F(SceneFilesTest, APrefabIsReadOncePerLoadAndOnceForLoadsThroughTheSameFiles) {
  // The overriding instance comes first on purpose: if its rename of Lid to Top changed the kept
  // prefab, B would be built without a Lid.
  const std::string scene = R"({"roots": [{"prefab": "box", "name": "A", "overrides": {"Lid": {"name": "Top"}}},
                                          {"prefab": "box", "name": "B"}]})";
  // Declared outside both loaders, which receive its address, so what the first load read is there
  // for the second.
  SceneFiles files;
  SceneLoadResult first = SceneLoader(components, actions, &files).LoadSceneFromText(scene, "t.json");
  ASSERT_TRUE(first.Ok()) << ::testing::PrintToString(first.errors);
  const std::vector<Node*> roots = first.scene->Roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_NE(roots[0]->Find("Top"), nullptr);
  EXPECT_NE(roots[1]->Find("Lid"), nullptr) << "the second instance saw the first one's override";

  // Replaces the prefab on disk with text that cannot be parsed, so from here a load succeeds only
  // if it does not read the file again.
  std::ofstream(assets / "prefabs" / "box.json") << "not a prefab";
  SceneLoadResult again = SceneLoader(components, actions, &files).LoadSceneFromText(scene, "t.json");
  EXPECT_TRUE(again.Ok()) << ::testing::PrintToString(again.errors);
  SceneLoadResult fresh = Load(scene);
  EXPECT_FALSE(fresh.Ok());
  // The scene instances the prefab twice and two errors are expected. The check is on the second,
  // so the cause must be given there too, not just in the first.
  ASSERT_EQ(fresh.errors.size(), 2u) << ::testing::PrintToString(fresh.errors);
  EXPECT_NE(fresh.errors[1].find("not valid JSON"), std::string::npos) << fresh.errors[1];
}

}  // namespace
}  // namespace platform
