#pragma once

#include <cstdint>

namespace publisher_sdk {

/// The messages the SDK sends on its own: play time at each stop and retention once a day.
class SdkMessages {
public:
    /// Marks the local date whose retention message is queued.
    static constexpr const char* RetentionQueuedKey = "z_retention_queued_date";

    /// Start-up hook after the first scene: hands the senders to the play-time and retention
    /// services and checks today's retention once start-up has succeeded.
    static void Init();

    /// Queues the "USER_TOTAL_TIME" session message.
    static void SendPlayTime(std::int64_t seconds);
    /// Queues today's retention message unless it is queued already; true when queued now.
    static bool QueueRetentionIfDue();
};

}  // namespace publisher_sdk
