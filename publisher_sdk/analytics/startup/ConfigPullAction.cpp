/*
 * Runs the A/B configuration pull as an action that is scheduled again after a failure. CanInvoke
 * decides whether an attempt may start and builds its request; Invoke makes the blocking attempt.
 * A failed Invoke leaves a count and a flag, which the next CanInvoke turns into a waiting time.
 */
#include "publisher_sdk/analytics/startup/ConfigPullAction.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/Endpoints.h"
#include "publisher_sdk/analytics/startup/ZConfigInit.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

std::exception_ptr ConfigPullAction::Exception() const {
    std::lock_guard lock(mutex_);
    return error_;
}

bool ConfigPullAction::CanInvoke() {
    if (done_ || noHost_) return false;
    if (engine::Endpoints::Host(ConfigRequest::Host).empty()) {
        // Without a host every attempt fails the same way: say so once and stop asking.
        noHost_ = true;
        engine::Log::Info("Zorvan: no A/B configuration host configured (" +
                          engine::Endpoints::EnvironmentVariable(ConfigRequest::Host) +
                          " or the endpoints file); the configuration is not pulled");
        return false;
    }
    if (justFailed_.exchange(false)) {
        // With a first delay of 2000 ms and a longest of 120000, the sixth failure waits 64000;
        // the seventh reaches 128000 and is cut to 120000.
        auto delay = firstDelay_;
        for (int i = 1; i < failures_ && delay < maxDelay_; ++i) delay *= 2;
        nextAttempt_ = ZTime::CurrentTimeMillis() + std::min(delay, maxDelay_).count();
    }
    if (ZTime::CurrentTimeMillis() < nextAttempt_.load()) return false;
    request_.emplace();
    return true;
}

void ConfigPullAction::Invoke() {
    try {
        ZorvanConfig::ZConfigInit::UpdateFromWeb(request_ ? *request_ : ConfigRequest());
        done_ = true;
        return;
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex_);
        error_ = std::current_exception();
        engine::Log::Warning(std::string("Zorvan: A/B configuration pull failed: ") + e.what());
    }
    ++failures_;
    // Raised after the count, so a CanInvoke that sees the flag reads the new number of failures.
    justFailed_ = true;
    Schedule();
}

}  // namespace publisher_sdk
