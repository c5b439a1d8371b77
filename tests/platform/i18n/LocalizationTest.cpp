// Localization against term tables written into a private assets folder per test.

#include "platform/i18n/Localization.h"

#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform {
namespace {

// Each test gets its own fixture and so its own folder. The tables have to be on disk before a
// Localization is built, because load errors are already expected in the log by the time its
// constructor returns.
class LocalizationTest : public ::testing::Test {
 protected:
  // An ofstream creates a file but not its parent folders, so the i18n folder has to exist before
  // the first WriteLanguage. The members are initialised before this body runs, so assets is
  // already set.
  LocalizationTest() { std::filesystem::create_directories(assets / "i18n"); }

  // The temporary stream closes at the end of the statement, so the text is on disk when the call
  // returns. Writing a language again truncates its file, which lets a test replace one table
  // after WriteAllLanguages.
  void WriteLanguage(const std::string& language, const std::string& content) {
    std::ofstream(assets / "i18n" / (language + ".json"), std::ios::binary) << content;
  }
  // The gaps and bad patterns are deliberate: Chinese has no cow name, for the missing-term test,
  // and Broken, Closing and Unnamed each have an unmatched brace, for the Format fallback.
  void WriteAllLanguages() {
    WriteLanguage("English", R"({"Game_Cow_Title": "Cows", "CowName/CowName_1": "Daisy",
      "Greeting": "Hello {name}", "Twice": "{n} and {n} again", "Pair": "{a}-{b}",
      "Literal": "{{not a param}} {x}", "Broken": "Gold {", "Closing": "Gold }",
      "Unnamed": "Gold {name"})");
    WriteLanguage("Chinese", R"({"Game_Cow_Title": "奶牛", "Greeting": "你好 {name}"})");
    WriteLanguage("Chinese (Taiwan)", R"({"Game_Cow_Title": "乳牛"})");
  }

  testing::TempFolder folder;
  // Must stay below folder: members are initialised in declaration order and this one reads
  // folder.Path().
  std::filesystem::path assets = folder.Path() / "assets";
};

TEST_F(LocalizationTest, StartsInEnglishWithTheLanguagesInTheirFixedOrder) {
  WriteAllLanguages();
  Localization i18n(assets);
  EXPECT_EQ(i18n.CurrentLanguage(), "English");
  ASSERT_EQ(i18n.LanguageCount(), 3);
  EXPECT_EQ(Localization::Languages[0], "English");
  EXPECT_EQ(Localization::Languages[1], "Chinese");
  EXPECT_EQ(Localization::Languages[2], "Chinese (Taiwan)");
}

TEST_F(LocalizationTest, TranslatesTermsOfTheCurrentLanguageIncludingPathTerms) {
  WriteAllLanguages();
  Localization i18n(assets);
  EXPECT_EQ(i18n.Translate("Game_Cow_Title"), "Cows");
  EXPECT_EQ(i18n.Translate("CowName/CowName_1"), "Daisy");
  ASSERT_TRUE(i18n.SetCurrentLanguage("Chinese (Taiwan)"));
  EXPECT_EQ(i18n.Translate("Game_Cow_Title"), "乳牛");
}

