// ctest-label: threads
#include <gtest/gtest.h>

#include <filesystem>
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

// The send queue saves on a worker while the game saves on the main thread: both writers go
// through one temporary file, so unserialised saves can leave a torn or stale file behind.
TEST(DataPoolSaveThreads, SavesFromSeveralThreadsLeaveTheWholeNewestPool) {
    publisher_sdk::testing::ScratchDataFolder data;
    engine::testing::TestRuntime rt;
    auto& pool = ZDataPool::Instance();
    constexpr int kWriters = 4;
    constexpr int kSaves = 40;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&pool, w] {
            for (int i = 0; i < kSaves; ++i) {
                pool.Save("writer" + std::to_string(w), i);
                EXPECT_TRUE(pool.SaveData());
            }
        });
    }
    for (auto& t : writers) t.join();
    ASSERT_TRUE(pool.SaveData());

    const auto document =
        nlohmann::json::parse(engine::testing::ScratchFolder::Read(data.DataFile()));
    for (int w = 0; w < kWriters; ++w) {
        EXPECT_EQ(document.at("writer" + std::to_string(w)), std::to_string(kSaves - 1));
    }
    EXPECT_FALSE(std::filesystem::exists(data.DataFile().string() + ".tmp"));
}

}  // namespace
