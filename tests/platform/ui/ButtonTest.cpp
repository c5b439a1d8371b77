// Buttons: which listeners run, when a tap counts, and the tint that shows the state.

#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::CanvasWith;

// Loads one button under a CanvasGroup and records the listeners that run, in order, in calls.
// NodeAt is public because the tint cases below are plain lambdas outside the class and could not
// reach a protected member.
class ButtonTest : public testing::UiTest {
 public:
  Node& NodeAt(std::string_view path) { return At(path); }

 protected:
  ButtonTest() {
    // Registered before any scene is loaded, since binding onClick to an unknown operation is a
    // load error. The "scene:" prefix tells these calls from those of listeners added in code.
    actions.Register("Test.Note", [this](std::string_view argument) { calls.push_back("scene:" + std::string(argument)); });
  }
  // The extra text is spliced into the Button component right after its onClick array, so it must
  // begin with a comma, as in , "interactable": false.
  Button& LoadButton(const std::string& extra = "") {
    // The json delimiter is needed: "Test.Note(a)" contains a parenthesis followed by a quote,
    // which would end a plain raw string early.
    Load(CanvasWith(R"json([{"name": "Group", "size": [1080, 1920], "components": [{"type": "CanvasGroup"}],
        "children": [{"name": "Button", "size": [400, 200], "components": [{"type": "Image"},
          {"type": "Button", "onClick": ["Test.Note(a)", "Test.Note(b)"])json" +
                    extra + R"(}]}]}])"));
    Frame();
    return *At("Canvas/Group/Button").GetComponent<Button>();
  }
  // Both halves use one point that lies on the button as laid out above. If the layout changed so
  // that taps missed, the tests that expect no calls would pass without proving anything.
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
  // Scene listeners run first, in the order the scene lists them, then those added in code.
  EXPECT_EQ(calls, (std::vector<std::string>{"scene:a", "scene:b", "code:old"}));

  calls.clear();
  button.RemoveAllListeners();
  button.AddListener([this] { calls.push_back("code:new"); });
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene:a", "scene:b", "code:new"}));
  EXPECT_EQ(button.SceneListenerCount(), 2);
  EXPECT_EQ(button.CodeListenerCount(), 1);
}

// The listener replaces itself while the click is being delivered. The first tap must still give
// three calls, without "code:second"; the replacement runs from the second tap on.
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
  // Clicked directly rather than tapped, because the original is still active and a tap could land
  // on it instead.
  copy->GetComponent<Button>()->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"scene:a", "scene:b"}));
}

TEST_F(ButtonTest, ANonInteractableButtonGetsNoClickAndShowsTheDisabledTint) {
  Button& button = LoadButton(R"(, "interactable": false, "disabledColor": "#80808080")");
  Tap();
  EXPECT_TRUE(calls.empty());
  // Hex 80 is 128 of 255, and the fourth pair is alpha, so all four channels come to about 0.502.
  EXPECT_EQ(Tint(), (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}));

  button.SetInteractable(true);
  // Read without a frame in between: the tint must follow the setter itself.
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
  // The scene sets no disabledColor here, so the test only asks that the tint differ from the
  // normal white.
  EXPECT_NE(Tint(), Color::White());
}

// A refused tap is one on the button itself while it is not interactable: a group that blocks
// input (a dialog still opening) refuses nothing, and an interactable button clicks instead.
TEST_F(ButtonTest, OnlyATapOnTheDisabledButtonItselfRunsTheRefusedListener) {
  Button& button = LoadButton(R"(, "interactable": false)");
  int refused = 0;
  button.SetRefusedListener([&refused] { ++refused; });
  Tap();
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(calls.empty());

  // The button is still not interactable, so the group is the only difference from the tap that
  // was refused.
  At("Canvas/Group").GetComponent<CanvasGroup>()->SetInteractable(false);
  Frame();
  Tap();
  EXPECT_EQ(refused, 1) << "blocked above";

  At("Canvas/Group").GetComponent<CanvasGroup>()->SetInteractable(true);
  button.SetInteractable(true);
  Frame();
  Tap();
  EXPECT_EQ(refused, 1);
  // Both calls come from this last tap; the two before it added none.
  EXPECT_EQ(calls.size(), 2u);

  // Disabled again before copying, so that the copy is not interactable either and a tap on it
  // counts as refused.
  button.SetInteractable(false);
  Node* copy = Instantiate(At("Canvas/Group/Button"), &At("Canvas/Group"));
  // The original is hidden so that the tap goes to the copy.
  At("Canvas/Group/Button").SetActive(false);
  Frame();
  Tap();
  EXPECT_EQ(refused, 1) << "a copy has no refused listener: it belongs to the code that set it";
  // Adds 10 where the original's listener adds 1, so the total shows which one ran: 1 + 10 = 11,
  // against 2 for the original's.
  copy->GetComponent<Button>()->SetRefusedListener([&refused] { refused += 10; });
  Tap();
  EXPECT_EQ(refused, 11) << "the tap did reach the copy";
}

// The tint is set when something it shows changes, not every frame: each change must show at
// once, without a frame in between, and stay after frames.
struct TintCase {
  // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(ButtonTest&)> change;
  bool disabledTint;
};
void PrintTo(const TintCase& c, std::ostream* os) { *os << c.name; }

CanvasGroup& GroupOf(ButtonTest& t) { return *t.NodeAt("Canvas/Group").GetComponent<CanvasGroup>(); }

