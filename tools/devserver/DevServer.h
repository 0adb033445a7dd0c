#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "tools/devserver/ServerState.h"

namespace httplib {
class Server;
}

namespace tools::devserver {

struct ServerConfig {
    /// 0 picks a free port.
    int port = 0;
    /// JSON lines, appended; empty keeps the record in memory only.
    std::filesystem::path recordFile;
    /// Written once the port is known; empty writes none.
    std::filesystem::path endpointsFile;
    /// One line per notable event (faults, duplicates, malformed input); empty is silent.
    LogSink log;
};

/// The publisher's endpoints and the control API on 127.0.0.1, served from worker threads.
class DevServer {
public:
    explicit DevServer(ServerConfig config);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// Binds, writes the endpoints file and starts serving. False, with a log line, when the
    /// port is taken or a file named in the config cannot be written.
    bool Start();
    /// Ends stalled and delayed replies at once, then waits for the workers.
    void Stop();

    int Port() const { return port_; }
    /// "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    ServerState& State() { return state_; }

private:
    ServerConfig config_;
    ServerState state_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    std::atomic<bool> listenerEnded_{false};
    int port_ = 0;
};

}  // namespace tools::devserver
