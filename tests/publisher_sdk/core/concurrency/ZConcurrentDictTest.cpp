/*
 * Checks the dictionary's contract from one thread: how the Compute forms treat what their
 * callback returns, what the plain operations report, and what happens to key locks when a
 * callback throws or calls back into the dictionary. Outcomes are read back through the public
 * operations, and the locking tests also read lockMap.HeldCount, which must return to zero once no
 * call is running.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "publisher_sdk/core/concurrency/ZConcurrentDict.h"

namespace {

using publisher_sdk::ZConcurrentDict;
using publisher_sdk::ZConcurrentDictionary;
using Dict = ZConcurrentDict<std::string, std::string>;

TEST(ZConcurrentDictCompute, EmptyResultRemovesAndValueAdds) {
    Dict dict{{"a", "1"}};
    // An optional result can be empty, and empty means removal: Compute then returns empty itself
    // and "a" is gone.
    auto removed = dict.Compute("a", [](const std::optional<std::string>& current) {
        EXPECT_EQ(current, "1");
        return std::optional<std::string>{};
    });
    EXPECT_FALSE(removed);
    EXPECT_FALSE(dict.ContainsKey("a"));

    auto added = dict.Compute("b", [](const std::optional<std::string>& current) {
        EXPECT_FALSE(current);
        return std::optional<std::string>("new");
    });
    EXPECT_EQ(added, "new");
    EXPECT_EQ(dict.At("b"), "new");
}

TEST(ZConcurrentDictCompute, PlainValueResultIsAlwaysStored) {
    ZConcurrentDict<int, int> counters;
    for (int i = 0; i < 3; ++i) {
        // A plain int result has no empty state, so it cannot ask for removal. The missing key
        // arrives as nullopt, and value_or(0) makes the three rounds store 1, 2 and 3.
        counters.Compute(7, [](const std::optional<int>& c) { return c.value_or(0) + 1; });
    }
    EXPECT_EQ(counters.At(7), 3);
}

TEST(ZConcurrentDictCompute, IfPresentAndIfAbsentForms) {
    Dict dict{{"x", "1"}};
    // With a callback that returns a value, the call gives a pair: whether the key was found, and
    // the new value ("1" + "2" is "12").
    auto [found, value] = dict.ComputeIfPresent("x", [](const std::string& v) { return v + "2"; });
    EXPECT_TRUE(found);
    EXPECT_EQ(value, "12");
    EXPECT_EQ(dict.ComputeIfPresent("missing", [](const std::string& v) { return v; }).first,
              false);
    EXPECT_FALSE(dict.ContainsKey("missing"));

    int seen = 0;
    // A callback that returns nothing makes the call give a bare bool, and seen shows that it did
    // not run for the missing key.
    EXPECT_TRUE(dict.ComputeIfPresent("x", [&](const std::string&) { ++seen; }));
    EXPECT_FALSE(dict.ComputeIfPresent("missing", [&](const std::string&) { ++seen; }));
    EXPECT_EQ(seen, 1);

    auto kept = dict.ComputeIfAbsent("x", [] { return std::string("ignored"); });
    EXPECT_FALSE(kept.first);
    EXPECT_EQ(kept.second, "12");
    auto made = dict.ComputeIfAbsent("y", [] { return std::string("made"); });
    EXPECT_TRUE(made.first);
    EXPECT_EQ(dict.At("y"), "made");
    // The flag says that the key was absent, not that something was stored: an empty optional
    // gives true and still leaves "z" out.
    auto none = dict.ComputeIfAbsent("z", [] { return std::optional<std::string>{}; });
    EXPECT_TRUE(none.first);
    EXPECT_FALSE(dict.ContainsKey("z"));

    EXPECT_FALSE(dict.ComputeIfAbsent("x", [&] { ++seen; }));
    EXPECT_TRUE(dict.ComputeIfAbsent("w", [&] { ++seen; }));
    EXPECT_EQ(seen, 2);
}

TEST(ZConcurrentDictOperations, ReplaceOnlyTouchesPresentKeys) {
    Dict dict{{"a", "1"}};
    EXPECT_FALSE(dict.Replace("missing", "v"));
    EXPECT_FALSE(dict.ContainsKey("missing"));
    EXPECT_TRUE(dict.Replace("a", "2"));
    EXPECT_EQ(dict.At("a"), "2");
}

TEST(ZConcurrentDictOperations, StoreReadAndRemove) {
    ZConcurrentDictionary<std::string, int> dict;
    EXPECT_EQ(dict.GetOrSet("k", 4), 4);
    // The first call stored 4, so the second must return that and drop its own 9.
    EXPECT_EQ(dict.GetOrSet("k", 9), 4);
    EXPECT_EQ(dict.GetOrDefault("other", -1), -1);
    EXPECT_FALSE(dict.ContainsKey("other"));
    dict.Add("k", 5);  // overwrites
    EXPECT_TRUE(dict.Contains({"k", 5}));
    EXPECT_FALSE(dict.Contains({"k", 4}));
    EXPECT_THROW(dict.At("nothing"), std::out_of_range);
    EXPECT_TRUE(dict.Remove("k"));
    EXPECT_FALSE(dict.Remove("k"));
    dict.Set("a", 1);
    dict.Set("b", 2);
    EXPECT_EQ(dict.Count(), 2u);
    dict.Clear();
    EXPECT_TRUE(dict.IsEmpty());
}

TEST(ZConcurrentDictLocking, ThrowingCallbackReleasesTheKey) {
    Dict dict;
    EXPECT_THROW(dict.Compute("k",
                              [](const std::optional<std::string>&) -> std::optional<std::string> {
                                  throw std::runtime_error("boom");
                              }),
                 std::runtime_error);
    // The exception travels out through Compute. If the lock on "k" stayed behind, another thread
    // asking for that key would wait forever.
    EXPECT_EQ(dict.lockMap.HeldCount(), 0u);
    EXPECT_FALSE(dict.ContainsKey("k"));
}

TEST(ZConcurrentDictLocking, OwnerMayReenterTheSameKeyAndClearFromInside) {
    Dict dict;
    dict.Compute("k", [&](const std::optional<std::string>&) {
        // The callback already holds "k", so a lock that its owner cannot take again would hang
        // here. The outer result is stored after the callback ends and therefore replaces "inner".
        dict.Set("k", "inner");  // same key, same thread
        EXPECT_EQ(dict.At("k"), "inner");
        dict.Set("other", "x");  // a second key while holding the first
        return std::optional<std::string>("outer");
    });
    EXPECT_EQ(dict.At("k"), "outer");
    EXPECT_EQ(dict.lockMap.HeldCount(), 0u);

    // Clearing from inside a callback must not wait for the caller's own key.
    dict.Compute("k", [&](const std::optional<std::string>&) {
        dict.Clear();
        return std::optional<std::string>("after");
    });
    // Clear removed "k" and "other" during the callback, then the callback's own result was
    // stored, which leaves one entry.
    EXPECT_EQ(dict.Count(), 1u);
    EXPECT_EQ(dict.At("k"), "after");
}

}  // namespace
