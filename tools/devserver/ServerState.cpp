/*
 * Holds the state shared by the handlers, with a wait that shutdown can interrupt. Once Stop has
 * set the flag, nothing here resets it, so later waits return at once.
 */
#include "tools/devserver/ServerState.h"

#include <utility>

namespace tools::devserver {

nlohmann::json DefaultAbConfig() {
    return {{"runningAbTesting", ""},
            {"abTestingFields", nlohmann::json::array()},
            {"campaignMeta", nlohmann::json::object()},
            {"configs", nlohmann::json::object()}};
}

nlohmann::json DefaultAdConfig() {
    return {{"IsUseDefault", false}, {"IsEnableTracking", true}, {"Ratio", 0.0}};
}

ServerState::ServerState(const std::filesystem::path& recordFile, LogSink log)
    : record(recordFile), log_(std::move(log)) {}

void ServerState::Log(const std::string& line) const {
    // Takes no lock, so a sink called from several threads must do its own locking.
    if (log_) log_(line);
}

void ServerState::Wait(std::chrono::milliseconds duration) {
    if (duration.count() <= 0) return;
    std::unique_lock lock(stopMutex_);
    stopped_.wait_for(lock, duration, [this] { return stopping_; });
}

void ServerState::Stop() {
    {
        // Setting the flag under the mutex keeps a waiter from missing the wakeup between its
        // check and its sleep.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
}

void ServerState::ResetKnobs() {
    faults.Clear();
    messageErrors.Clear();
    abConfigs.Clear();
    adConfigs.Clear();
}

}  // namespace tools::devserver
