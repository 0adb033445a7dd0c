/*
 * Records what callers report in one mutex-guarded state block and answers dependency checks later
 * through the vendor worker. Setters and loggers take the lock, write and return at once, while
 * the readers copy out under the same lock, so a returned list is a snapshot. The deferred answer
 * holds the state block by shared pointer instead of capturing the service, and it notes its own
 * thread before calling back.
 */
#include "platform/analytics/AnalyticsService.h"

#include <sstream>
#include <thread>
#include <utility>

#include "engine/core/Service.h"
#include "platform/vendor/VendorWorker.h"

namespace platform {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, compilers
    // can warn when a new status lacks a name.
    return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Get() {
    return engine::Service<AnalyticsService>();
}

void AnalyticsService::SetScript(Script script) {
    std::lock_guard lock(state_->mutex);
    state_->script = script;
}

AnalyticsService::Script AnalyticsService::script() const {
    std::lock_guard lock(state_->mutex);
    return state_->script;
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    Script now;
    {
        std::lock_guard lock(state_->mutex);
        ++state_->checks;
        // Copied under the lock so that a SetScript made while the answer is pending changes
        // neither its latency nor its status.
        now = state_->script;
    }
    VendorWorker::Get().PostAfter(now.dependencyLatency,
                                  [state = state_, done = std::move(done), now] {
                                      // A std::thread::id converts to text only through stream
                                      // insertion here, hence the stream.
                                      std::ostringstream id;
                                      id << std::this_thread::get_id();
                                      {
                                          std::lock_guard lock(state->mutex);
                                          state->callbackThread = id.str();
                                      }
                                      // Called after the inner scope has released the mutex, which
                                      // is not recursive: a callback that logs an event or reads
                                      // this service would otherwise deadlock.
                                      if (done) done(now.dependencyStatus);
                                  });
}

int AnalyticsService::DependencyChecks() const {
    std::lock_guard lock(state_->mutex);
    return state_->checks;
}

std::string AnalyticsService::LastCallbackThread() const {
    std::lock_guard lock(state_->mutex);
    return state_->callbackThread;
}

void AnalyticsService::SetUserId(std::string id) {
    std::lock_guard lock(state_->mutex);
    state_->userId = std::move(id);
}

std::string AnalyticsService::UserId() const {
    std::lock_guard lock(state_->mutex);
    return state_->userId;
}

void AnalyticsService::LogEvent(std::string name, std::vector<EventParameter> parameters) {
    std::lock_guard lock(state_->mutex);
    // The user id is copied into the event, so SetUserId("a"), LogEvent("x"), SetUserId("b")
    // leaves x under "a".
    state_->events.push_back({std::move(name), std::move(parameters), state_->userId});
}

void AnalyticsService::RecordException(std::string message) {
    std::lock_guard lock(state_->mutex);
    state_->exceptions.push_back(std::move(message));
}

std::vector<AnalyticsEvent> AnalyticsService::Events() const {
    std::lock_guard lock(state_->mutex);
    return state_->events;
}

std::vector<std::string> AnalyticsService::EventNames() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> names;
    names.reserve(state_->events.size());
    for (const auto& e : state_->events) names.push_back(e.name);
    return names;
}

std::vector<std::string> AnalyticsService::Exceptions() const {
    std::lock_guard lock(state_->mutex);
    return state_->exceptions;
}

// Empties only the two recorded lists; the user id, script, check count and last callback thread
// carry over.
void AnalyticsService::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->events.clear();
    state_->exceptions.clear();
}

}  // namespace platform
