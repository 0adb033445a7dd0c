#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

using ParameterValue = std::variant<bool, int64_t, double, std::string>;

struct Parameter {
    std::string name;
    ParameterValue value;
    bool operator==(const Parameter&) const = default;
};

/// One call that a null back-end received instead of a vendor service.
struct RecordedCall {
    /// Which back-end: see the sink names below.
    std::string sink;
    std::string name;
    std::vector<Parameter> parameters;

    /// The value of a parameter, or null.
    const ParameterValue* Find(std::string_view parameter) const;
};

/// Journal of the calls that reach back-ends without a simulator of their own (publisher
/// analytics messages, ads, notifications),
/// so tests and a debugging session see what would have reached the vendors. Belongs to the
/// current runtime.
class ServiceRecorder {
public:
    static constexpr std::string_view Analytics = "analytics";
    static constexpr std::string_view PublisherAnalytics = "publisher_analytics";
    static constexpr std::string_view Ads = "ads";
    static constexpr std::string_view Notification = "notification";

    /// The current runtime's journal; null without a runtime, and calls are then dropped.
    static ServiceRecorder* Current();
    /// Records into the current runtime's journal, when there is one.
    static void Record(std::string_view sink, std::string name,
                       std::vector<Parameter> parameters = {});

    const std::vector<RecordedCall>& Calls() const { return calls_; }
    std::vector<RecordedCall> Calls(std::string_view sink) const;
    /// The names recorded by one sink, in order.
    std::vector<std::string> Names(std::string_view sink) const;
    size_t Count(std::string_view sink, std::string_view name) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<RecordedCall> calls_;
};

}  // namespace services
