#pragma once

#include <functional>
#include <optional>

#include "engine/core/WallClock.h"

namespace publisher_sdk {

/// Sends the retention message on the first launch and on the first launch of each later
/// calendar day (local dates of the wall clock).
class RetentionCheckService {
public:
    static constexpr const char* LatestLoginDateKey = "LATEST_DATE";
    /// Receives the retention in days, once start-up has succeeded; set by the analytics layer.
    using Sender = std::function<void(int retention)>;

    static void SetSender(Sender sender);
    /// Start-up hook after the first scene.
    static void Init();

    static std::optional<engine::Date> FirstLoginDate();
    /// Whole days from the first login to today; 0 when today is not later.
    static int Retention();
    /// Today is later than the last login (the first login when none is stored).
    static bool RetentionChanged();
};

}  // namespace publisher_sdk
