/*
 * Checks how saved records become JSON text and how that text is read back. Writing is compared
 * with exact strings, because member order, number form and enum values are all part of the stored
 * format. Reading is tolerant inside a document and strict about the document itself: an unusable
 * member keeps its previous or default value and is logged, while malformed text or the wrong
 * top-level kind gives no result. FromJson starts from a default record and FromJsonOverwrite from
 * the caller's, so the same missing member has a different outcome in each.
 */
#include "core/JsonUtils.h"

#include "core/CowData.h"
#include "core/GameData.h"
#include "core/GeneticEngineeringData.h"
#include "core/TaskData.h"
#include "core/TreasureHuntData.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;

// Returned by value, so a test can change its copy and call this again for the untouched original
// to compare with.
GameData SampleGameData() {
  GameData data;
  data.bagData = {{"Income x2", BagItemType::Chip, 2, 3600, 1, 0}};
  data.doubledData = {{3, 1700000000, true}};
  data.signInData = {2, 1699999999, {{"第一天", SignInRewardType::Money, 15, true}}};
  data.buffTime = 9007199254740993;  // 2^53 + 1: lost if integers went through a double
  return data;
}

TEST(JsonUtilsTest, GameDataIsCompactInDeclarationOrderWithEnumsAsIntegers) {
  // Adjacent raw literals join into one line without spaces. Enumerators are written as numbers,
  // here Chip as 0 and Money as 1, so renumbering an enum would change the meaning of text already
  // stored.
  EXPECT_EQ(
      JsonUtils::ToJson(SampleGameData()),
      R"({"bagData":[{"description":"Income x2","type":0,"multiple":2,"duration":3600,"num":1,"picIndex":0}],)"
      R"("doubledData":[{"multiple":3,"expireDate":1700000000,"isAds":true}],)"
      R"("signInData":{"index":2,"signInTime":1699999999,"data":[{"dayMessage":"第一天","type":1,"num":15,)"
      R"("isReceived":true}]},"buffTime":9007199254740993})");
}

// The float 0.01f has to come out as 0.01. Printed as a widened double it would show its rounding
// error, 0.00999999977 and so on.
TEST(JsonUtilsTest, CowDataNestsResearchAndWritesFloatsInShortForm) {
  CowDatas cows;
  // resize creates default elements, so the expected text below also pins the record defaults,
  // such as maxLevel 50 and needLookAds 2.
  cows.cowDatas.resize(1);
  cows.cowDatas[0].cowGeneticResearch.skills.resize(1);
  EXPECT_EQ(
      JsonUtils::ToJson(cows),
      R"({"cowDatas":[{"description":"","prefabIndex":0,"stage":0,"level":1,"maxLevel":50,"unlock":false,)"
      R"("stars":0,"maxStars":3,"lookAds":0,"needLookAds":2,)"
      R"("cowGeneticResearch":{"skills":[{"level":0,"maxLevel":10,"increase":0.01}]}}]})");
}

// A bare vector becomes a top-level array with no wrapping object. Money is held and written as a
// string because amounts like this one do not fit in a 64-bit integer.
TEST(JsonUtilsTest, ActiveTasksAreAJsonArray) {
  std::vector<TaskDataDetails> tasks(1);
  tasks[0].type = TaskType::MakeMoney;
  tasks[0].money = "1000000000000000000000";
  EXPECT_EQ(JsonUtils::ToJson(tasks),
            R"([{"description":"","type":9,"progressNumberOfTimes":0,"numberOfTimes":0,"progressMoney":"0",)"
            R"("money":"1000000000000000000000","rewardNum":0,"taskRewardType":0,"isDone":false}])");
}

TEST(JsonUtilsTest, TextIsWrittenAsRawUtf8AndBadBytesDoNotStopTheWrite) {
  TreasureHuntData hunt;
  EXPECT_EQ(JsonUtils::ToJson(hunt),
            R"({"startTreasureHuntTime":0,"treasureHuntingTime":0,"stage":0,"isReceivedBox":false})");

  BagItemData item;
  item.description = "牧场";
  EXPECT_NE(JsonUtils::ToJson(item).find("\"牧场\""), std::string::npos);
  // The byte FF cannot occur in valid UTF-8. It is replaced by U+FFFD, encoded as EF BF BD, and
  // the text around it survives. The space after \xFF also ends the hex escape, which would
  // otherwise take in the b of "byte".
  item.description = "bad \xFF byte";
  EXPECT_NE(JsonUtils::ToJson(item).find("bad \xEF\xBF\xBD byte"), std::string::npos);
}

