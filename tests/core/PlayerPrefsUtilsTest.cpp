/*
 * Checks the typed layer over the preferences store by writing through one side and reading
 * through the other. The fixture installs an in-memory store as the preferences service, so each
 * test can look at the exact keys and text that a call leaves behind, or plant values that the
 * layer would not write itself. Bools and longs are kept as text, and arrays as one entry per
 * element plus a count, under keys made from the caller's key and a suffix. These keys and formats
 * are the stored form of a player's progress, so changing them would orphan existing values.
 * Values that can't be read give a default, and for longs and array counts an error is logged too.
 */
#include "core/PlayerPrefsUtils.h"

#include "core/Key.h"
#include "platform/core/Services.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::LogLevel;
using platform::testing::CapturedLog;

// Swaps the installed services for a set holding only the local store and puts the earlier set
// back afterwards. The services keep a pointer to the store, so the restore has to happen in
// TearDown, before the members are destroyed.
class PlayerPrefsUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Services services;
    services.prefs = &store;
    previous = platform::InstallServices(services);
  }
  void TearDown() override { platform::InstallServices(previous); }

  platform::MemoryPrefsStore store;
  platform::Services previous;
};

TEST_F(PlayerPrefsUtilsTest, PlainValuesPassThroughToTheStore) {
  // An absent key gives zero or empty text unless the caller passes a default of its own.
  EXPECT_EQ(PlayerPrefsUtils::GetInt(Key::GameLevel), 0);
  EXPECT_EQ(PlayerPrefsUtils::GetInt(Key::GameLevel, 1), 1);
  EXPECT_EQ(PlayerPrefsUtils::GetFloat("volume"), 0.0f);
  EXPECT_EQ(PlayerPrefsUtils::GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefsUtils::GetString(Key::MilkNum), "");
  EXPECT_EQ(PlayerPrefsUtils::GetString(Key::MilkNum, "0"), "0");

  PlayerPrefsUtils::SetInt(Key::GameLevel, 7);
  PlayerPrefsUtils::SetFloat("volume", 0.25f);
  // Thirty digits are beyond any built-in integer, which is why such amounts travel as text.
  PlayerPrefsUtils::SetString(Key::MilkNum, "123456789012345678901234567890");
  EXPECT_EQ(store.GetInt("gameLevel"), 7);
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("milkNum"), "123456789012345678901234567890");

  // Now the other direction: a value put straight into the store must win over the default passed
  // to the getter.
  store.SetInt("factoryLevel", 4);
  EXPECT_EQ(PlayerPrefsUtils::GetInt(Key::FactoryLevel, 1), 4);
}

TEST_F(PlayerPrefsUtilsTest, BoolsAreTrueOrFalseTextUnderTheKeyWithBoolAppended) {
  EXPECT_TRUE(PlayerPrefsUtils::GetBool(Key::SettingMusic, true));
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::SettingMusic));

  PlayerPrefsUtils::SetBool(Key::SettingMusic, false);
  EXPECT_EQ(store.GetString("SettingMusicBool"), "False");
  // The plain key stays free, since only the suffixed one is written.
  EXPECT_FALSE(store.HasKey("SettingMusic"));
  // The default is the opposite of the stored value, so this passes only if the stored text was
  // really read.
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::SettingMusic, true));

  PlayerPrefsUtils::SetBool(Key::SettingMusic, true);
  EXPECT_EQ(store.GetString("SettingMusicBool"), "True");
  EXPECT_TRUE(PlayerPrefsUtils::GetBool(Key::SettingMusic));
}

// Each text is read with both defaults. When it parses, the two results agree; when it doesn't,
// each result equals its own default, which tells a stored false apart from a fallback to false.
struct BoolTextCase {
  std::string stored;
  bool withDefaultFalse;
  bool withDefaultTrue;
};
void PrintTo(const BoolTextCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.stored); }

class PlayerPrefsUtilsBoolTextTest : public PlayerPrefsUtilsTest,
                                     public ::testing::WithParamInterface<BoolTextCase> {};

TEST_P(PlayerPrefsUtilsBoolTextTest, ParsesCaseAndSpaceInsensitivelyElseGivesTheDefault) {
  store.SetString("SettingShakeBool", GetParam().stored);
  EXPECT_EQ(PlayerPrefsUtils::GetBool(Key::SettingShake, false), GetParam().withDefaultFalse);
  EXPECT_EQ(PlayerPrefsUtils::GetBool(Key::SettingShake, true), GetParam().withDefaultTrue);
}

