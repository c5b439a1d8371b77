// The game's own scene in a window that a player reshapes while playing, through every shape the
// interface lays itself out for: each slide-up panel closed stays wholly below the screen, and
// open covers it down to the screen's bottom, before, during and after every change of shape.

#include "app/GameContent.h"
#include "platform/ads/FakeAdSdk.h"
#include "platform/core/Services.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHaptics.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Shape {
  const char* name;
  int width, height;
};
// 9:16, 9:19.5, 9:21 and 3:4, in the order a player dragging the border might pass them.
constexpr Shape Shapes[] = {{"9:16", 540, 960},
                            {"9:19.5", 540, 1170},
                            {"9:21", 540, 1260},
                            {"3:4", 720, 960},
                            {"9:16 again", 540, 960}};

struct Panel {
  const char* path;
  const char* opener;  // the control that opens it
  const char* closer;
};
constexpr const char* Book = "Canvas/Panels/IllustratedBookPanel";
constexpr Panel Panels[] = {
    {"Canvas/Panels/ShopPanel", "Canvas/BottomBg/BottomBar/ShopBtn", "Canvas/Panels/ShopPanel/Content/Close"},
    {Book, "Canvas/BottomBg/BottomBar/BookBtn", "Canvas/Panels/IllustratedBookPanel/Content/Close"},
    {"Canvas/Panels/TreasureHuntPanel", "Canvas/BottomBg/BottomBar/TreasureBtn",
     "Canvas/Panels/TreasureHuntPanel/Content/Close"},
};

class WindowShapesTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto display = platform::SdlDisplay::Create(
        {.placement = {}, .hidden = true, .title = "test", .vsync = false}, error);
    ASSERT_NE(display, nullptr) << error;
    window = display.get();
    platform::EngineBackends backends;
    backends.display = std::move(display);
    backends.prefs = std::make_unique<platform::MemoryPrefsStore>();
    backends.wallClock = std::make_unique<platform::ManualWallClock>(1767225600.0);
    backends.audio = std::make_unique<platform::HeadlessAudio>();
    backends.haptics = std::make_unique<platform::HeadlessHaptics>();
    backends.ads = std::make_unique<platform::FakeAdSdk>();
    engine = std::make_unique<platform::Engine>(std::move(backends));
    RegisterGameContent(*engine);
    ASSERT_TRUE(engine->LoadScene("Game"));
    driver = std::make_unique<platform::Driver>(*engine);
    driver->Wait(1);
  }

  platform::Node& At(const char* path) {
    platform::Node* node = driver->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node ? *node : *driver->Find("Canvas");
  }
  // Lowest and highest y of a node's rectangle, in canvas units.
  static std::pair<float, float> Span(const platform::Node& node) {
    platform::Vec2 corners[4];
    node.WorldCorners(corners);
    const auto [low, high] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return {low, high};
  }
  void Reshape(const Shape& shape) {
    window->SetWindowSize(shape.width, shape.height);
    driver->Step();  // the window reports its new size
    driver->Step();  // and the interface is laid out for it
  }
  void ExpectClosed(const char* panel, const char* when) {
    const float screenBottom = Span(At("Canvas")).first;
    if (!At(panel).ActiveInHierarchy()) return;  // not drawn at all
    EXPECT_LE(Span(At(panel)).second, screenBottom + 0.5f)
        << panel << " shows above the screen's bottom " << when;
  }
  void ExpectOpen(const char* panel, const char* when) {
    const float screenBottom = Span(At("Canvas")).first;
    EXPECT_NEAR(Span(At(panel)).first, screenBottom, 0.5f) << panel << " is not up " << when;
  }

  // Wholly inside the screen, as a control must be to be tapped whole.
  void ExpectOnScreen(const char* path) {
    platform::Vec2 screen[4], node[4];
    At("Canvas").WorldCorners(screen);
    At(path).WorldCorners(node);
    EXPECT_GE(node[0].x, screen[0].x - 0.5f) << path;
    EXPECT_LE(node[2].x, screen[2].x + 0.5f) << path << " runs off the right edge";
    EXPECT_LE(node[2].y, screen[2].y + 0.5f) << path;
  }

  platform::SdlDisplay* window = nullptr;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Driver> driver;
};