TEST_F(LocalizationTest, MissingTermShowsItselfAndIsLoggedOnceNamingTermAndLanguage) {
  WriteAllLanguages();
  Localization i18n(assets);
  ASSERT_TRUE(i18n.SetCurrentLanguage("Chinese"));
  // Capture starts after the language switch, so the count below covers the two lookups alone.
  testing::CapturedLog log;
  EXPECT_EQ(i18n.Translate("CowName/CowName_1"), "CowName/CowName_1");
  EXPECT_EQ(i18n.Translate("CowName/CowName_1"), "CowName/CowName_1");
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"CowName/CowName_1", "Chinese"}));
  // Both lookups return the term itself, but the second adds no warning; text looked up again and
  // again would otherwise flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(LocalizationTest, FormatSubstitutesNamedParameters) {
  WriteAllLanguages();
  Localization i18n(assets);
  struct Case {
    const char* term;
    TextParams params;
    const char* expected;
  };
  // Parameters are matched by name and not by position: Pair gets b before a and still gives
  // "1-2". One value may fill several places, extra parameters are ignored, and doubled braces
  // come out as single literal ones.
  const std::vector<Case> cases = {
      {"Greeting", {{"name", "Ann"}}, "Hello Ann"},
      {"Twice", {{"n", "7"}}, "7 and 7 again"},
      {"Pair", {{"b", "2"}, {"a", "1"}}, "1-2"},
      {"Greeting", {{"name", "Ann"}, {"unused", "x"}}, "Hello Ann"},
      {"Literal", {{"x", "1"}}, "{not a param} 1"},
      // A value is shown as it is, never read as a pattern.
      {"Greeting", {{"name", "{name}"}}, "Hello {name}"},
      // An untranslated term is shown as itself, parameters or not.
      {"No_Such_Format_Term", {{"name", "Ann"}}, "No_Such_Format_Term"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(i18n.Format(c.term, c.params), c.expected);
  }
}

TEST_F(LocalizationTest, FormatFallsBackToTheUnfilledTextOnBadPatternsOrMissingParameters) {
  WriteAllLanguages();
  Localization i18n(assets);
  struct Case {
    const char* term;
    TextParams params;
    const char* expected;
  };
  // The fallback is all or nothing: Pair with only a given stays "{a}-{b}" and does not become
  // "1-{b}", so a half-filled text is never accepted here.
  const std::vector<Case> cases = {
      {"Greeting", {}, "Hello {name}"},
      {"Pair", {{"a", "1"}}, "{a}-{b}"},
      {"Broken", {{"name", "x"}}, "Gold {"},
      {"Closing", {}, "Gold }"},
      {"Unnamed", {{"name", "x"}}, "Gold {name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    // A new capture for each case, so that a warning left by an earlier case cannot satisfy the
    // check.
    testing::CapturedLog log;
    EXPECT_EQ(i18n.Format(c.term, c.params), c.expected);
    EXPECT_TRUE(log.Has(LogLevel::Warning, {c.term, "English"}));
  }
}

// Each language counts its nouns its own way: English tells one from many, Chinese writes the
// noun once; the choice follows the count parameter, and what is not a whole count reads as many.
TEST_F(LocalizationTest, CountedNounsTakeTheFormTheLanguageChooses) {
  // A choice lists its forms after the colon, the one for a single item first. In Literal the
  // doubled braces keep a whole choice as plain text, so num = 1 gives "{num:a|b} x".
  WriteLanguage("English", R"({"Gene": "{num} gene {num:fragment|fragments}",
      "Tasks": "Tap {num} {num:time|times}, {n} {n:cow|cows}", "Literal": "{{num:a|b}} {num:x|y}"})");
  WriteLanguage("Chinese", R"({"Gene": "{num}个基因碎片"})");
  // A choice with a single form and no bar is valid too: that form serves any count, so 2 gives
  // "2個基因碎片".
  WriteLanguage("Chinese (Taiwan)", R"({"Gene": "{num}個{num:基因碎片}"})");
  Localization i18n(assets);
  struct Case {
    const char* language;
    const char* term;
    TextParams params;
    const char* expected;
  };
  // Counts arrive as text. "-1" takes the singular, "11" shows that the whole number decides and
  // not its last digit, and "1.5K" is no whole count and so reads as many. In Tasks each noun
  // follows its own parameter: num = 1 gives "time" while n = 3 gives "cows".
  const std::vector<Case> cases = {
      {"English", "Gene", {{"num", "1"}}, "1 gene fragment"},
      {"English", "Gene", {{"num", "0"}}, "0 gene fragments"},
      {"English", "Gene", {{"num", "2"}}, "2 gene fragments"},
      {"English", "Gene", {{"num", "-1"}}, "-1 gene fragment"},
      {"English", "Gene", {{"num", "1.5K"}}, "1.5K gene fragments"},
      {"English", "Gene", {{"num", "11"}}, "11 gene fragments"},
      {"English", "Tasks", {{"num", "1"}, {"n", "3"}}, "Tap 1 time, 3 cows"},
      {"English", "Literal", {{"num", "1"}}, "{num:a|b} x"},
      {"Chinese", "Gene", {{"num", "1"}}, "1个基因碎片"},
      {"Chinese (Taiwan)", "Gene", {{"num", "2"}}, "2個基因碎片"},
  };
  for (const Case& c : cases) {
    // The trace reads the first parameter, so each case in this table needs at least one.
    SCOPED_TRACE(std::string(c.language) + " " + c.term + " " + c.params.front().second);
    ASSERT_TRUE(i18n.SetCurrentLanguage(c.language));
    EXPECT_EQ(i18n.Format(c.term, c.params), c.expected);
  }
}

