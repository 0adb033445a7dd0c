/*
 * Decides at start-up whether a new calendar day has begun since the last stored login, and if so
 * schedules a message with the number of days since the first login. Init compares against the old
 * date in the data pool first and only then overwrites it with the current time.
 */
#include "publisher_sdk/core/data/RetentionCheckService.h"

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "publisher_sdk/core/actions/WaitInit.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

namespace {

struct SenderSlot {
    std::mutex mutex;
    RetentionCheckService::Sender sender;
};
SenderSlot& Slot() {
    return engine::Service<SenderSlot>();
}

engine::Date Today() {
    return engine::WallClock::Current().TodayLocal();
}

void ScheduleRetentionMessage() {
    std::make_shared<WaitInit<>>([] {
        RetentionCheckService::Sender sender;
        {
            // The sender is looked up when the action runs, not when it is scheduled, so one set
            // after Init still counts.
            std::lock_guard lock(Slot().mutex);
            sender = Slot().sender;
        }
        if (sender) {
            sender(RetentionCheckService::Retention());
        } else {
            engine::Log::Warning("Zorvan: retention message due but no sender is set");
        }
    })->Schedule();
}

}  // namespace

void RetentionCheckService::SetSender(Sender sender) {
    std::lock_guard lock(Slot().mutex);
    Slot().sender = std::move(sender);
}

std::optional<engine::Date> RetentionCheckService::FirstLoginDate() {
    return ZPlayerInfoRepo::FirstLogInDate();
}

int RetentionCheckService::Retention() {
    auto first = FirstLoginDate();
    if (!first) return 0;
    // Day numbers 19000 and 19003 give 3; a clock set back before the first login gives a negative
    // difference, returned as 0.
    const auto days = Today().DaysSinceEpoch() - first->DaysSinceEpoch();
    return days > 0 ? static_cast<int>(days) : 0;
}

bool RetentionCheckService::RetentionChanged() {
    auto stored = ZDataPool::Instance().GetOrDefault<std::string>(LatestLoginDateKey, "");
    auto latest = stored.empty() ? FirstLoginDate() : ZTime::StringToDate(stored);
    // With no date to compare against, the day counts as new.
    if (!latest) return true;
    return Today() > *latest;
}

void RetentionCheckService::Init() {
    auto& pool = ZDataPool::Instance();
    pool.Compute<std::string>(LatestLoginDateKey, [](bool present, const std::string& current) {
        // RetentionChanged reads this same key from within Compute, so it must still find the
        // previous date there.
        if (!present || RetentionChanged()) ScheduleRetentionMessage();
        return present ? current : ZTime::LocalNowString();
    });
    // Must stay after the check: with today's date already stored, RetentionChanged would be false
    // and no message would go out on a new day.
    pool.Save<std::string>(LatestLoginDateKey, ZTime::LocalNowString());
}

}  // namespace publisher_sdk
