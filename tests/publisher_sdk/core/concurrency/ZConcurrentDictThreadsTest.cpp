// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "publisher_sdk/core/concurrency/ZConcurrentDict.h"

namespace {

using publisher_sdk::ZConcurrentDict;

// Compute must read, call back and store as one step for its key. If two threads could both read 5
// and both store 6, the total would fall short of 2 * 100000.
TEST(ZConcurrentDictThreads, TwoThreadsIncrementingOneKeyLoseNoUpdate) {
    ZConcurrentDict<std::string, int> dict;
    dict.Set("count", 0);
    auto work = [&] {
        for (int i = 0; i < 100000; ++i) {
            dict.Compute("count", [](const std::optional<int>& c) { return c.value_or(0) + 1; });
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(dict.At("count"), 200000);
}

TEST(ZConcurrentDictThreads, IncrementsOnManyKeysFromFourThreads) {
    ZConcurrentDict<int, int> dict;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                // The threads walk the same 100 keys, shifted by t, so they keep meeting on them.
                // A thread visits a key 20000 / 100 = 200 times, so a key ends at 800 and the sum
                // is 100 * 800 = 80000.
                dict.Compute((i + t) % 100,
                             [](const std::optional<int>& c) { return c.value_or(0) + 1; });
            }
        });
    }
    for (auto& t : threads) t.join();
    int total = 0;
    for (const auto& [k, v] : dict.Snapshot()) total += v;
    EXPECT_EQ(total, 80000);
    EXPECT_EQ(dict.Count(), 100u);
}

TEST(ZConcurrentDictThreads, GetOrSetRacingAStoreReturnsTheStoredValue) {
    for (int round = 0; round < 200; ++round) {
        ZConcurrentDict<std::string, std::string> dict;
        // The two promises fix the order: inside reports that the callback runs with the key held,
        // and release lets it return.
        std::promise<void> inside;
        std::promise<void> release;
        // The store holds the key while GetOrSet misses its lock-free read.
        std::thread storer([&] {
            dict.Compute("k", [&](const std::optional<std::string>&) {
                inside.set_value();
                release.get_future().wait();
                return std::optional<std::string>("stored");
            });
        });
        inside.get_future().wait();
        // launch::async is needed: a deferred task would report deferred instead of timeout in the
        // check below. The first round waits 20 ms to give a wrong early return time to show, and
        // the other rounds just poll so that 200 rounds stay quick.
        auto result = std::async(std::launch::async, [&] { return dict.GetOrSet("k", "orSet"); });
        // GetOrSet cannot finish while the key is held.
        EXPECT_EQ(result.wait_for(std::chrono::milliseconds(round == 0 ? 20 : 0)),
                  std::future_status::timeout);
        release.set_value();
        // GetOrSet has to look at the key again once it gets the lock. If it trusted its earlier
        // miss, it would overwrite "stored" with "orSet".
        EXPECT_EQ(result.get(), "stored");
        storer.join();
        EXPECT_EQ(dict.At("k"), "stored");
    }
}

TEST(ZConcurrentDictThreads, ClearWaitsForHeldKeyLocks) {
    ZConcurrentDict<std::string, int> dict;
    std::promise<void> inside;
    std::promise<void> release;
    std::thread holder([&] {
        dict.Compute("k", [&](const std::optional<int>&) {
            inside.set_value();
            release.get_future().wait();
            return 1;
        });
    });
    // Clear must not start before the holder owns "k", or it would find nothing to wait for.
    inside.get_future().wait();
    std::atomic<bool> cleared{false};
    std::thread clearer([&] {
        dict.Clear();
        cleared = true;
    });
    // While Clear waits, new key locks by other threads are held back too.
    while (!dict.lockMap.IsLockAll()) std::this_thread::yield();
    std::atomic<bool> lateStored{false};
    std::thread late([&] {
        dict.Set("late", 2);
        lateStored = true;
    });
    // Gives both threads time to finish wrongly. The flags can only be sampled, so a slow machine
    // could hide a fault here but cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(cleared);
    EXPECT_FALSE(lateStored);

    release.set_value();
    holder.join();
    clearer.join();
    late.join();
    EXPECT_TRUE(cleared);
    // The held key's result was stored before Clear ran, so Clear removed it; the late store
    // came after.
    EXPECT_FALSE(dict.ContainsKey("k"));
    EXPECT_EQ(dict.At("late"), 2);
}

