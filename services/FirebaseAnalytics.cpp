#include "services/FirebaseAnalytics.h"

#include <charconv>

#include "core/FloatText.h"
#include "core/HLog.h"
#include "services/ServiceRecorder.h"

namespace services {

namespace {

void Record(const std::string& name, std::vector<Parameter> parameters = {}) {
    ServiceRecorder::Record(ServiceRecorder::Analytics, name, std::move(parameters));
}

/// The text form of a map value, or false for a value that has none worth sending.
bool TextOf(const std::any& value, std::string& text, bool& isText) {
    isText = false;
    if (const auto* s = std::any_cast<std::string>(&value)) return text = *s, isText = true;
    if (const auto* c = std::any_cast<const char*>(&value)) return text = *c, isText = true;
    if (const auto* i = std::any_cast<int>(&value)) return text = std::to_string(*i), true;
    if (const auto* l = std::any_cast<int64_t>(&value)) return text = std::to_string(*l), true;
    if (const auto* f = std::any_cast<float>(&value)) return text = core::FloatText(*f), true;
    if (const auto* d = std::any_cast<double>(&value)) {
        return text = core::FloatText(static_cast<float>(*d)), true;
    }
    if (const auto* b = std::any_cast<bool>(&value)) return text = *b ? "True" : "False", true;
    return false;
}

bool IsNumber(const std::string& text) {
    double parsed = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

}  // namespace

void FirebaseAnalytics::Init() {
    core::HLog::Log("Init firebase analytics!");
    // No dependency check to wait for: the null back-end is ready at once.
    isInited = true;
}

void FirebaseAnalytics::LogEvent(const std::string& eventName) {
    core::HLog::Log("Log Event: " + eventName);
    Record(eventName);
}

void FirebaseAnalytics::LogEvent(const std::string& eventName, int64_t value) {
    core::HLog::Log("Log Event: " + eventName + " - " + std::to_string(value));
    Record(eventName, {{"EventValue", value}});
}

void FirebaseAnalytics::LogEvent(const std::string& eventName, double value) {
    core::HLog::Log("Log Event: " + eventName + " - " + core::FloatText(static_cast<float>(value)));
    Record(eventName, {{"EventValue", value}});
}

void FirebaseAnalytics::LogEvent(const std::string& eventName, const std::string& value) {
    core::HLog::Log("Log Event: " + eventName + " - " + value);
    Record(eventName, {{"EventValue", value}});
}

void FirebaseAnalytics::LogEvent(const std::string& eventName,
                                 const std::map<std::string, std::any>& values) {
    std::vector<Parameter> parameters;
    for (const auto& [name, value] : values) {
        std::string text;
        bool isText = false;
        if (!TextOf(value, text, isText)) continue;
        // A boolean's text is not a number: it is dropped like any other object.
        if (isText || IsNumber(text)) parameters.push_back({name, text});
    }
    core::HLog::Log("Log events:\n");
    Record(eventName, std::move(parameters));
}

}  // namespace services
