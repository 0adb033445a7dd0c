/*
 * Runs one set of expectations against the in-memory and the SQLite store, so a difference between
 * them shows up as a failure for one type. Each kind supplies a Make function; the fixture holds
 * the kind and builds a store from it, and the typed cases work through the SettingsStore
 * interface alone. They cover defaults, type changes, deletion, exact keys and strings with
 * unusual bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "tests/engine/settings/SettingsTestSupport.h"

namespace engine {
namespace {

using testing::SettingsFolder;

// Both stores must behave alike, since tests run on one and the game on the other.
struct MemoryStore {
    std::unique_ptr<SettingsStore> Make() { return std::make_unique<MemorySettingsStore>(); }
};

struct SqliteStore {
    SettingsFolder folder;
    std::unique_ptr<SettingsStore> Make() {
        auto store = SqliteSettingsStore::Open(folder / "settings.db");
        // Open falls back to memory when it can't use the file, and then no case here would
        // exercise SQLite. ASSERT can't be used, because it needs a function that returns void.
        EXPECT_TRUE(store->IsPersistent());
        return store;
    }
};

template <class Kind>
class SettingsStoreContract : public ::testing::Test {
protected:
    // Must stay above store: members are built in order, so Make has its kind ready, and destroyed
    // in reverse, so the store goes before the folder its file lies in.
    Kind kind;
    std::unique_ptr<SettingsStore> store = kind.Make();
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(SettingsStoreContract, StoreKinds);

TYPED_TEST(SettingsStoreContract, MissingKeysGiveTheCallersDefault) {
    // The base class depends on the type parameter, so its members are found only through this.
    auto& s = *this->store;
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetInt("missing", -7), -7);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(s.HasKey("missing"));
}

TYPED_TEST(SettingsStoreContract, ReadingAsAnotherTypeGivesTheDefaultAndKeepsTheValue) {
    auto& s = *this->store;
    s.SetInt("i", 5);
    s.SetFloat("f", 1.5f);
    // Digits in a string are still a string, so GetInt below gives -1 and not 7.
    s.SetString("s", "7");
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetFloat("s", -1.0f), -1.0f);

    EXPECT_EQ(s.GetInt("i"), 5);
    EXPECT_EQ(s.GetFloat("f"), 1.5f);
    EXPECT_EQ(s.GetString("s"), "7");
}

TYPED_TEST(SettingsStoreContract, WritingAnotherTypeReplacesTheValue) {
    auto& s = *this->store;
    s.SetInt("volume", 3);
    s.SetFloat("volume", 0.25f);
    // A default of -1 tells a miss apart from the old 3 and from a plain 0.
    EXPECT_EQ(s.GetInt("volume", -1), -1);
    EXPECT_EQ(s.GetFloat("volume"), 0.25f);
    s.SetString("volume", "loud");
    EXPECT_EQ(s.GetFloat("volume", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("volume"), "loud");
    s.SetInt("volume", 9);
    EXPECT_EQ(s.GetString("volume", "d"), "d");
    EXPECT_EQ(s.GetInt("volume"), 9);
}

TYPED_TEST(SettingsStoreContract, DeleteKeyRemovesOnlyThatKey) {
    auto& s = *this->store;
    s.SetInt("a", 1);
    s.SetString("b", "two");
    s.DeleteKey("a");
    s.DeleteKey("never-written");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", -1), -1);
    EXPECT_TRUE(s.HasKey("b"));
    EXPECT_EQ(s.GetString("b"), "two");
    s.SetInt("a", 3);
    EXPECT_EQ(s.GetInt("a"), 3);
}

TYPED_TEST(SettingsStoreContract, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    auto& s = *this->store;
    s.SetInt("a", 1);
    s.SetFloat("b", 2.0f);
    s.SetString("c", "3");
    s.DeleteAll();
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(s.HasKey(key)) << key;
    s.SetInt("a", 4);
    EXPECT_EQ(s.GetInt("a"), 4);
}

TYPED_TEST(SettingsStoreContract, KeysMatchExactly) {
    auto& s = *this->store;
    const std::string keys[] = {"", "a", "A", "a ", " a", std::string("a\0b", 3), "ä", "a.b/c"};
    // All keys are written before the first is read, so two keys treated as one would show the
    // later number: folding case would make "a" read 3 instead of 2.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) s.SetInt(keys[i], i + 1);
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        EXPECT_EQ(s.GetInt(keys[i]), i + 1) << "key #" << i;
    }
    s.DeleteKey("a");
    // The key with the NUL is sixth in the list, so it holds 6. Cutting it at the NUL would make
    // it equal to the key just deleted.
    EXPECT_EQ(s.GetInt(std::string("a\0b", 3)), 6);
    EXPECT_EQ(s.GetInt("A"), 3);
}

TYPED_TEST(SettingsStoreContract, StringsKeepEveryByte) {
    auto& s = *this->store;
    const std::string values[] = {"", std::string("nul\0inside", 10), "quote ' and \" and ;",
                                  "\xF0\x9F\x8D\xB9 cocktail", std::string(100000, 'x')};
    for (const auto& value : values) {
        // The default passed to the read differs from each value, so a stored empty string can't
        // be mistaken for a missing key.
        s.SetString("text", value);
        EXPECT_EQ(s.GetString("text", "default"), value);
    }
}

TYPED_TEST(SettingsStoreContract, SaveKeepsEverything) {
    auto& s = *this->store;
    s.SetInt("a", 1);
    s.Save();
    s.Save();
    EXPECT_EQ(s.GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
