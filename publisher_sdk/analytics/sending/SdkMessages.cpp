#include "publisher_sdk/analytics/sending/SdkMessages.h"

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Service.h"
#include "engine/core/WallClock.h"
#include "publisher_sdk/analytics/messages/ZRetentionLog.h"
#include "publisher_sdk/analytics/messages/ZSessionLog.h"
#include "publisher_sdk/analytics/sending/LogSendService.h"
#include "publisher_sdk/core/actions/MainThreadAction.h"
#include "publisher_sdk/core/actions/WaitInit.h"
#include "publisher_sdk/core/data/PlayTimeCheckService.h"
#include "publisher_sdk/core/data/RetentionCheckService.h"
#include "publisher_sdk/core/data/ZDataPool.h"

namespace publisher_sdk {

namespace {
struct RetentionGate {
    std::mutex mutex;
};
}  // namespace

void SdkMessages::Init() {
    PlayTimeCheckService::SetSender(SendPlayTime);
    RetentionCheckService::SetSender([](int) { QueueRetentionIfDue(); });
    // The day is checked here too: the date the retention service keeps is written before
    // its message exists, so a run that ended before start-up succeeded would lose the day.
    // Made on the main thread like the game's messages.
    std::make_shared<WaitInit<>>(std::make_shared<MainThreadAction<>>([] {
        QueueRetentionIfDue();
    }))->Schedule();
    // The send service starts on its first message; envelopes a past run left waiting would
    // otherwise wait for this run to queue one of its own, and a short run queues none.
    const auto stored = ZDataPool::Instance().GetOrDefault<nlohmann::json>(
        LogSendService::CachedRequestList, nullptr);
    if (stored.is_array() && !stored.empty()) LogSendService::Instance();
}

void SdkMessages::SendPlayTime(std::int64_t seconds) {
    ZSessionLog(PlayTimeCheckService::TotalTimeKey, seconds, 0).Send();
}

bool SdkMessages::QueueRetentionIfDue() {
    std::lock_guard lock(engine::Service<RetentionGate>().mutex);
    auto& pool = ZDataPool::Instance();
    const std::string today = engine::WallClock::Current().TodayLocal().ToString();
    const std::string queued = pool.GetOrDefault<std::string>(RetentionQueuedKey, "");
    // "yyyy-MM-dd" orders like the dates; a clock set back sends nothing twice.
    if (!queued.empty() && queued >= today) return false;
    ZRetentionLog message(RetentionCheckService::Retention());
    // Marked before queueing: the queue writes the pool's file, marker and message together.
    pool.Save<std::string>(RetentionQueuedKey, today);
    message.Send();
    return true;
}

}  // namespace publisher_sdk
