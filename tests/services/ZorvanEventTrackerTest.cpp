// ctest-label: threads
#include <gtest/gtest.h>

#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/analytics/sending/LogSendService.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/data/ZFile.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/host/ZInitState.h"
#include "services/ServiceRecorder.h"
#include "services/ZorvanEventTracker.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"

namespace {

using services::Parameter;
using services::ServiceRecorder;
using services::ZorvanEventTracker;

// Gives the event names still waiting in the send service, in the order Waiting() returns them.
// The service is reached through a single shared instance.
std::vector<std::string> QueuedEvents() {
    std::vector<std::string> events;
    for (const auto& envelope : publisher_sdk::LogSendService::Instance().Waiting()) {
        events.push_back(envelope.event);
    }
    return events;
}

// Follows two records of the same calls: the SDK's send queue and the ServiceRecorder journal. The
// call made before the SDK starts appears only in the journal, so the queue ends with three events
// and the journal with four.
TEST(ZorvanEventTrackerTest, CallsBecomeTheSdksMessagesOnceTheSdkHasStarted) {
    // Declared before the runtime and therefore destroyed after it.
    publisher_sdk::testing::ScratchDataFolder data;
    engine::testing::TestRuntime rt;
    // As the SDK's start-up hooks leave it.
    publisher_sdk::ZFile::CachePersistentDataPath();
    publisher_sdk::ZPlayerInfoRepo::Init();
    ZorvanEventTracker::LogAds(publisher_sdk::AdType::Reward, "unlock_glass");
    EXPECT_EQ(publisher_sdk::ZInitState::Get(), publisher_sdk::ExecState::NotStarted);
    EXPECT_TRUE(QueuedEvents().empty()) << "no SDK yet: nothing to queue into";

    // Processing is already enough for messages to be queued; the test never moves to a later
    // state.
    publisher_sdk::ZInitState::Set(publisher_sdk::ExecState::Processing);
    ZorvanEventTracker::LogAds(publisher_sdk::AdType::Interstitial, "restart_game");
    ZorvanEventTracker::LogLevel(3, publisher_sdk::LevelStatus::Pass);
    ZorvanEventTracker::LogResource(publisher_sdk::FlowType::Sink, 20, "glass");
    // One event for each call since the state change, in call order. The earlier unlock_glass call
    // is not queued afterwards.
    EXPECT_EQ(QueuedEvents(), (std::vector<std::string>{"z_sdk_ads_data", "z_sdk_level_data",
                                                        "z_sdk_resource_data"}));
    publisher_sdk::LogSendService::Instance().AwaitWritten();

    const auto journal = ServiceRecorder::Current()->Calls(ServiceRecorder::PublisherAnalytics);
    // Asserted, because the checks below index entries 0 and 3.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0].parameters,
              (std::vector<Parameter>{{"maxPassedLevel", int64_t{0}},
                                      {"type", std::string("Reward")},
                                      {"adWhere", std::string("unlock_glass")}}));
    // One item name fills both itemType and itemId, and "gold" appears as the currency although
    // the caller never passed it. maxPassedLevel is still 0 after LogLevel reported level 3 as
    // passed, so that call alone does not raise it.
    EXPECT_EQ(journal[3].parameters, (std::vector<Parameter>{{"maxPassedLevel", int64_t{0}},
                                                             {"flowType", std::string("Sink")},
                                                             {"itemType", std::string("glass")},
                                                             {"itemId", std::string("glass")},
                                                             {"currency", std::string("gold")},
                                                             {"amount", int64_t{20}}}));
}

}  // namespace