TEST_F(LocalizationTest, APluralChoiceWithoutItsCountShowsUnfilledAndIsLogged) {
  WriteLanguage("English", R"({"Gene": "{num} gene {num:fragment|fragments}"})");
  Localization i18n(assets);
  testing::CapturedLog log;
  // Passing some other parameter does not help: without num even the plain {num} stays unfilled,
  // and the pattern is shown whole.
  EXPECT_EQ(i18n.Format("Gene", {{"other", "1"}}), "{num} gene {num:fragment|fragments}");
  EXPECT_TRUE(log.Has(LogLevel::Warning, {"Gene", "English"}));
}

TEST_F(LocalizationTest, SwitchingLanguageNotifiesListenersOnlyOnARealChange) {
  WriteAllLanguages();
  Localization i18n(assets);
  std::vector<std::string> seen;
  // The listeners read the object while being notified, so the expected values also prove that the
  // new language is in force before the first call and that listeners run in the order they were
  // added.
  i18n.AddLanguageChangedListener([&] { seen.push_back("a:" + i18n.Translate("Game_Cow_Title")); });
  i18n.AddLanguageChangedListener([&] { seen.push_back("b:" + i18n.CurrentLanguage()); });

  // Choosing the language already in force returns true although nobody is notified; the result
  // tells whether the name was accepted, not whether anything changed.
  EXPECT_TRUE(i18n.SetCurrentLanguage("English"));
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(i18n.SetCurrentLanguage("Chinese"));
  EXPECT_EQ(seen, (std::vector<std::string>{"a:奶牛", "b:Chinese"}));
}

