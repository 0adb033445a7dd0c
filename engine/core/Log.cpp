/*
 * Sends messages of all levels through Write, which drops them while logging is off and otherwise
 * passes them to the installed sink or to stderr. A mutex guards the sink, and the on/off switch
 * is atomic so that it can be read without the lock. LogCapture installs a sink of its own and
 * puts the previous one back when destroyed, so nested captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Function-local statics are built on first use, so logging works even from the static
// initialisers of other source files.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

std::atomic<bool>& Enabled() {
    static std::atomic<bool> enabled{true};
    return enabled;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!Enabled().load(std::memory_order_relaxed)) return;
    // The copy supplies the std::string that sinks take and the terminating zero that "%s" needs,
    // which a string_view does not promise.
    std::string text(message);
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        // The sink runs with the mutex held, and std::mutex is not recursive, so a sink must not
        // log or call SetSink itself.
        CurrentSink()(level, text);
        return;
    }
    std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
}

void Log::SetEnabled(bool enabled) {
    Enabled().store(enabled);
}
bool Log::IsEnabled() {
    return Enabled().load();
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    // The sink holds its own share of the state instead of a pointer to the capture, so the state
    // lives as long as either of them.
    auto state = state_;
    previous_ = Log::SetSink([state](LogLevel level, const std::string& text) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    size_t n = 0;
    for (const auto& line : state_->lines) {
        // Counts matching lines, not occurrences: a line "aa" adds one for the fragment "a".
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
