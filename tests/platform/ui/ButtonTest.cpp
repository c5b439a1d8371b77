// Buttons: which listeners run, when a tap counts, and the tint that shows the state.

#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using testing::CanvasWith;

class ButtonTest : public testing::UiTest {
 protected:
  ButtonTest() {
    actions.Register("Test.Note", [this](std::string_view argument) { calls.push_back("scene:" + std::string(argument)); });
  }
  Button& LoadButton(const std::string& extra = "") {
    Load(CanvasWith(R"json([{"name": "Group", "size": [1080, 1920], "components": [{"type": "CanvasGroup"}],
        "children": [{"name": "Button", "size": [400, 200], "components": [{"type": "Image"},
          {"type": "Button", "onClick": ["Test.Note(a)", "Test.Note(b)"])json" +
                    extra + R"(}]}]}])"));
    Frame();
    return *At("Canvas/Group/Button").GetComponent<Button>();
  }
  void Tap() {
    Down({0, 0});
    Up({0, 0});
  }
  Color Tint() { return At("Canvas/Group/Button").GetComponent<Image>()->StateTint(); }

  std::vector<std::string> calls;
};

TEST_F(ButtonTest, RemoveAllListenersDropsCodeListenersAndKeepsTheScenesOwn) {
  Button& button = LoadButton();
  button.AddListener([this] { calls.push_back("code:old"); });
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene:a", "scene:b", "code:old"}));

  calls.clear();
  button.RemoveAllListeners();
  button.AddListener([this] { calls.push_back("code:new"); });
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene:a", "scene:b", "code:new"}));
  EXPECT_EQ(button.SceneListenerCount(), 2);
  EXPECT_EQ(button.CodeListenerCount(), 1);
}

TEST_F(ButtonTest, AListenerRebindingItsButtonDoesNotChangeTheClickUnderWay) {
  Button& button = LoadButton();
  button.AddListener([&] {
    calls.push_back("code:first");
    button.RemoveAllListeners();
    button.AddListener([this] { calls.push_back("code:second"); });
  });
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene:a", "scene:b", "code:first"}));
  calls.clear();
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene:a", "scene:b", "code:second"}));
}

TEST_F(ButtonTest, ACopyKeepsTheSceneListenersOnly) {
  Button& button = LoadButton();
  button.AddListener([this] { calls.push_back("code"); });
  Node* copy = Instantiate(At("Canvas/Group/Button"), &At("Canvas/Group"));
  copy->GetComponent<Button>()->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene:a", "scene:b"}));
}

TEST_F(ButtonTest, ANonInteractableButtonGetsNoClickAndShowsTheDisabledTint) {
  Button& button = LoadButton(R"(, "interactable": false, "disabledColor": "#80808080")");
  Tap();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Tint(), (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}));

  button.SetInteractable(true);
  EXPECT_EQ(Tint(), Color::White());
  Tap();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonTest, AGroupAboveThatIsNotInteractableDisablesTheButton) {
  LoadButton();
  At("Canvas/Group").GetComponent<CanvasGroup>()->SetInteractable(false);
  Frame();
  Tap();
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(Tint(), Color::White());
}

TEST_F(ButtonTest, ThePressedTintLastsFromPressToRelease) {
  LoadButton(R"(, "pressedColor": "#404040")");
  Down({0, 0});
  EXPECT_EQ(Tint(), (Color{64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 1}));
  Up({0, 0});
  EXPECT_EQ(Tint(), Color::White());
}

TEST_F(ButtonTest, AnUnknownBoundOperationIsALoadErrorNamingTheNode) {
  SceneLoader loader(components, actions);
  SceneLoadResult result = loader.LoadSceneFromText(
      R"({"roots": [{"name": "Root", "children": [{"name": "Ok", "components": [{"type": "Button", "onClick": "Nobody.Home"}]}]}]})",
      "buttons.json");
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.errors.front().find("Root/Ok"), std::string::npos) << result.errors.front();
  EXPECT_NE(result.errors.front().find("Nobody.Home"), std::string::npos) << result.errors.front();
}

}  // namespace
}  // namespace platform