// Needs a type with operator==. A failed ASSERT leaves only this helper, so the calling test still
// goes on to its other records.
template <typename T>
void ExpectRoundTrip(const T& value) {
  CapturedLog log;
  const std::string json = JsonUtils::ToJson(value);
  const std::optional<T> back = JsonUtils::FromJson<T>(json, "test");
  ASSERT_TRUE(back.has_value()) << json;
  EXPECT_TRUE(*back == value) << json;
  // Equality alone would miss a member that was rejected on reading when its default happens to
  // equal the value written.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << json;
}

TEST(JsonUtilsTest, EveryRecordReadsBackWhatWasWritten) {
  ExpectRoundTrip(SampleGameData());

  TaskData taskData;
  // The second task's amounts are past the signed 64-bit maximum of about 9.2 * 10^18, so they
  // survive only as strings.
  taskData.taskDatas = {{"Sell milk", TaskType::SellMilk, 3, 10, "0", "0", 5, TaskRewardType::Gold, true},
                        {"Earn", TaskType::MakeMoney, 0, 0, "12345678901234567890", "99999999999999999999", 2,
                         TaskRewardType::Money, false}};
  taskData.shopDatas = {{"Chips",
                         {{"x2 for an hour", 30, ProductTypes::Chip, 3600, 2, 1, 0, true},
                          {"Genes", 50, ProductTypes::Gene, 0, 0, 100, 3, false}}}};
  CowData cow;
  cow.stage = 4;
  cow.unlock = true;
  cow.stars = 2;
  // These are compared exactly, so the short form written for 0.05f and 0.1f must parse back to
  // the very same float.
  cow.cowGeneticResearch.skills = {{3, 10, 0.05f}, {0, 5, 0.1f}};
  taskData.cowDatas.cowDatas = {cow, CowData{}};
  ExpectRoundTrip(taskData);
  ExpectRoundTrip(taskData.cowDatas);
  ExpectRoundTrip(taskData.taskDatas);

  ExpectRoundTrip(TreasureHuntData{1700000000, 3600, 4, true});
  ExpectRoundTrip(GeneticEngineeringData{3, 59});
}

TEST(JsonUtilsTest, AFlatRecordWrittenIntoAKeptStringIsTheDocumentsText) {
  // Longer than the first record's text, so a write that failed to cut off the old content would
  // leave a visible tail. WriteFlatJson replaces the string's content and does not append to it.
  std::string kept = "a longer text that was stored there before";
  for (const GeneticEngineeringData& gift :
       {GeneticEngineeringData{0, 0}, GeneticEngineeringData{3, 59}, GeneticEngineeringData{-1, 2147483647}}) {
    JsonUtils::WriteFlatJson(gift, kept);
    EXPECT_EQ(kept, JsonUtils::ToJson(gift));
  }
}

// Absent members take the record's own defaults, not zero: level is 1 and maxLevel 50. This holds
// at depth too, as the empty object in skills still gives one element with maxLevel 10.
TEST(JsonUtilsTest, MissingMembersTakeTheRecordDefaults) {
  const std::optional<CowDatas> cows = JsonUtils::FromJson<CowDatas>(
      R"({"cowDatas":[{"stage":3,"cowGeneticResearch":{"skills":[{}]}}]})", "test");
  ASSERT_TRUE(cows.has_value());
  ASSERT_EQ(cows->cowDatas.size(), 1u);
  const CowData& cow = cows->cowDatas[0];
  EXPECT_EQ(cow.stage, 3);
  EXPECT_EQ(cow.level, 1);
  EXPECT_EQ(cow.maxLevel, 50);
  EXPECT_EQ(cow.maxStars, 3);
  EXPECT_EQ(cow.needLookAds, 2);
  ASSERT_EQ(cow.cowGeneticResearch.skills.size(), 1u);
  EXPECT_EQ(cow.cowGeneticResearch.skills[0].maxLevel, 10);
  EXPECT_EQ(cow.cowGeneticResearch.skills[0].increase, 0.01f);

  const std::optional<std::vector<TaskDataDetails>> tasks =
      JsonUtils::FromJson<std::vector<TaskDataDetails>>(R"([{"type":5}])", "test");
  ASSERT_TRUE(tasks.has_value());
  ASSERT_EQ(tasks->size(), 1u);
  EXPECT_EQ((*tasks)[0].type, TaskType::ReachLevel);
  // The default amount is the text "0", not an empty string.
  EXPECT_EQ((*tasks)[0].progressMoney, "0");
  EXPECT_EQ((*tasks)[0].money, "0");

  EXPECT_TRUE(JsonUtils::FromJson<TaskData>("{}", "test") == TaskData{});
  EXPECT_TRUE(JsonUtils::FromJson<GameData>("{}", "test") == GameData{});
}

