#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "tools/devserver/DocumentTable.h"
#include "tools/devserver/FaultPlan.h"
#include "tools/devserver/MessageErrors.h"
#include "tools/devserver/Record.h"

namespace tools::devserver {

using LogSink = std::function<void(const std::string&)>;

/// The A/B reply for a device nobody configured: no running test, no values.
nlohmann::json DefaultAbConfig();
/// The ad-configuration document for an application nobody configured: never switch.
nlohmann::json DefaultAdConfig();

/// Everything the routes share: what was received, and the knobs the control API turns.
class ServerState {
public:
    ServerState(const std::filesystem::path& recordFile, LogSink log);

    Record record;
    FaultPlan faults;
    MessageErrors messageErrors;
    DocumentTable abConfigs{DefaultAbConfig()};
    DocumentTable adConfigs{DefaultAdConfig()};

    void Log(const std::string& line) const;

    /// Waits `duration` or until `Stop`, so a stalled reply never holds up shutdown.
    void Wait(std::chrono::milliseconds duration);
    void Stop();

    /// Every knob back to its start value; the record stays.
    void ResetKnobs();

private:
    LogSink log_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace tools::devserver
