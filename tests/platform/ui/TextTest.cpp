// Texts: plain and localized, refreshed when the language changes.

#include "platform/ui/Text.h"

#include "platform/i18n/Localization.h"
#include "platform/render/SceneRenderer.h"
#include "tests/platform/files/FileTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace platform {
namespace {

using testing::CanvasWith;

// Shows texts from a real Localization that reads three small language files from a temporary
// folder. The constructor writes the files, creates the Localization and installs it among the
// services before a test loads its scene, so the texts find it there. Tests then switch the
// language or change a text and read the displayed string straight away, without running a frame.
// The last two build a draw list and check what a text hands to the renderer.
class TextTest : public testing::UiTest {
 protected:
  TextTest() {
    std::filesystem::create_directories(folder / "i18n");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete when Localization is created.
    std::ofstream(folder / "i18n" / "English.json") << R"({"Gold": "Gold {n}", "Title": "Cows"})";
    std::ofstream(folder / "i18n" / "Chinese.json") << R"({"Gold": "金币 {n}", "Title": "奶牛"})";
    std::ofstream(folder / "i18n" / "Chinese (Taiwan).json") << R"({"Gold": "金幣 {n}", "Title": "乳牛"})";
    localization = std::make_unique<Localization>(folder.Path());
    // Starts from the services already installed and replaces one pointer, so the others stay as
    // the base fixture left them.
    Services services = InstalledServices();
    services.localization = localization.get();
    InstallServices(services);
  }
  // The scene belongs to the base class and would otherwise outlive this class's members. Texts
  // stop listening to the localization when they are destroyed, so they have to go while it still
  // exists.
  ~TextTest() override { scene.reset(); }
  Text& TextAt(std::string_view path) { return *At(path).GetComponent<Text>(); }

  // Declared before the localization and therefore destroyed after it, so the folder outlives its
  // reader.
  testing::TempFolder folder;
  std::unique_ptr<Localization> localization;
};

TEST_F(TextTest, LocalizedTextsFollowTheLanguageAndTheirParameters) {
  Load(CanvasWith(R"([
      {"name": "Gold", "components": [{"type": "Text", "term": "Gold", "params": ["n=5"]}]},
      {"name": "Title", "components": [{"type": "Text", "term": "Title"}]},
      {"name": "Plain", "components": [{"type": "Text", "text": "<color=#FF0000>7</color>"}]}])"));
  EXPECT_EQ(TextAt("Canvas/Gold").GetDisplayedText(), "Gold 5");
  EXPECT_EQ(TextAt("Canvas/Title").GetDisplayedText(), "Cows");

  ASSERT_TRUE(localization->SetCurrentLanguage("Chinese"));
  EXPECT_EQ(TextAt("Canvas/Gold").GetDisplayedText(), "金币 5");
  EXPECT_EQ(TextAt("Canvas/Title").GetDisplayedText(), "奶牛");
  EXPECT_EQ(TextAt("Canvas/Plain").GetDisplayedText(), "<color=#FF0000>7</color>") << "plain text stays";

  // Replaces the value given as "n=5" in the JSON and is applied in the language now in use.
  TextAt("Canvas/Gold").SetParameter("n", "12");
  EXPECT_EQ(TextAt("Canvas/Gold").GetDisplayedText(), "金币 12");
}

TEST_F(TextTest, AParameterHoldingATermIsTranslatedWithTheText) {
  Load(CanvasWith(R"([{"name": "Gold", "components": [{"type": "Text", "term": "Gold"}]}])"));
  Text& text = TextAt("Canvas/Gold");
  // The parameter's value is itself a term, so it is looked up again on a language change: "Cows"
  // becomes "乳牛" along with the sentence around it.
  text.SetParameterTerm("n", "Title");
  EXPECT_EQ(text.GetDisplayedText(), "Gold Cows");
  ASSERT_TRUE(localization->SetCurrentLanguage("Chinese (Taiwan)"));
  EXPECT_EQ(text.GetDisplayedText(), "金幣 乳牛");
  // Same parameter name, so this takes the place of the term set above. "Title" exists as a term
  // too, but a plain value is not looked up.
  text.SetParameter("n", "Title");
  EXPECT_EQ(text.GetDisplayedText(), "金幣 Title") << "a plain value is shown as written";
}

TEST_F(TextTest, ATextHiddenDuringTheChangeCatchesUpWhenShownAgain) {
  Load(CanvasWith(R"([{"name": "Title", "components": [{"type": "Text", "term": "Title"}]}])"));
  At("Canvas/Title").SetActive(false);
  localization->SetCurrentLanguage("Chinese");
  // Becoming active must be enough to bring the text up to date; the language does not change
  // again.
  At("Canvas/Title").SetActive(true);
  EXPECT_EQ(TextAt("Canvas/Title").GetDisplayedText(), "奶牛");
}

TEST_F(TextTest, ADestroyedTextNoLongerListens) {
  Load(CanvasWith(R"([{"name": "Title", "components": [{"type": "Text", "term": "Title"}]}])"));
  At("Canvas/Title").Destroy();
  // Destroy alone leaves the node to be freed later; the flush frees it before the language
  // changes.
  scene->FlushDestroyed();
  localization->SetCurrentLanguage("Chinese");  // would reach freed memory under the sanitizer
  SUCCEED();
}

TEST_F(TextTest, ATextHiddenThenDestroyedNoLongerListens) {
  Load(CanvasWith(R"([{"name": "Title", "components": [{"type": "Text", "term": "Title"}]}])"));
  At("Canvas/Title").SetActive(false);  // a hidden text keeps listening until it is destroyed
  // Here the text is already inactive when it is destroyed, so it can't rely on being hidden at
  // that moment to stop listening.
  At("Canvas/Title").Destroy();
  scene->FlushDestroyed();
  localization->SetCurrentLanguage("Chinese");  // would reach freed memory under the sanitizer
  SUCCEED();
}

TEST_F(TextTest, ATextShownAgainAfterManyHidesFollowsOneChangeOnce) {
  Load(CanvasWith(R"([{"name": "Title", "components": [{"type": "Text", "term": "Title"}]}])"));
  // Each round ends with the text shown, so it is active for the language change and must still
  // follow it after hiding and showing repeatedly.
  for (int i = 0; i < 3; ++i) {
    At("Canvas/Title").SetActive(false);
    At("Canvas/Title").SetActive(true);
  }
  localization->SetCurrentLanguage("Chinese");
  EXPECT_EQ(TextAt("Canvas/Title").GetDisplayedText(), "奶牛");
}

TEST_F(TextTest, AMissingTermShowsTheTerm) {
  // Capturing starts before the load, so the warning is caught whether it comes while loading or
  // when the text is read.
  testing::CapturedLog log;
  Load(CanvasWith(R"([{"name": "Missing", "components": [{"type": "Text", "term": "No/Such"}]}])"));
  EXPECT_EQ(TextAt("Canvas/Missing").GetDisplayedText(), "No/Such");
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"No/Such"}));
}

