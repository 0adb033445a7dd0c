/*
 * Clock reads and date text for the SDK. Calendar times come from the engine's current wall clock,
 * while the nanosecond counter uses the steady clock, so the two must not be compared. The stamp
 * that LocalNowString writes begins with a date that StringToDate can read back.
 */
#include "publisher_sdk/core/data/ZTime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace publisher_sdk {

std::int64_t ZTime::CurrentTimeMillis() {
    return engine::WallClock::Current().UtcMilliseconds();
}

std::int64_t ZTime::CurrentTimeSec() {
    return engine::WallClock::Current().UtcSeconds();
}

std::int64_t ZTime::CurrentTimeNano() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string ZTime::DateToString(const engine::Date& date) {
    return date.ToString();
}

std::optional<engine::Date> ZTime::StringToDate(const std::string& text) {
    int y = 0;
    int m = 0;
    int d = 0;
    char tail = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail);
    // The %c catches the character after the day: "2026-03-05" reads 3 items, "2026-03-05
    // 10:00:00" reads 4 with a space in tail, and "2026-03-051" is refused because tail is '1'.
    if (read < 3 || (read == 4 && tail != ' ' && tail != 'T')) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    engine::Date date{y, m, d};
    // Rejects days past the month's end, such as 2026-02-30.
    if (engine::Date::FromDaysSinceEpoch(date.DaysSinceEpoch()) != date) return std::nullopt;
    return date;
}

std::int64_t ZTime::DateSinceEpoch(std::int64_t millis) {
    return millis / 86400000;
}

std::string ZTime::LocalNowString() {
    const auto& clock = engine::WallClock::Current();
    const std::int64_t local = clock.LocalSecondsSince1970();
    std::int64_t days = local / 86400;
    std::int64_t rest = local % 86400;
    // Division truncates toward zero, so times before 1970 leave a negative rest: local -1 gives
    // day 0 and rest -1, corrected to day -1 and 86399, which prints as 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const engine::Date date = engine::Date::FromDaysSinceEpoch(days);
    const int offset = clock.ZoneOffsetSeconds();
    // The sign is printed separately, so -12600 becomes "-03:30".
    const int offsetAbs = std::abs(offset);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%s %02d:%02d:%02d%c%02d:%02d", date.ToString().c_str(),
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60), offset < 0 ? '-' : '+', offsetAbs / 3600,
                  offsetAbs / 60 % 60);
    return buffer;
}

}  // namespace publisher_sdk
