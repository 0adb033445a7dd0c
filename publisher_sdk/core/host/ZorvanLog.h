#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "publisher_sdk/core/host/ZSingleton.h"

namespace publisher_sdk {

namespace detail {
/// "<color=c> message </color>", or the bare message without a colour.
std::string ColorLogLine(const std::optional<std::string>& color, std::string_view message);
}  // namespace detail

/// The SDK's coloured debug log. Its calls write only in builds that define ZORVAN_LOG_DEBUG;
/// elsewhere they compile to nothing. The log is shared by every thread, so the calls use one
/// process-wide logger of T rather than the runtime's instance: a worker may log at any time.
template <class T>
class ZorvanLog : public ZSingleton<T> {
public:
    virtual ~ZorvanLog() = default;
    virtual std::optional<std::string> GetColor() const { return std::nullopt; }

    static void Info([[maybe_unused]] std::string_view message) {
#ifdef ZORVAN_LOG_DEBUG
        engine::Log::Info(detail::ColorLogLine(ProcessLogger().GetColor(), message));
#endif
    }
    static void Warning([[maybe_unused]] std::string_view message) {
#ifdef ZORVAN_LOG_DEBUG
        engine::Log::Warning(detail::ColorLogLine(ProcessLogger().GetColor(), message));
#endif
    }
    static void Error([[maybe_unused]] const std::exception& error) {
#ifdef ZORVAN_LOG_DEBUG
        engine::Log::Error(detail::ColorLogLine(ProcessLogger().GetColor(), error.what()));
#endif
    }

private:
    [[maybe_unused]] static const T& ProcessLogger() {
        static const T logger{};
        return logger;
    }
};

class CoreLogger : public ZorvanLog<CoreLogger> {
public:
    std::optional<std::string> GetColor() const override { return "#ecbd77"; }
};

class AnalyticLogger : public ZorvanLog<AnalyticLogger> {
public:
    std::optional<std::string> GetColor() const override { return "#35adcf"; }
};

}  // namespace publisher_sdk
