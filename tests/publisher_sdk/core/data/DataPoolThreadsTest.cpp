// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"

namespace {

using publisher_sdk::ZDataPool;

// Saves from workers write values that the main thread stored unwritten, while it keeps
// changing them: none may fail, and the last one holds the last values.
TEST(DataPoolThreads, SavesWhileCountersAndLargeTextsChangeEndWithTheLastValues) {
    publisher_sdk::testing::ScratchDataFolder data;
    engine::testing::TestRuntime rt;
    auto& pool = ZDataPool::Instance();
    constexpr int Changes = 2000;
    std::atomic<bool> done{false};
    std::vector<std::thread> savers;
    for (int i = 0; i < 2; ++i) {
        savers.emplace_back([&] {
            while (!done) EXPECT_TRUE(pool.SaveData());
        });
    }
    for (int i = 1; i <= Changes; ++i) {
        pool.Compute<int>("count", [](bool, int n) { return n + 1; });
        if (i % 100 == 0) pool.SaveJsonText("list", "[" + std::string(20000, '1') + "]");
    }
    done = true;
    for (auto& saver : savers) saver.join();
    ASSERT_TRUE(pool.SaveData());
    const auto file = nlohmann::json::parse(engine::testing::ScratchFolder::Read(data.DataFile()));
    EXPECT_EQ(file.at("count"), std::to_string(Changes));
    EXPECT_EQ(file.at("list").get<std::string>().size(), 20002u);
}

}  // namespace
