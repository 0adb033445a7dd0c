#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const Date&) const = default;
    auto operator<=>(const Date&) const = default;
    /// "yyyy-MM-dd"
    std::string ToString() const;
    /// Days since 1970-01-01.
    int64_t DaysSinceEpoch() const;
    static Date FromDaysSinceEpoch(int64_t days);
};

/// Calendar time of the device. Game code reads it through Current(), so tests can set the date,
/// the time and the zone.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcMilliseconds() const = 0;
    /// Offset of local time from UTC, in seconds (east positive).
    virtual int ZoneOffsetSeconds() const = 0;
    virtual std::string ZoneName() const = 0;

    int64_t UtcSeconds() const;
    /// Local wall-clock seconds since 1970-01-01 00:00:00 (local time read as if it were UTC).
    int64_t LocalSecondsSince1970() const;
    Date TodayLocal() const;
    Date TodayUtc() const;

    static WallClock& Current();
    /// Installs a clock; null restores the system clock. Returns the previous one.
    static std::shared_ptr<WallClock> Use(std::shared_ptr<WallClock> clock);
};

/// The machine's clock and zone.
class SystemWallClock : public WallClock {
public:
    int64_t UtcMilliseconds() const override;
    int ZoneOffsetSeconds() const override;
    std::string ZoneName() const override;
};

/// A clock that moves only when told to. A test moves it on the main thread while worker threads
/// read it, so reads and moves are safe across threads.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(int64_t utcMilliseconds = 1767225600000, int zoneOffsetSeconds = 0,
                             std::string zoneName = "UTC");
    int64_t UtcMilliseconds() const override { return utcMs_.load(); }
    int ZoneOffsetSeconds() const override { return offset_.load(); }
    std::string ZoneName() const override {
        std::lock_guard<std::mutex> lock(zoneMutex_);
        return zone_;
    }

    void SetUtcMilliseconds(int64_t ms) { utcMs_ = ms; }
    /// Sets the time from a UTC calendar date and time.
    void SetUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void SetZone(int offsetSeconds, std::string name) {
        std::lock_guard<std::mutex> lock(zoneMutex_);
        offset_ = offsetSeconds;
        zone_ = std::move(name);
    }
    void AdvanceSeconds(double seconds) { utcMs_ += static_cast<int64_t>(seconds * 1000.0); }
    void AdvanceDays(int days) { utcMs_ += static_cast<int64_t>(days) * 86400000; }

private:
    std::atomic<int64_t> utcMs_;
    std::atomic<int> offset_;
    mutable std::mutex zoneMutex_;
    std::string zone_;
};

}  // namespace engine