TEST(JsonUtilsTest, ATreasureHuntMissingAMemberOrWithAnExtraOneLoadsTheRest) {
  CapturedLog log;
  const std::optional<TreasureHuntData> hunt = JsonUtils::FromJson<TreasureHuntData>(
      R"({"startTreasureHuntTime":1700000000,"stage":2,"bonus":7,"nested":{"a":[1]}})", "treasureHunt");
  ASSERT_TRUE(hunt.has_value());
  // The two absent members stay at 0 and false. The unknown "bonus" and "nested" are skipped
  // without an error, so text with additional members still loads.
  EXPECT_TRUE(*hunt == (TreasureHuntData{1700000000, 0, 2, false}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// One document with a single member under test. The whole record is compared, so a bad member that
// disturbed a neighbour would be noticed.
struct MemberCase {
  const char* json;
  TreasureHuntData expected;
  // False is a demand as well: the test then requires that no such error was logged.
  bool logged;
};
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.json; }

class JsonUtilsMemberTest : public ::testing::TestWithParam<MemberCase> {};

// Each case sets treasureHuntingTime 30 beside the member under test, which must load regardless.
TEST_P(JsonUtilsMemberTest, AMemberOfTheWrongKindKeepsItsValueAndIsLoggedWithItsPath) {
  const MemberCase& c = GetParam();
  CapturedLog log;
  const std::optional<TreasureHuntData> hunt = JsonUtils::FromJson<TreasureHuntData>(c.json, "treasureHunt");
  ASSERT_TRUE(hunt.has_value());
  EXPECT_TRUE(*hunt == c.expected) << c.json;
  EXPECT_EQ(log.Has(LogLevel::Error, {"treasureHunt", "member"}), c.logged) << c.json;
}

// Integers are rejected when they have a fraction (1.5) or do not fit: 3000000000 is above the int
// maximum of 2147483647, and 18446744073709551615 is 2^64 - 1. A whole number written as 2.0 is
// accepted as 2. A null counts as absent and is not logged.
INSTANTIATE_TEST_SUITE_P(
    JsonUtils, JsonUtilsMemberTest,
    ::testing::Values(
        MemberCase{R"({"treasureHuntingTime":30,"stage":"2"})", {0, 30, 0, false}, true},
        MemberCase{R"({"treasureHuntingTime":30,"isReceivedBox":1})", {0, 30, 0, false}, true},
        MemberCase{R"({"treasureHuntingTime":30,"startTreasureHuntTime":1.5})", {0, 30, 0, false}, true},
        MemberCase{R"({"treasureHuntingTime":30,"stage":3000000000})", {0, 30, 0, false}, true},
        MemberCase{R"({"treasureHuntingTime":30,"startTreasureHuntTime":18446744073709551615})",
                   {0, 30, 0, false},
                   true},
        MemberCase{R"({"treasureHuntingTime":30,"stage":[2]})", {0, 30, 0, false}, true},
        MemberCase{R"({"treasureHuntingTime":30,"stage":null})", {0, 30, 0, false}, false},
        MemberCase{R"({"treasureHuntingTime":30,"stage":2.0})", {0, 30, 2, false}, false},
        MemberCase{R"({"treasureHuntingTime":30,"stage":-4})", {0, 30, -4, false}, false}));

TEST(JsonUtilsTest, AnEnumerationValueThatDoesNotExistKeepsTheDefault) {
  for (const char* json : {R"([{"type":13,"rewardNum":4}])", R"([{"type":-1,"rewardNum":4}])"}) {
    // A new capture for each document, so the error from the first cannot satisfy the check for
    // the second.
    CapturedLog log;
    const auto tasks = JsonUtils::FromJson<std::vector<TaskDataDetails>>(json, "taskingData");
    ASSERT_TRUE(tasks.has_value());
    // Neither 13 nor -1 is a task type, so the default SellMilk stays. The rest of the element is
    // still read, and the logged path includes its index in the array.
    EXPECT_EQ((*tasks)[0].type, TaskType::SellMilk) << json;
    EXPECT_EQ((*tasks)[0].rewardNum, 4) << json;
    EXPECT_TRUE(log.Has(LogLevel::Error, {"taskingData", "[0].type"})) << json;
  }
}

TEST(JsonUtilsTest, TextThatIsNotTheRightJsonGivesNothingAndIsLogged) {
  // Covers text that does not parse, including a complete object followed by a stray character,
  // and valid JSON of another kind, such as an array or a number where an object is needed.
  for (const char* json : {"", "not json", "{", R"({"stage":1}x)", "[]", "null", "5", R"("text")"}) {
    CapturedLog log;
    EXPECT_FALSE(JsonUtils::FromJson<TreasureHuntData>(json, "treasureHunt").has_value()) << json;
    EXPECT_TRUE(log.Has(LogLevel::Error, {"treasureHunt"})) << json;
  }
  CapturedLog log;
  // The reverse mismatch: an object where a list is expected. The error says that an array was
  // wanted.
  EXPECT_FALSE(JsonUtils::FromJson<std::vector<TaskDataDetails>>("{}", "taskingData").has_value());
  EXPECT_TRUE(log.Has(LogLevel::Error, {"taskingData", "array"}));
}

TEST(JsonUtilsTest, OverwriteKeepsMembersTheJsonLacksAndReplacesListsWhole) {
  GameData data = SampleGameData();
  // Seven entries against one in the JSON. Merging by index would leave seven; replacing the list
  // leaves one.
  data.signInData.data.resize(7);
  ASSERT_TRUE(
      JsonUtils::FromJsonOverwrite(R"({"buffTime":5,"signInData":{"data":[{"num":4}]}})", data, "save"));
  EXPECT_EQ(data.buffTime, 5);
  EXPECT_EQ(data.bagData, SampleGameData().bagData);
  EXPECT_EQ(data.signInData.index, 2);
  ASSERT_EQ(data.signInData.data.size(), 1u);
  // A list element starts from the defaults, not from the element it replaces.
  EXPECT_TRUE(data.signInData.data[0] == (SignInDetailsData{"", SignInRewardType::Gold, 4, false}));

  // An empty list in the JSON clears the target, whereas a missing list leaves it as it was.
  ASSERT_TRUE(JsonUtils::FromJsonOverwrite(R"({"bagData":[]})", data, "save"));
  EXPECT_TRUE(data.bagData.empty());
}

TEST(JsonUtilsTest, OverwriteCountsSkippedMembersAndLeavesTheTargetAloneOnBadJson) {
  GameData data = SampleGameData();
  std::size_t skipped = 0;
  // Skipped members do not make the call fail, so a caller who cares has to look at the counter.
  // It covers nested members too: buffTime and doubledData[0].isAds make 2.
  ASSERT_TRUE(JsonUtils::FromJsonOverwrite(
      R"({"buffTime":"soon","doubledData":[{"isAds":"yes","multiple":2}]})", data, "save", &skipped));
  EXPECT_EQ(skipped, 2u);
  EXPECT_EQ(data.buffTime, SampleGameData().buffTime);
  // The sample's element was {3, 1700000000, true}. The new one starts from the defaults and takes
  // only the valid multiple, giving {2, 0, false}.
  EXPECT_TRUE(data.doubledData == (std::vector<DoubledData>{{2, 0, false}}));

  // The buffTime member is complete before the text breaks off. The target still keeps its old
  // value, so the text must be parsed to the end before anything is assigned.
  EXPECT_FALSE(JsonUtils::FromJsonOverwrite(R"({"buffTime":1,)", data, "save"));
  EXPECT_EQ(data.buffTime, SampleGameData().buffTime);
}

}  // namespace
