#include "core/HLog.h"

namespace core {

namespace {

HLog::Observer& Current() {
    static HLog::Observer observer;
    return observer;
}

void Emit(std::string_view level, std::string_view message) {
    if (Current()) Current()(level, std::string(message));
}

}  // namespace

void HLog::Log(std::string_view message) {
    Emit("info", message);
}
void HLog::LogWarning(std::string_view message) {
    Emit("warning", message);
}
void HLog::LogError(std::string_view message) {
    Emit("error", message);
}

HLog::Observer HLog::SetObserver(Observer observer) {
    Observer previous = std::move(Current());
    Current() = std::move(observer);
    return previous;
}

}  // namespace core