TEST_F(WindowShapesTest, ClosedPanelsStayBelowTheScreenAtEveryShape) {
  for (const Shape& shape : Shapes) {
    Reshape(shape);
    for (const Panel& panel : Panels) ExpectClosed(panel.path, shape.name);
    EXPECT_GT(Span(At("Canvas/BottomBg/BottomBar/ShopBtn")).first, Span(At("Canvas")).first)
        << "the bottom bar is on screen at " << shape.name;
  }
}

TEST_F(WindowShapesTest, EachPanelOpensAndClosesAtEveryShapeAndAcrossAChangeOfShape) {
  for (const Panel& panel : Panels) {
    for (const Shape& shape : Shapes) {
      SCOPED_TRACE(std::string(panel.path) + " at " + shape.name);
      Reshape(shape);
      driver->Tap(At(panel.opener));
      driver->Wait(0.35);
      ExpectOpen(panel.path, "after opening");
      ExpectOnScreen(panel.closer);
      // Reshaped while open: still up, and closing puts it wholly out of sight at the new shape.
      const Shape& next = Shapes[(&shape - Shapes + 1) % std::size(Shapes)];
      Reshape(next);
      ExpectOpen(panel.path, "after a change of shape");
      driver->Tap(At(panel.closer));
      driver->Wait(0.35);
      ExpectClosed(panel.path, "after its close button");
      Reshape(shape);
      ExpectClosed(panel.path, "after the shape changed back");
    }
  }
}

TEST_F(WindowShapesTest, TheResearchPanelFollowsTheShapeAndGivesWayToTheBook) {
  driver->Tap(At("Canvas/BottomBg/BottomBar/BookBtn"));
  driver->Wait(0.35);
  driver->Tap(*At("Canvas/Panels/IllustratedBookPanel/Content/List/Viewport/Content").GetChild(0));
  driver->Wait(0.35);
  ExpectOpen("Canvas/Panels/GeneticResearchPanel", "after tapping the first species");
  ExpectClosed(Book, "under the research panel");
  Reshape(Shapes[2]);
  ExpectOpen("Canvas/Panels/GeneticResearchPanel", "at 9:21");
  ExpectClosed(Book, "at 9:21");
  driver->Tap(At("Canvas/Panels/GeneticResearchPanel/Content/Close"));
  driver->Wait(0.35);
  ExpectClosed("Canvas/Panels/GeneticResearchPanel", "after its close button");
  ExpectOpen(Book, "back after the research closed");
}

// Each label of the bottom bar stays within its own share of the bar, and its text fits there
// (shrunk at most to its smallest size), at every shape and in every language.
TEST_F(WindowShapesTest, BottomBarLabelsFitTheirButtonsAtEveryShapeInEveryLanguage) {
  platform::Node& bar = At("Canvas/BottomBg/BottomBar");
  for (const char* language : {"English", "Chinese", "Chinese (Taiwan)"}) {
    ASSERT_TRUE(platform::I18n().SetCurrentLanguage(language));
    for (const Shape& shape : Shapes) {
      Reshape(shape);
      float previousRight = -1e9f;
      for (int i = 0; i < bar.ChildCount(); ++i) {
        platform::Node& label = *bar.GetChild(i)->Find("Label");
        SCOPED_TRACE(std::string(language) + " at " + shape.name + ": " + bar.GetChild(i)->Name());
        platform::Vec2 corners[4];
        label.WorldCorners(corners);
        EXPECT_GT(corners[0].x, previousRight) << "the label runs into the one before";
        previousRight = corners[2].x;
        const auto* text = label.GetComponent<platform::Text>();
        const platform::Vec2 drawn = window->MeasureText(text->GetDisplayedText(), text->MinFontSize(), 0,
                                                         platform::I18n().LanguageCode(), false);
        EXPECT_LE(drawn.x, label.Size().x) << text->GetDisplayedText();
      }
    }
  }
}

}  // namespace