// Each change starts from an interactable button under an enabled, interactable group, and the
// flag tells whether the disabled tint is due once the whole change is done. Steps inside a change
// are not checked one by one.
const TintCase TintCases[] = {
    {"NothingChanged", [](ButtonTest&) {}, false},
    {"ButtonMadeNotInteractable", [](ButtonTest& t) { t.NodeAt("Canvas/Group/Button").GetComponent<Button>()->SetInteractable(false); }, true},
    {"GroupMadeNotInteractable", [](ButtonTest& t) { GroupOf(t).SetInteractable(false); }, true},
    {"GroupMadeInteractableAgain",
     [](ButtonTest& t) {
       GroupOf(t).SetInteractable(false);
       GroupOf(t).SetInteractable(true);
     },
     false},
    {"NonInteractableGroupDisabled",
     [](ButtonTest& t) {
       // A group blocks only while it is enabled, so switching the component off gives the button
       // its normal tint back.
       GroupOf(t).SetInteractable(false);
       GroupOf(t).SetEnabled(false);
     },
     false},
    {"NonInteractableGroupEnabledAgain",
     [](ButtonTest& t) {
       GroupOf(t).SetInteractable(false);
       GroupOf(t).SetEnabled(false);
       GroupOf(t).SetEnabled(true);
     },
     true},
    {"GroupMadeNotInteractableWhileDisabled",
     [](ButtonTest& t) {
       // The flag is set while the group is off, so it must not reach the button.
       GroupOf(t).SetEnabled(false);
       GroupOf(t).SetInteractable(false);
     },
     false},
    {"NonInteractableGroupAddedAbove",
     [](ButtonTest& t) { t.NodeAt("Canvas").AddComponent<CanvasGroup>()->SetInteractable(false); }, true},
    {"ButtonMovedUnderANonInteractableGroup",
     [](ButtonTest& t) {
       Node* blocked = t.NodeAt("Canvas").CreateChild("Blocked");
       // Blocked before the button arrives, so the move alone has to bring the new tint.
       blocked->AddComponent<CanvasGroup>()->SetInteractable(false);
       t.NodeAt("Canvas/Group/Button").SetParent(blocked);
     },
     true},
    {"ButtonMovedOutOfANonInteractableGroup",
     [](ButtonTest& t) {
       GroupOf(t).SetInteractable(false);
       t.NodeAt("Canvas/Group/Button").SetParent(&t.NodeAt("Canvas"));
     },
     false},
    {"NonInteractableGroupsNodeHiddenAndShown",
     [](ButtonTest& t) {
       GroupOf(t).SetInteractable(false);
       t.NodeAt("Canvas/Group").SetActive(false);
       t.NodeAt("Canvas/Group").SetActive(true);
     },
     true},
};

class ButtonTint : public ButtonTest, public ::testing::WithParamInterface<TintCase> {
 protected:
  // Two of the cases move the button, so the fixed path in Tint() would no longer find it. The
  // places it can end up in are tried in turn.
  Color ShownTint() {
    Node* button = scene->Find("Canvas/Group/Button");
    if (!button) button = scene->Find("Canvas/Blocked/Button");
    if (!button) button = scene->Find("Canvas/Button");
    return button ? button->GetComponent<Image>()->StateTint() : Color{};
  }
};

TEST_P(ButtonTint, FollowsEveryChangeItShowsAtOnce) {
  LoadButton(R"(, "disabledColor": "#80808080")");
  const Color disabled{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
  // Starting from white ensures that a disabled tint seen later comes from the change and not from
  // loading.
  ASSERT_EQ(Tint(), Color::White());
  GetParam().change(*this);
  EXPECT_EQ(ShownTint(), GetParam().disabledTint ? disabled : Color::White()) << "at once";
  // Frames follow the first check so that a tint which was right at once but is overwritten by a
  // later update also fails.
  Frame();
  Frame();
  EXPECT_EQ(ShownTint(), GetParam().disabledTint ? disabled : Color::White()) << "after frames";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTint, ::testing::ValuesIn(TintCases),
                         [](const ::testing::TestParamInfo<TintCase>& info) { return info.param.name; });

TEST_F(ButtonTest, ThePressedTintLastsFromPressToRelease) {
  LoadButton(R"(, "pressedColor": "#404040")");
  Down({0, 0});
  // Hex 40 is 64 of 255; a colour written with three pairs has an alpha of 1.
  EXPECT_EQ(Tint(), (Color{64 / 255.0f, 64 / 255.0f, 64 / 255.0f, 1}));
  Up({0, 0});
  EXPECT_EQ(Tint(), Color::White());
}

TEST_F(ButtonTest, AnUnknownBoundOperationIsALoadErrorNamingTheNode) {
  SceneLoader loader(components, actions);
  SceneLoadResult result = loader.LoadSceneFromText(
      R"({"roots": [{"name": "Root", "children": [{"name": "Ok", "components": [{"type": "Button", "onClick": "Nobody.Home"}]}]}]})",
      "buttons.json");
  // Stops the test here if loading succeeded, since the lines below read the first error and there
  // might be none.
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.errors.front().find("Root/Ok"), std::string::npos) << result.errors.front();
  EXPECT_NE(result.errors.front().find("Nobody.Home"), std::string::npos) << result.errors.front();
}

}  // namespace
}  // namespace platform
