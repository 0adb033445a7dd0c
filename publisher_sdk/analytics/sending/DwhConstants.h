#pragma once

namespace publisher_sdk {

/// Where warehouse messages go. Hosts are endpoint settings (engine::Endpoints).
struct DwhConstants {
    static constexpr const char* Host = "dwh";
    static constexpr const char* EventLogPath = "/event-log-v2";
    static constexpr const char* BatchEventLogPath = "/batch/event-log-v2";
    static constexpr double TimeoutSeconds = 60;

    /// First-version endpoints, kept for reference; nothing posts to them.
    static constexpr const char* V1Host = "dwh_v1";
    static constexpr const char* V1Paths[] = {
        "/action-log",   "/ads-log",      "/funnel-log",    "/iap-log",     "/level-log",
        "/property-log", "/resource-log", "/retention-log", "/session-log", "/define-log"};
};

}  // namespace publisher_sdk