// Letter case and surrounding whitespace are ignored, but the whole word must match: "truex" is
// refused, and so are "1" and "yes".
INSTANTIATE_TEST_SUITE_P(PlayerPrefsUtils, PlayerPrefsUtilsBoolTextTest,
                         ::testing::Values(BoolTextCase{"true", true, true}, BoolTextCase{"TRUE", true, true},
                                           BoolTextCase{" True\n", true, true},
                                           BoolTextCase{"False", false, false},
                                           BoolTextCase{"fAlSe", false, false}, BoolTextCase{"", false, true},
                                           BoolTextCase{"1", false, true}, BoolTextCase{"yes", false, true},
                                           BoolTextCase{"truex", false, true}));

TEST_F(PlayerPrefsUtilsTest, ABoolKeyHoldingAnotherKindGivesTheDefault) {
  // The entry exists but holds an int, not text. It is neither read as true because it is 1 nor
  // treated as an error.
  store.SetInt("IsFirstTapCowBool", 1);
  EXPECT_TRUE(PlayerPrefsUtils::GetBool(Key::IsFirstTapCow, true));
  EXPECT_FALSE(PlayerPrefsUtils::GetBool(Key::IsFirstTapCow, false));
}

TEST_F(PlayerPrefsUtilsTest, LongsAreDecimalText) {
  PlayerPrefsUtils::SetLong(Key::LastGameTime, -5);
  EXPECT_EQ(store.GetString("lastGameTime"), "-5");
  EXPECT_EQ(PlayerPrefsUtils::GetLong(Key::LastGameTime), -5);

  // The two ends of the 64-bit range must survive the trip through text. The minimum is the
  // delicate one, as its magnitude has no positive counterpart in the type.
  for (std::int64_t value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
                             std::int64_t{1700000000}, std::numeric_limits<std::int64_t>::max()}) {
    PlayerPrefsUtils::SetLong(Key::LastGameTime, value);
    EXPECT_EQ(PlayerPrefsUtils::GetLong(Key::LastGameTime), value);
  }
}

TEST_F(PlayerPrefsUtilsTest, AnAbsentLongGivesTheDefault) {
  EXPECT_EQ(PlayerPrefsUtils::GetLong(Key::LastGameTime), 0);
  EXPECT_EQ(PlayerPrefsUtils::GetLong(Key::LastGameTime, 1700000000), 1700000000);
}

TEST_F(PlayerPrefsUtilsTest, LongTextWithSignOrSurroundingSpaceIsANumber) {
  store.SetString("lastGameTime", " +42 ");
  EXPECT_EQ(PlayerPrefsUtils::GetLong(Key::LastGameTime), 42);
}

class PlayerPrefsUtilsGarbledLongTest : public PlayerPrefsUtilsTest,
                                        public ::testing::WithParamInterface<std::string> {};

TEST_P(PlayerPrefsUtilsGarbledLongTest, IsLoggedWithItsKeyAndGivesTheDefault) {
  store.SetString("lastGameTime", GetParam());
  // The capture has to exist before the read, because the error is logged during that call.
  CapturedLog log;
  EXPECT_EQ(PlayerPrefsUtils::GetLong(Key::LastGameTime, 99), 99);
  EXPECT_TRUE(log.Has(LogLevel::Error, {"lastGameTime"}));
}

// Trailing characters, fractions and doubled signs are refused rather than read up to the bad
// character. The last two values lie one step outside the 64-bit range at either end and must not
// wrap or clamp.
INSTANTIATE_TEST_SUITE_P(PlayerPrefsUtils, PlayerPrefsUtilsGarbledLongTest,
                         ::testing::Values("", "abc", "12x", "1.5", "--1", "+-1", "9223372036854775808",
                                           "-9223372036854775809"));

