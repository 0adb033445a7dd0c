// ctest-label: threads
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "tests/tools/devserver/DevServerFixture.h"

namespace tools::devserver {
namespace {

using nlohmann::json;
using testing::Batch;
using testing::DevServerTest;
using testing::Envelope;

// Eight senders post one batch of 20 messages twice each, 16 requests in all, while five 500
// replies wait to be handed out to whichever requests arrive first.
TEST_F(DevServerTest, ConcurrentSendersGetEveryMessageRecordedAndEachUuidFirstSeenOnce) {
    constexpr int kSenders = 8;
    constexpr int kUuids = 20;
    constexpr int kFaults = 5;
    // Every sender sends the same uuids, as retries after a lost reply would.
    std::vector<std::string> envelopes;
    for (int i = 0; i < kUuids; ++i) {
        envelopes.push_back(Envelope("u-" + std::to_string(i), "z_sdk_level_data"));
    }
    const std::string body = Batch(envelopes);
    Control("fail", {{"path", "*"}, {"count", kFaults}, {"reply", "500"}});

    // Sized before the threads start, with one slot per request: sender 3 writes only slots 6 and
    // 7. No two threads share an element, so no lock is needed.
    std::vector<int> statuses(kSenders * 2, 0);
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            // A client per thread gives separate connections, so the requests can overlap in the
            // server.
            httplib::Client client("127.0.0.1", server_.Port());
            for (int round = 0; round < 2; ++round) {
                const auto reply = client.Post("/batch/event-log-v2", body, "application/json");
                // A lost reply becomes -1, which matches neither status counted below and so makes
                // a total fall short.
                statuses[s * 2 + round] = reply ? reply->status : -1;
            }
        });
    }
    for (auto& sender : senders) sender.join();

    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 500), kFaults);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), kSenders * 2 - kFaults);

    const json record = Record();
    // Requests answered with 500 are recorded too, so the count is 16 * 20 = 320 messages.
    ASSERT_EQ(record.size(), static_cast<std::size_t>(kSenders * 2 * kUuids));
    std::set<long long> seqs;
    std::set<std::string> firstSeen;
    for (const auto& entry : record) {
        seqs.insert(entry["seq"].get<long long>());
        if (!entry["duplicate"].get<bool>()) {
            // The insert fails if two entries both claim to be the first with this uuid.
            EXPECT_TRUE(firstSeen.insert(entry["uuid"].get<std::string>()).second) << entry;
        }
    }
    // A set drops repeats, so equal sizes mean that no sequence number was given out twice.
    EXPECT_EQ(seqs.size(), record.size());
    EXPECT_EQ(firstSeen.size(), static_cast<std::size_t>(kUuids));
}

}  // namespace
}  // namespace tools::devserver
