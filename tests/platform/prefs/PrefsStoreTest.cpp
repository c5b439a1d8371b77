// Behaviour every PrefsStore backend shares, run against each of them. Each round trip is checked
// in memory and again after a reopen, which for the file backend means a new store on the same
// file (for the memory backend, just a commit).

#include "platform/prefs/PrefsStore.h"

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/platform/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace platform {
namespace {

// Gives the typed suite the two static functions it needs, so the shared tests work through
// PrefsStore and do not name a concrete store.
struct MemoryBackend {
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path&) {
    return std::make_unique<MemoryPrefsStore>();
  }
  // The contents live in the object, so replacing it would lose them.
  static void Reopen(std::unique_ptr<PrefsStore>& store, const std::filesystem::path&) { store->Commit(); }
};

struct SqliteBackend {
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder) {
    return std::make_unique<SqlitePrefsStore>(folder);
  }
  static void Reopen(std::unique_ptr<PrefsStore>& store, const std::filesystem::path& folder) {
    // The commit puts pending values into the file before the store goes away. The reset then
    // closes the old store first; assigning alone would open the second one while the first still
    // held the file.
    store->Commit();
    store.reset();
    store = Open(folder);
  }
};

template <typename Backend>
class PrefsStoreTest : public ::testing::Test {
 protected:
  PrefsStoreTest() : store(Backend::Open(folder.Path())) {}

  // Runs `check` now and again after the store was reopened.
  template <typename Check>
  void CheckBeforeAndAfterReopen(Check check) {
    {
      SCOPED_TRACE("before reopen");
      check(*store);
    }
    // This may destroy the object behind store, so a reference taken earlier can dangle
    // afterwards. That is why checks receive the store as an argument.
    Backend::Reopen(store, folder.Path());
    SCOPED_TRACE("after reopen");
    check(*store);
  }

  // Declared before store, so the folder exists when Open needs it and is removed only after the
  // store has been destroyed.
  testing::TempFolder folder;
  std::unique_ptr<PrefsStore> store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Instantiates the typed tests below once for each type in Backends.
TYPED_TEST_SUITE(PrefsStoreTest, Backends);

// Exposes what == hides: 0.0f == -0.0f is true, yet their bits differ in the sign. Copying with
// memcpy reads the representation without breaking the aliasing rules.
uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TYPED_TEST(PrefsStoreTest, MissingKeysGiveTheFallback) {
  // The base class depends on the backend type, so its members are found only through this->.
  PrefsStore& store = *this->store;
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(store.GetInt("absent"), 0);
  EXPECT_EQ(store.GetInt("absent", -7), -7);
  EXPECT_EQ(store.GetFloat("absent"), 0.0f);
  EXPECT_EQ(store.GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("absent"), "");
  EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
  // Reading with a fallback must not store that fallback.
  EXPECT_FALSE(store.IsDirty());
}

TYPED_TEST(PrefsStoreTest, IntsRoundTrip) {
  const int values[] = {0, 1, -1, 200, INT_MAX, INT_MIN};
  for (size_t i = 0; i < std::size(values); ++i) this->store->SetInt("int" + std::to_string(i), values[i]);
  this->CheckBeforeAndAfterReopen([&](PrefsStore& store) {
    for (size_t i = 0; i < std::size(values); ++i) {
      // The fallback 12345 is not among the values, so a lost key cannot pass as a stored one, as
      // a lost 0 would with the default fallback.
      EXPECT_EQ(store.GetInt("int" + std::to_string(i), 12345), values[i]) << "value " << values[i];
    }
  });
}

TYPED_TEST(PrefsStoreTest, FloatsRoundTripBitForBit) {
  // The values include ones that a short decimal text or a plain == would spoil, such as the
  // negative zero and the smallest denormal. 16777217 is 2^24 + 1, which a float cannot hold, so
  // the literal is already 16777216 before it is stored.
  const float values[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          -123456.789f,
                          16777217.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < std::size(values); ++i) this->store->SetFloat("f" + std::to_string(i), values[i]);
  // Kept out of the bit comparison: the value must still be a NaN, but its exact bits are not
  // required.
  this->store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  this->CheckBeforeAndAfterReopen([&](PrefsStore& store) {
    for (size_t i = 0; i < std::size(values); ++i) {
      EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i), 99.0f)), Bits(values[i]))
          << "value " << values[i];
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));
  });
}

TYPED_TEST(PrefsStoreTest, TextsRoundTrip) {
  // The length 12 counts the NUL, 8 + 1 + 3; without it the string would end after "embedded". The
  // text with the quote would break a statement that pasted values into its SQL.
  const std::string values[] = {
      "",
      "plain",
      "牛奶 🐄 ñandú",
      std::string("embedded\0nul", 12),
      "'); DROP TABLE prefs; --",
      "[{\"type\":1,\"money\":\"123456789012345678901234567890\"}]",
      std::string(200000, 'x'),
  };
  for (size_t i = 0; i < std::size(values); ++i) this->store->SetString("s" + std::to_string(i), values[i]);
  this->CheckBeforeAndAfterReopen([&](PrefsStore& store) {
    for (size_t i = 0; i < std::size(values); ++i) {
      // A stored empty text must count as present, and the non-empty fallback below keeps it from
      // being mistaken for a missing key.
      EXPECT_TRUE(store.HasKey("s" + std::to_string(i)));
      EXPECT_EQ(store.GetString("s" + std::to_string(i), "fallback"), values[i]) << "case " << i;
    }
  });
}

