#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/analytics/messages/Uuid.h"
#include "publisher_sdk/core/actions/ZAction.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZFile.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"

namespace analytics_test {

/// The manual wall clock is not safe to move while a worker reads it, and the flush reads it
/// when it re-queues itself: wait until it is back in the action queue.
inline void WaitForFlushRequeued(const std::shared_ptr<publisher_sdk::ZAction>& flush) {
    for (int i = 0; i < 10000 && !publisher_sdk::ZAction::ActionQueue().Contains(flush); ++i) {
        std::this_thread::yield();
    }
}

/// A launch of the game on a data folder that outlives it: Relaunch() ends this run (without
/// a stop, like a kill) and starts the next on the same files.
class Launches {
public:
    Launches() : data_("zorvan-analytics") { Start(); }
    ~Launches() { End(); }

    engine::testing::TestRuntime& rt() { return *rt_; }
    void Relaunch() {
        End();
        Start();
    }
    /// The data file as a kill would leave it.
    nlohmann::json StoredFile() const {
        const auto text =
            engine::testing::ScratchFolder::Read(data_.Path() / "data" / "Sdk" / "Data.txt");
        return nlohmann::json::parse(text, nullptr, false);
    }
    /// The queue the file holds, or null.
    nlohmann::json StoredQueue() const {
        const auto file = StoredFile();
        if (!file.is_object() || !file.contains("Request_Queue")) return nullptr;
        return nlohmann::json::parse(file["Request_Queue"].get<std::string>());
    }

private:
    void Start() {
        ::setenv("MIXSIP_DATA_DIR", data_.Path().c_str(), 1);
        rt_ = std::make_unique<engine::testing::TestRuntime>();
        publisher_sdk::ZFile::CachePersistentDataPath();
        publisher_sdk::Uuid::Use(publisher_sdk::Uuid::Seeded(seed_++));
    }
    void End() {
        if (!rt_) return;
        // What the killed run had written stays; nothing it held in memory does.
        const auto file = data_.Path() / "data" / "Sdk" / "Data.txt";
        const bool had = std::filesystem::exists(file);
        const std::string kept = had ? engine::testing::ScratchFolder::Read(file) : "";
        rt_.reset();
        std::error_code ignored;
        if (had) {
            engine::testing::ScratchFolder::Write(file, kept);
        } else {
            std::filesystem::remove(file, ignored);
        }
    }

    engine::testing::ScratchFolder data_;
    std::unique_ptr<engine::testing::TestRuntime> rt_;
    std::uint64_t seed_ = 7;
};

}  // namespace analytics_test
