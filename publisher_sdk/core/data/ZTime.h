#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"

namespace publisher_sdk {

/// Time helpers of the SDK; calendar reads go through the engine's wall clock.
class ZTime {
public:
    static std::int64_t CurrentTimeMillis();
    static std::int64_t CurrentTimeSec();
    /// Monotonic, for measuring intervals only.
    static std::int64_t CurrentTimeNano();
    /// "yyyy-MM-dd"
    static std::string DateToString(const engine::Date& date);
    /// Reads "yyyy-MM-dd" (a time part after it is ignored); empty for anything else.
    static std::optional<engine::Date> StringToDate(const std::string& text);
    /// Whole days since 1970-01-01 of a UTC epoch-millisecond time.
    static std::int64_t DateSinceEpoch(std::int64_t millis);
    /// Local date and time in the SDK's stored format "yyyy-MM-dd HH:mm:ss+hh:mm".
    static std::string LocalNowString();
};

}  // namespace publisher_sdk
