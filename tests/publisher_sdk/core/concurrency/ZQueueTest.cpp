/*
 * Checks the order and removal rules of the plain queue and the capacity rule of the limited one,
 * comparing full contents from front to back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "publisher_sdk/core/concurrency/ZLimitQueue.h"
#include "publisher_sdk/core/concurrency/ZQueue.h"

namespace {

using publisher_sdk::ZLimitQueue;
using publisher_sdk::ZQueue;

TEST(ZQueue, ClearTakesEverythingInOrder) {
    ZQueue<int> queue;
    queue.EnqueueAll({1, 2, 3});
    EXPECT_EQ(queue.Clear(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(ZQueue, RemoveDropsOnlyTheFirstEqualItem) {
    ZQueue<int> queue;
    queue.EnqueueAll({5, 7, 5, 9});
    EXPECT_TRUE(queue.Remove(5));
    EXPECT_EQ(queue.ToVector(), (std::vector<int>{7, 5, 9}));
    EXPECT_FALSE(queue.Remove(42));
    EXPECT_EQ(queue.TryDequeue(), 7);
}

// A limit of 100 keeps 101 items: after 0 to 149 are queued, 0 to 48 have been dropped and 49 to
// 149 remain.
TEST(ZLimitQueue, HoldsTheNewestLimitPlusOneItems) {
    ZLimitQueue<int> queue(100);
    for (int i = 0; i < 150; ++i) queue.Enqueue(i);
    auto items = queue.ToVector();
    ASSERT_EQ(items.size(), 101u);
    EXPECT_EQ(items.front(), 49);
    EXPECT_EQ(items.back(), 149);
}

}  // namespace