TEST_F(LocalizationTest, UnknownLanguageIsLoggedAndKeepsTheCurrentOne) {
  WriteAllLanguages();
  Localization i18n(assets);
  ASSERT_TRUE(i18n.SetCurrentLanguage("Chinese"));
  int notified = 0;
  i18n.AddLanguageChangedListener([&] { ++notified; });
  testing::CapturedLog log;
  // Names must match exactly: "english" differs only in case and the last entry only by a trailing
  // space, yet both are refused.
  for (const char* name : {"Klingon", "", "english", "Chinese (Taiwan) "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(i18n.SetCurrentLanguage(name));
    EXPECT_EQ(i18n.CurrentLanguage(), "Chinese");
  }
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(log.Has(LogLevel::Error, {"Klingon"}));
}

TEST_F(LocalizationTest, ListenersMayRemoveThemselvesOrOthersAndAddNewOnesWhileNotified) {
  WriteAllLanguages();
  Localization i18n(assets);
  std::vector<std::string> calls;
  // The ids are declared ahead of the lambdas, which capture them by reference, because an id is
  // known only once the add call has returned.
  int selfId = 0;
  int laterId = 0;
  selfId = i18n.AddLanguageChangedListener([&] {
    calls.push_back("self");
    i18n.RemoveLanguageChangedListener(selfId);
  });
  i18n.AddLanguageChangedListener([&] {
    calls.push_back("remover");
    i18n.RemoveLanguageChangedListener(laterId);
    i18n.AddLanguageChangedListener([&] { calls.push_back("added"); });
  });
  laterId = i18n.AddLanguageChangedListener([&] { calls.push_back("later"); });

  i18n.SetCurrentLanguage("Chinese");
  // A removal counts at once, so "later" is skipped in the round that removes it, while a listener
  // added during a round waits for the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover"}));
  calls.clear();
  i18n.SetCurrentLanguage("English");
  // In this round "remover" adds a second "added" listener, which again has to wait, so the word
  // appears once. It also removes laterId a second time, without effect.
  EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
}

TEST_F(LocalizationTest, RemovedListenerIsNotCalledAndUnknownIdsAreIgnored) {
  WriteAllLanguages();
  Localization i18n(assets);
  int calls = 0;
  int id = i18n.AddLanguageChangedListener([&] { ++calls; });
  i18n.RemoveLanguageChangedListener(id);
  i18n.RemoveLanguageChangedListener(id);
  i18n.RemoveLanguageChangedListener(12345);
  i18n.SetCurrentLanguage("Chinese");
  EXPECT_EQ(calls, 0);
}

TEST_F(LocalizationTest, LanguageCodeFollowsTheCurrentLanguage) {
  WriteAllLanguages();
  Localization i18n(assets);
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"Chinese", "zh-cn"}, {"Chinese (Taiwan)", "zh-tw"}, {"English", "en"}};
  // English comes last so that its code is checked after a real switch back and not just in the
  // starting state.
  for (const auto& [language, code] : cases) {
    ASSERT_TRUE(i18n.SetCurrentLanguage(language));
    EXPECT_EQ(i18n.LanguageCode(), code);
  }
}

TEST_F(LocalizationTest, UnreadableFilesLeaveOnlyTheirLanguageUntranslated) {
  // Two of the three values are not strings, hence the "2 term(s)" expected in the log; the valid
  // term beside them still loads.
  WriteLanguage("English", R"({"Game_Cow_Title": "Cows", "Count": 3, "Nested": {"a": "b"}})");
  // The text breaks off after the comma, so it does not parse and none of its terms may be used,
  // not even the complete one.
  WriteLanguage("Chinese", R"({"Game_Cow_Title": "奶牛",)");
  // "Chinese (Taiwan).json" is missing.
  testing::CapturedLog log;
  // Built after the capture starts, since the load errors are logged during construction.
  Localization i18n(assets);

  const std::string i18nDir = (assets / "i18n").string();
  EXPECT_TRUE(log.Has(LogLevel::Error, {i18nDir + "/Chinese.json"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, {i18nDir + "/Chinese (Taiwan).json"}));
  EXPECT_TRUE(log.Has(LogLevel::Error, {i18nDir + "/English.json", "2 term(s)"}));

  EXPECT_EQ(i18n.Translate("Game_Cow_Title"), "Cows");
  EXPECT_EQ(i18n.Translate("Count"), "Count");
  for (const char* language : {"Chinese", "Chinese (Taiwan)"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(i18n.SetCurrentLanguage(language));
    EXPECT_EQ(i18n.Translate("Game_Cow_Title"), "Game_Cow_Title");
  }
}

TEST_F(LocalizationTest, AFileThatIsNotAnObjectIsRejectedWhole) {
  WriteAllLanguages();
  // Replaces the good English table with valid JSON of the wrong shape, so the rejection is about
  // the array and not about syntax.
  WriteLanguage("English", R"(["Game_Cow_Title", "Cows"])");
  testing::CapturedLog log;
  Localization i18n(assets);
  EXPECT_TRUE(log.Has(LogLevel::Error, {"English.json", "object"}));
  EXPECT_EQ(i18n.Translate("Game_Cow_Title"), "Game_Cow_Title");
  ASSERT_TRUE(i18n.SetCurrentLanguage("Chinese"));
  EXPECT_EQ(i18n.Translate("Game_Cow_Title"), "奶牛");
}

}  // namespace
}  // namespace platform