TEST_F(TextTest, SettingPlainTextDropsTheTerm) {
  Load(CanvasWith(R"([{"name": "Title", "components": [{"type": "Text", "term": "Title"}]}])"));
  TextAt("Canvas/Title").SetText("42");
  // If the term were still attached, this change would replace "42" with the translated title.
  localization->SetCurrentLanguage("Chinese");
  EXPECT_EQ(TextAt("Canvas/Title").GetDisplayedText(), "42");
  EXPECT_FALSE(TextAt("Canvas/Title").IsLocalized());
}

TEST_F(TextTest, DrawsWithItsFontSizeAlignmentColourAndTheLanguageCode) {
  Load(CanvasWith(R"([{"name": "Label", "size": [300, 80], "components": [{"type": "Text", "text": "<size=40>Hi</size>",
      "fontSize": 48, "alignment": "LowerRight", "color": "#FF000080"}]}])"));
  SceneRenderer renderer;
  DrawList frame;
  // The language code comes from this argument and not from the installed localization, which is
  // still in English.
  renderer.Build(*scene, frame, "zh-cn");
  ASSERT_EQ(frame.items.size(), 1u);
  const DrawItem& item = frame.items[0];
  EXPECT_EQ(item.kind, DrawKind::Text);
  // The markup is passed on untouched, and the item's font size is the component's 48, not the 40
  // in the tag.
  EXPECT_EQ(item.text, "<size=40>Hi</size>");
  EXPECT_EQ(item.fontSize, 48);
  EXPECT_EQ(item.align, TextAlign::LowerRight);
  // Hex 80 is 128 of 255.
  EXPECT_NEAR(item.color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(item.languageCode, "zh-cn");
  EXPECT_EQ(item.rect, (Rect{-150, -40, 300, 80}));
  EXPECT_FALSE(item.bestFit);
}

TEST_F(TextTest, BestFitIsCarriedToTheDrawnItemAndIntoClones) {
  Load(CanvasWith(R"([{"name": "Gold", "size": [200, 60], "components": [{"type": "Text", "text": "123456789",
      "bestFit": true, "minFontSize": 18}]}])"));
  // Copies the component directly, without a node, to show that the copy constructor carries both
  // best-fit settings.
  Text copy(TextAt("Canvas/Gold"));
  EXPECT_TRUE(copy.BestFit());
  EXPECT_EQ(copy.MinFontSize(), 18);
  SceneRenderer renderer;
  DrawList frame;
  renderer.Build(*scene, frame, "en");
  ASSERT_EQ(frame.items.size(), 1u);
  EXPECT_TRUE(frame.items[0].bestFit);
  EXPECT_EQ(frame.items[0].minFontSize, 18);
}

}  // namespace
}  // namespace platform
