/*
 * Turns a millisecond UTC count into seconds, local time and calendar dates. The base class
 * derives them all from the two virtual readings, time and zone offset, so a replaced clock
 * changes every result together. Current and Use share one installed clock, a system clock until
 * another is set.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

std::shared_ptr<WallClock>& Installed() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}

// Rounds down where plain division rounds toward zero: one second before 1970 is day -1, not day
// 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::string Date::ToString() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

// Civil-from-days and days-from-civil of the proleptic Gregorian calendar.
int64_t Date::DaysSinceEpoch() const {
    // Years here start in March, which puts the leap day last; January and February count to the
    // year before.
    int64_t y = year - (month <= 2 ? 1 : 0);
    int64_t era = FloorDiv(y, 400);
    int64_t yoe = y - era * 400;
    int64_t mp = (month + 9) % 12;
    // Days before the month, from March as 0: April gives (153 + 2) / 5 = 31.
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves day 0 to 1970-01-01: that date gives 4 * 146097
    // + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

Date Date::FromDaysSinceEpoch(int64_t z) {
    z += 719468;
    int64_t era = FloorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term holds the final day of an era,
    // 146096, at year 399 instead of 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t d = doy - (153 * mp + 2) / 5 + 1;
    int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m), static_cast<int>(d)};
}

int64_t WallClock::UtcSeconds() const {
    return FloorDiv(UtcMilliseconds(), 1000);
}

int64_t WallClock::LocalSecondsSince1970() const {
    return UtcSeconds() + ZoneOffsetSeconds();
}

Date WallClock::TodayLocal() const {
    return Date::FromDaysSinceEpoch(FloorDiv(LocalSecondsSince1970(), 86400));
}

Date WallClock::TodayUtc() const {
    return Date::FromDaysSinceEpoch(FloorDiv(UtcSeconds(), 86400));
}

WallClock& WallClock::Current() {
    return *Installed();
}

// Keep the returned pointer while a reference from Current() to the old clock is in use, as it may
// be the last owner.
std::shared_ptr<WallClock> WallClock::Use(std::shared_ptr<WallClock> clock) {
    auto previous = Installed();
    Installed() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
    return previous;
}

int64_t SystemWallClock::UtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::ZoneOffsetSeconds() const {
    // The offset is the one in force now, so it follows daylight saving time.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

std::string SystemWallClock::ZoneName() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_zone != nullptr ? local.tm_zone : "UTC";
}

ManualWallClock::ManualWallClock(int64_t utcMilliseconds, int zoneOffsetSeconds,
                                 std::string zoneName)
    : utcMs_(utcMilliseconds), offset_(zoneOffsetSeconds), zone_(std::move(zoneName)) {}

void ManualWallClock::SetUtc(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = Date{year, month, day}.DaysSinceEpoch();
    // Fields past their range carry over: hour 24 is midnight of the next day.
    utcMs_ = ((days * 24 + hour) * 60 + minute) * 60000 + static_cast<int64_t>(second) * 1000;
}

}  // namespace engine
