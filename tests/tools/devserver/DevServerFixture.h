#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/testing/ScratchFolder.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/HttpLib.h"

namespace tools::devserver::testing {

/// A warehouse envelope as the game writes it: the message travels as JSON text in "data".
inline std::string Envelope(const std::string& uuid, const std::string& event,
                            nlohmann::json message = nlohmann::json::object()) {
    message["uuid"] = uuid;
    return nlohmann::json{{"data", message.dump()}, {"clientSendTime", 1700000000000LL},
                          {"event", event},         {"packageName", "com.mixsip.test"},
                          {"platform", "android"},  {"URL", "http://127.0.0.1/event-log-v2"}}
        .dump();
}

/// A batch body: the array of envelope texts, not an object around it.
inline std::string Batch(const std::vector<std::string>& envelopes) {
    return nlohmann::json(envelopes).dump();
}

/// A dev server on a free port of 127.0.0.1, with a client for it and the log lines it wrote.
class DevServerTest : public ::testing::Test {
protected:
    explicit DevServerTest(ServerConfig config = {}) : server_(WithLog(std::move(config))) {}

    void SetUp() override {
        ASSERT_TRUE(server_.Start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.Port());
    }

    httplib::Result Post(const std::string& path, const std::string& body) {
        return client_->Post(path.c_str(), body, "application/json");
    }
    httplib::Result Get(const std::string& path) { return client_->Get(path.c_str()); }

    /// A control command that must succeed.
    nlohmann::json Control(const std::string& command, const nlohmann::json& body = {}) {
        const auto reply =
            Post("/_control/" + command, body.is_null() ? std::string("{}") : body.dump());
        EXPECT_TRUE(reply && reply->status == 200)
            << command << ": " << (reply ? reply->body : httplib::to_string(reply.error()));
        return reply ? nlohmann::json::parse(reply->body, nullptr, false) : nlohmann::json();
    }

    nlohmann::json Record(const std::string& path = {}) {
        const auto reply = Get(path.empty() ? "/_control/record" : "/_control/record?path=" + path);
        EXPECT_TRUE(reply && reply->status == 200);
        return reply ? nlohmann::json::parse(reply->body) : nlohmann::json::array();
    }

    bool Logged(const std::string& fragment) {
        std::lock_guard lock(logMutex_);
        for (const auto& line : log_) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

private:
    ServerConfig WithLog(ServerConfig config) {
        config.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        };
        return config;
    }

    // Before the server, so they outlive the worker threads that log into them.
    std::mutex logMutex_;
    std::vector<std::string> log_;

protected:
    DevServer server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace tools::devserver::testing
