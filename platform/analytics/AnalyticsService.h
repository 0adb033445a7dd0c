#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// What the vendor's dependency check can answer.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

/// The value types an analytics parameter can have on the vendor's side.
using EventValue = std::variant<int64_t, double, std::string>;

struct EventParameter {
    std::string name;
    EventValue value;
    bool operator==(const EventParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<EventParameter> parameters;
    /// The user id in force when the event was logged.
    std::string userId;
};

/// Simulated analytics and crash-reporting vendor: a dependency check answered on the vendor
/// thread after a scripted latency, a user id, events with typed parameters and non-fatal
/// crash reports, all recorded for tests and the debug log. Any thread; one per runtime.
class AnalyticsService {
public:
    struct Script {
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        /// Real seconds before the dependency check answers.
        double dependencyLatency = 0;
    };

    static AnalyticsService& Get();

    void SetScript(Script script);
    Script script() const;

    /// Answers on the vendor thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    int DependencyChecks() const;
    /// The thread that ran the last dependency-check answer.
    std::string LastCallbackThread() const;

    void SetUserId(std::string id);
    std::string UserId() const;

    void LogEvent(std::string name, std::vector<EventParameter> parameters = {});
    void RecordException(std::string message);

    std::vector<AnalyticsEvent> Events() const;
    std::vector<std::string> EventNames() const;
    std::vector<std::string> Exceptions() const;
    void Clear();

private:
    // Shared with replies still on the vendor thread, which may outlive this service.
    struct State {
        std::mutex mutex;
        Script script;
        int checks = 0;
        std::string callbackThread;
        std::string userId;
        std::vector<AnalyticsEvent> events;
        std::vector<std::string> exceptions;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