TYPED_TEST(PrefsStoreTest, KeysAreExactBytes) {
  PrefsStore& store = *this->store;
  store.SetInt("Key", 1);
  store.SetInt("key", 2);
  store.SetInt("", 3);
  store.SetInt("键 🐮", 4);
  // The parameter hides the outer store, which would dangle after a reopen of the file backend.
  this->CheckBeforeAndAfterReopen([](PrefsStore& store) {
    EXPECT_EQ(store.GetInt("Key"), 1);
    EXPECT_EQ(store.GetInt("key"), 2);
    EXPECT_EQ(store.GetInt(""), 3);
    EXPECT_EQ(store.GetInt("键 🐮"), 4);
    EXPECT_FALSE(store.HasKey("KEY"));
  });
}

// Other kinds read as what they unambiguously say (an int as a float or as its decimal text),
// and otherwise give the fallback.
TYPED_TEST(PrefsStoreTest, AWriteReplacesTheKindAndOtherKindsReadOnlyWhatTheyClearlySay) {
  // Each key is written twice with different kinds and no commit between, so the second write
  // decides the kind both in memory and in the file.
  PrefsStore& store = *this->store;
  store.SetInt("wasInt", 5);
  store.SetString("wasInt", "now text");
  store.SetString("wasText", "x");
  store.SetFloat("wasText", 1.5f);
  store.SetFloat("wasFloat", 2.5f);
  store.SetInt("wasFloat", 3);
  this->CheckBeforeAndAfterReopen([](PrefsStore& store) {
    EXPECT_EQ(store.GetString("wasInt", "fb"), "now text");
    EXPECT_EQ(store.GetInt("wasInt", -1), -1);
    EXPECT_EQ(store.GetFloat("wasInt", -1.0f), -1.0f);

    EXPECT_EQ(store.GetFloat("wasText", -1.0f), 1.5f);
    // A float does not read as text, not even 1.5, whereas the int 3 below does read as "3".
    EXPECT_EQ(store.GetString("wasText", "fb"), "fb");
    EXPECT_EQ(store.GetInt("wasText", -1), -1);

    EXPECT_EQ(store.GetInt("wasFloat", -1), 3);
    EXPECT_EQ(store.GetFloat("wasFloat", -1.0f), 3.0f);
    EXPECT_EQ(store.GetString("wasFloat", "fb"), "3");

    // A replaced value that no read of the new kind could recover is kept aside, once.
    EXPECT_EQ(store.GetString("wasText.corrupt", "none"), "x");
    // A text read of the old int would have given "5", so that value counts as recoverable and no
    // copy is made.
    EXPECT_FALSE(store.HasKey("wasInt.corrupt"));
    // An int read cannot express 2.5, so the replaced float is kept as its decimal text.
    EXPECT_EQ(store.GetString("wasFloat.corrupt", "none"), "2.5");
  });
}

TYPED_TEST(PrefsStoreTest, DeleteKeyRemovesOnlyThatKey) {
  PrefsStore& store = *this->store;
  store.SetInt("gone", 1);
  store.SetString("kept", "yes");
  // Checking through a reopen commits the key first, so the delete has to remove a stored value
  // and not merely cancel a pending write.
  this->CheckBeforeAndAfterReopen([](PrefsStore& store) { EXPECT_TRUE(store.HasKey("gone")); });
  this->store->DeleteKey("gone");
  this->store->DeleteKey("never there");
  this->CheckBeforeAndAfterReopen([](PrefsStore& store) {
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 9), 9);
    EXPECT_EQ(store.GetString("kept"), "yes");
  });
}

TYPED_TEST(PrefsStoreTest, DeleteAllClearsEverythingAndLaterWritesStay) {
  this->store->SetInt("a", 1);
  this->store->SetString("b", "two");
  // This leaves a and b committed while c is still pending, so DeleteAll has to clear both kinds.
  // The write of "after" comes later and must survive the clearing when everything is committed
  // together.
  this->store->Commit();
  this->store->SetFloat("c", 3.0f);
  this->store->DeleteAll();
  this->store->SetInt("after", 4);
  this->CheckBeforeAndAfterReopen([](PrefsStore& store) {
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 4);
  });
}

TYPED_TEST(PrefsStoreTest, WritesMakeTheStoreDirtyUntilCommit) {
  PrefsStore& store = *this->store;
  using Write = void (*)(PrefsStore&);
  // The order matters: DeleteKey finds the k written before it, and DeleteAll then meets a store
  // that is already empty, yet it still has to mark the store dirty.
  const Write writes[] = {
      [](PrefsStore& s) { s.SetInt("k", 1); },     [](PrefsStore& s) { s.SetFloat("k", 1.0f); },
      [](PrefsStore& s) { s.SetString("k", ""); }, [](PrefsStore& s) { s.DeleteKey("k"); },
      [](PrefsStore& s) { s.DeleteAll(); },
  };
  for (size_t i = 0; i < std::size(writes); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(store.IsDirty());
    writes[i](store);
    EXPECT_TRUE(store.IsDirty());
    store.Commit();
    EXPECT_FALSE(store.IsDirty());
    // A commit with nothing pending must leave the store as it was, ready for the next case to
    // start from a store that is not dirty.
    store.Commit();
    EXPECT_FALSE(store.IsDirty());
  }
}

}  // namespace
}  // namespace platform
