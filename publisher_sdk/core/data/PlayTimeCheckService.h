#pragma once

#include <cstdint>
#include <functional>

namespace publisher_sdk {

/// Measures play time between a start or continue and the next stop.
class PlayTimeCheckService {
public:
    static constexpr const char* TotalTimeKey = "USER_TOTAL_TIME";
    /// Receives the seconds played at each stop; set by the analytics layer.
    using Sender = std::function<void(std::int64_t seconds)>;

    static void SetSender(Sender sender);
    /// Start-up hook after the first scene; listens to the host object (made if missing).
    static void Init();
    static std::int64_t SessionStartTime();
};

}  // namespace publisher_sdk