// The clearer waits for the key the callback holds; the callback must not wait for the clearer.
TEST(ZConcurrentDictThreads, ClearInsideACallbackWhileAnotherThreadClearsDoesNotDeadlock) {
    ZConcurrentDict<std::string, int> dict;
    dict.Set("other", 1);
    std::promise<void> inside;
    std::promise<void> go;
    auto holder = std::async(std::launch::async, [&] {
        dict.Compute("k", [&](const std::optional<int>&) {
            inside.set_value();
            go.get_future().wait();
            dict.Clear();
            return 5;
        });
    });
    inside.get_future().wait();
    // The callback is let go only after this clear has announced itself through IsLockAll. From
    // then on the outer clear waits for "k" while the callback, which owns "k", calls Clear as
    // well; if the inner call queued behind the outer one, neither could finish.
    auto clearer = std::async(std::launch::async, [&] { dict.Clear(); });
    while (!dict.lockMap.IsLockAll()) std::this_thread::yield();
    go.set_value();
    if (holder.wait_for(std::chrono::seconds(10)) != std::future_status::ready ||
        clearer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // The destructor of a future from std::async blocks until its thread ends, so leaving the
        // test normally would hang on a deadlock. Aborting turns the hang into a visible failure.
        ADD_FAILURE() << "the two clears deadlocked";
        std::abort();
    }
    // The outer clear came after the callback's store.
    EXPECT_TRUE(dict.IsEmpty());
    EXPECT_EQ(dict.lockMap.HeldCount(), 0u);
}

TEST(ZConcurrentDictThreads, OtherThreadWaitsWhileOwnerReenters) {
    ZConcurrentDict<std::string, int> dict;
    std::promise<void> inside;
    std::promise<void> release;
    std::thread owner([&] {
        dict.Compute("k", [&](const std::optional<int>&) {
            dict.Set("k", 10);  // re-entry by the owner
            inside.set_value();
            release.get_future().wait();
            return dict.At("k") + 1;
        });
    });
    inside.get_future().wait();
    // The second Compute must see the owner's final result and not the nested store: the callback
    // sets 10 and returns 11, which doubles to 22. Getting in early would read 10 and give 20.
    auto other = std::async(std::launch::async, [&] {
        return *dict.Compute("k", [](const std::optional<int>& c) { return c.value_or(0) * 2; });
    });
    EXPECT_EQ(other.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    release.set_value();
    owner.join();
    EXPECT_EQ(other.get(), 22);
}

// The three workers share keys 0 to 9, and each also writes its own key from 100 to 102 while
// inside a callback. No stored values are checked, since a Clear may wipe a counter at any moment;
// the proof is that the threads finish and leave no lock held.
TEST(ZConcurrentDictThreads, ClearsRacingComputesNeverDeadlock) {
    ZConcurrentDict<int, int> dict;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i) {
                dict.Compute(i % 10, [&](const std::optional<int>& c) {
                    // Nested key: a thread already inside may go on while a Clear waits.
                    dict.Set(100 + t, i);
                    return c.value_or(0) + 1;
                });
            }
        });
    }
    std::thread clearer([&] {
        while (!stop) dict.Clear();
    });
    for (auto& t : threads) t.join();
    // Set only after the workers are joined, so that clears keep racing them to the end.
    stop = true;
    clearer.join();
    EXPECT_EQ(dict.lockMap.HeldCount(), 0u);
}

}  // namespace