// Element i goes under the key, the kind and the index, and the count under the same name without
// an index: "KIntArray0", "KIntArray1" and then "KIntArray" = 2. The kind in the name keeps arrays
// of different types under one key apart.
TEST_F(PlayerPrefsUtilsTest, ArraysStoreEachElementThenTheCount) {
  const std::vector<int> ints = {7, 8};
  PlayerPrefsUtils::SetIntArray("K", ints);
  EXPECT_EQ(store.GetInt("KIntArray0"), 7);
  EXPECT_EQ(store.GetInt("KIntArray1"), 8);
  EXPECT_EQ(store.GetInt("KIntArray"), 2);
  EXPECT_EQ(PlayerPrefsUtils::GetIntArray("K"), ints);

  const std::vector<float> floats = {0.5f, -2.25f, 3.0f};
  PlayerPrefsUtils::SetFloatArray("K", floats);
  EXPECT_EQ(store.GetFloat("KFloatArray2"), 3.0f);
  EXPECT_EQ(store.GetInt("KFloatArray"), 3);
  EXPECT_EQ(PlayerPrefsUtils::GetFloatArray("K"), floats);

  const std::vector<std::string> texts = {"a", "", "牧场"};
  PlayerPrefsUtils::SetStringArray("K", texts);
  EXPECT_EQ(store.GetString("KStringArray2"), "牧场");
  EXPECT_EQ(store.GetInt("KStringArray"), 3);
  EXPECT_EQ(PlayerPrefsUtils::GetStringArray("K"), texts);

  // The three kinds live side by side under the same key.
  EXPECT_EQ(PlayerPrefsUtils::GetIntArray("K"), ints);
}

TEST_F(PlayerPrefsUtilsTest, AnAbsentOrEmptyArrayReadsAsOneZeroElement) {
  EXPECT_EQ(PlayerPrefsUtils::GetIntArray("K"), std::vector<int>{0});
  EXPECT_EQ(PlayerPrefsUtils::GetFloatArray("K"), std::vector<float>{0.0f});
  EXPECT_EQ(PlayerPrefsUtils::GetStringArray("K"), std::vector<std::string>{""});

  PlayerPrefsUtils::SetIntArray("K", std::vector<int>{});
  // The default of -1 shows that a count of 0 was really written. Reading the array still gives
  // one zero element, so callers can't tell an empty array from an absent one.
  EXPECT_EQ(store.GetInt("KIntArray", -1), 0);
  EXPECT_EQ(PlayerPrefsUtils::GetIntArray("K"), std::vector<int>{0});
}

TEST_F(PlayerPrefsUtilsTest, AShorterArrayLeavesTheOldTailInTheStoreButNotInTheRead) {
  PlayerPrefsUtils::SetIntArray("K", std::vector<int>{1, 2, 3});
  PlayerPrefsUtils::SetIntArray("K", std::vector<int>{9});
  // The third element of the earlier array is still there. The count of 1 is what keeps it out of
  // the read, so the count has to be written along with the elements.
  EXPECT_EQ(store.GetInt("KIntArray2"), 3);
  EXPECT_EQ(PlayerPrefsUtils::GetIntArray("K"), std::vector<int>{9});
}

TEST_F(PlayerPrefsUtilsTest, ElementsMissingBelowTheCountReadAsZero) {
  // The count is 3 but only index 1 exists, so the gaps on both sides of it are filled with zeros
  // and the 5 keeps its place.
  store.SetInt("KIntArray", 3);
  store.SetInt("KIntArray1", 5);
  EXPECT_EQ(PlayerPrefsUtils::GetIntArray("K"), (std::vector<int>{0, 5, 0}));
  // The count is an int for every kind of array, including arrays of strings.
  store.SetInt("KStringArray", 2);
  EXPECT_EQ(PlayerPrefsUtils::GetStringArray("K"), (std::vector<std::string>{"", ""}));
}

TEST_F(PlayerPrefsUtilsTest, AnImpossibleCountIsLoggedAndReadAsNone) {
  // One above the maximum is the first positive count refused. The largest int stands for a
  // damaged entry that would otherwise ask for over two billion elements.
  for (int count : {-1, PlayerPrefsUtils::MaxArrayCount + 1, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(count);
    store.SetInt("KIntArray", count);
    // A new capture on each pass means the error must come from this count and not from an earlier
    // one.
    CapturedLog log;
    EXPECT_EQ(PlayerPrefsUtils::GetIntArray("K"), std::vector<int>{0});
    EXPECT_TRUE(log.Has(LogLevel::Error, {"KIntArray"}));
  }
}

TEST_F(PlayerPrefsUtilsTest, AnArrayTooLongToReadBackIsNotStored) {
  const std::vector<int> tooLong(PlayerPrefsUtils::MaxArrayCount + 1, 1);
  CapturedLog log;
  PlayerPrefsUtils::SetIntArray("K", tooLong);
  EXPECT_TRUE(log.Has(LogLevel::Error, {"KIntArray"}));
  EXPECT_FALSE(store.HasKey("KIntArray"));
  // The length is checked before anything is written, so a refused array leaves neither a count
  // nor stray elements behind.
  EXPECT_FALSE(store.HasKey("KIntArray0"));
}

}  // namespace
