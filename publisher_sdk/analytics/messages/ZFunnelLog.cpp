/*
 * Records a funnel step in the data pool and builds its message. Each step's time is stored under
 * the funnel name followed by the priority, and the time under priority 0 gives the funnel's day.
 * Steps out of order or repeated are logged as errors, but the message is still built.
 */
#include "publisher_sdk/analytics/messages/ZFunnelLog.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

namespace {

std::string LocalDateOf(std::int64_t utcMillis) {
    const auto localSeconds = utcMillis / 1000 + engine::WallClock::Current().ZoneOffsetSeconds();
    // Floor, not integer division, keeps times before the epoch on the right day: -17999 local
    // seconds is day -1, where truncation would give day 0.
    const auto days =
        static_cast<std::int64_t>(std::floor(static_cast<double>(localSeconds) / 86400.0));
    return engine::Date::FromDaysSinceEpoch(days).ToString();
}

}  // namespace

ZFunnelLog::ZFunnelLog(std::string name, std::string action_, int priority_, int level_)
    : BaseZorvanLog("ZFunnelLog"),
      funnelName(std::move(name)),
      priority(AtLeastZero(priority_)),
      action(std::move(action_)),
      currentLevel(AtLeastZero(level_)) {
    auto& pool = ZDataPool::Instance();
    // Must come before GetOrSet below, which creates the priority 0 key and would hide a missing
    // first step from step 1.
    if (priority > 0 && !pool.HasKey(funnelName + std::to_string(priority - 1))) {
        engine::Log::Error("Dwh Log invalid logic : Funnel " + funnelName +
                           " not created in order in this device instance");
    }
    const auto now = ZTime::CurrentTimeMillis();
    pool.Compute<std::int64_t>(funnelName + std::to_string(priority), [&](bool present,
                                                                          std::int64_t) {
        if (present) {
            engine::Log::Error("Dwh Log invalid logic : This device already joined the funnel " +
                               funnelName + " of the priority " + std::to_string(priority));
        }
        // A repeat replaces the stored time, so repeating priority 0 also moves funnelDay to the
        // current day.
        return now;
    });
    funnelDay = LocalDateOf(pool.GetOrSet<std::int64_t>(funnelName + "0", now));
}

void ZFunnelLog::WriteOwn(LogWriter& json) const {
    Put(json, "funnelName", funnelName, KeyMark::Sort);
    Put(json, "funnelDay", funnelDay, KeyMark::Sort);
    Put(json, "priority", priority, KeyMark::Sort);
    Put(json, "action", action);
    Put(json, "currentLevel", currentLevel);
}

}  // namespace publisher_sdk
