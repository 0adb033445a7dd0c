#include "tools/devserver/DevServer.h"

#include <csignal>
#include <utility>

#include "tools/devserver/ControlRoutes.h"
#include "tools/devserver/EndpointsFile.h"
#include "tools/devserver/HttpLib.h"
#include "tools/devserver/PublisherRoutes.h"

// The Debian cpp-httplib library is not built with ThreadSanitizer, which then misreads its
// internal hand-offs between server threads as races. Only the memory functions that library
// calls itself are ignored; the server's own code stays checked.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}
#endif

namespace tools::devserver {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

}  // namespace

DevServer::DevServer(ServerConfig config)
    : config_(std::move(config)),
      state_(config_.recordFile, config_.log),
      server_(std::make_unique<httplib::Server>()) {
    // A kept-alive connection of the game holds a worker until it times out; keep that short
    // so stopping is quick.
    server_->set_keep_alive_timeout(1);
    server_->set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown exception";
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            state_.Log("error while answering " + req.method + " " + req.path + ": " + what);
            res.status = 500;
            res.set_content("dev server error: " + what, "text/plain");
        });
    AddControlRoutes(*server_, state_);
    AddPublisherRoutes(*server_, state_);
}

DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start() {
    if (!config_.recordFile.empty() && !state_.record.FileWritable()) {
        state_.Log("cannot write the record file " + config_.recordFile.string());
        return false;
    }
    // A client that gives up on a stalled reply must not kill the process when it is written.
    std::signal(SIGPIPE, SIG_IGN);
    port_ = config_.port == 0
                ? server_->bind_to_any_port(kLoopback)
                : (server_->bind_to_port(kLoopback, config_.port) ? config_.port : -1);
    if (port_ <= 0) {
        state_.Log("cannot listen on " + std::string(kLoopback) + ":" +
                   std::to_string(config_.port));
        port_ = 0;
        return false;
    }
    listener_ = std::thread([this] {
        server_->listen_after_bind();
        listenerEnded_ = true;
    });
    // stop() before the accept loop runs would be lost and leave the listener running forever.
    while (!server_->is_running() && !listenerEnded_) std::this_thread::yield();
    if (!config_.endpointsFile.empty() && !WriteEndpointsFile(config_.endpointsFile, BaseUrl())) {
        state_.Log("cannot write the endpoints file " + config_.endpointsFile.string());
        Stop();
        return false;
    }
    return true;
}

void DevServer::Stop() {
    state_.Stop();
    if (!listener_.joinable()) return;
    server_->stop();
    listener_.join();
}

std::string DevServer::BaseUrl() const {
    return "http://" + std::string(kLoopback) + ":" + std::to_string(port_);
}

}  // namespace tools::devserver
