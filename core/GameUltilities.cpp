/*
 * Counts seconds since 1970, from the wall clock or from a given date, and turns durations into
 * text. Both counts are narrowed by ToInt32, so they wrap alike and stay comparable.
 */
#include "core/GameUltilities.h"

#include <cmath>
#include <cstdio>

#include "engine/core/WallClock.h"

namespace core {

namespace {

// Past 2038 the count wraps, as a 32-bit cast of the 64-bit count does.
int ToInt32(int64_t seconds) {
    return static_cast<int>(static_cast<int32_t>(seconds));
}

}  // namespace

int GameUltilities::GetCurrentTimeStamp() const {
    return ToInt32(engine::WallClock::Current().LocalSecondsSince1970());
}

int GameUltilities::GetTimeStamp(const DateTime& from) const {
    int64_t days = engine::Date{from.year, from.month, from.day}.DaysSinceEpoch();
    // The sum is built in 64 bits and narrowed once at the end; 1970-01-02 01:00:00 gives 86400 +
    // 3600 = 90000.
    return ToInt32(days * 86400 + int64_t{from.hour} * 3600 + int64_t{from.minute} * 60 +
                   from.second);
}

std::string GameUltilities::GetTextTime(int times) const {
    // Each unit is taken off before the next is computed: 90061 leaves 3661 after one day, 61
    // after one hour, then one minute and one second.
    int d = times / 86400;
    times -= d * 86400;
    int h = static_cast<int>(std::floor(static_cast<float>(times) / 3600.0f));
    times -= h * 3600;
    int m = static_cast<int>(std::floor(static_cast<float>(times) / 60.0f));
    int s = times - m * 60;
    char text[64];
    if (d >= 1) {
        std::snprintf(text, sizeof text, "%dd, %02d:%02d:%02d", d, h, m, s);
    } else if (h >= 1) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d", m, s);
    }
    return text;
}

}  // namespace core
