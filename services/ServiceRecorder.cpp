/*
 * Keeps a journal of calls in the order they were recorded. Record appends to the current
 * runtime's journal, and the queries scan it from the front, filtering by sink.
 */
#include "services/ServiceRecorder.h"

#include <algorithm>

#include "engine/core/Service.h"

namespace services {

const ParameterValue* RecordedCall::Find(std::string_view parameter) const {
    // The first parameter of that name wins. The pointer leads into this call's own list and is
    // valid only while that list is unchanged.
    for (const Parameter& p : parameters) {
        if (p.name == parameter) return &p.value;
    }
    return nullptr;
}

ServiceRecorder* ServiceRecorder::Current() {
    // The runtime is checked first, because the journal is held as one of its services.
    if (engine::Runtime::Current() == nullptr) return nullptr;
    return &engine::Service<ServiceRecorder>();
}

void ServiceRecorder::Record(std::string_view sink, std::string name,
                             std::vector<Parameter> parameters) {
    if (ServiceRecorder* recorder = Current()) {
        recorder->calls_.push_back({std::string(sink), std::move(name), std::move(parameters)});
    }
}

// These are copies, so they survive Clear(), unlike the reference from the overload without a
// sink.
std::vector<RecordedCall> ServiceRecorder::Calls(std::string_view sink) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : calls_) {
        if (call.sink == sink) found.push_back(call);
    }
    return found;
}

std::vector<std::string> ServiceRecorder::Names(std::string_view sink) const {
    std::vector<std::string> names;
    for (const RecordedCall& call : calls_) {
        if (call.sink == sink) names.push_back(call.name);
    }
    return names;
}

size_t ServiceRecorder::Count(std::string_view sink, std::string_view name) const {
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const auto& c) {
        return c.sink == sink && c.name == name;
    }));
}

}  // namespace services
