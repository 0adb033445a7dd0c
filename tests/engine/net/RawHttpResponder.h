/*
 * Plays a scripted HTTP server for tests. The constructor opens a loopback listener and starts a
 * thread that takes one connection at a time, reads the request headers, sends the prepared bytes
 * and closes. Destruction wakes that thread, joins it and only then closes the listener.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "tests/engine/net/LoopbackListener.h"

namespace engine::testing {

// Answers every connection on 127.0.0.1 with fixed bytes, for status lines a regular
// server library will not produce (no reason phrase, custom phrases).
class RawHttpResponder {
public:
    explicit RawHttpResponder(std::string reply) : reply_(std::move(reply)) {
        LoopbackListener listener = ListenOnLoopback(8);
        listener_ = listener.socket;
        port_ = listener.port;
        // Started last, because Serve() reads reply_ and listener_ from the new thread.
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawHttpResponder() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept()
        // Joining before the close keeps Serve() from calling accept() on a descriptor number that
        // may already belong to something else.
        thread_.join();
        ::close(listener_);
    }
    RawHttpResponder(const RawHttpResponder&) = delete;
    RawHttpResponder& operator=(const RawHttpResponder&) = delete;

    int Port() const { return port_; }

private:
    void Serve() {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            // A failed accept() ends the thread, which is how the shutdown in the destructor stops
            // it.
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // Searching all the text gathered so far finds the blank line even when it is split
            // across two reads.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::read(client, buffer, sizeof(buffer));
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            std::size_t sent = 0;
            while (sent < reply_.size()) {
                // send() may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a
                // client that hung up into an error return instead of a SIGPIPE that would end the
                // test process.
                const ssize_t put =
                    ::send(client, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
                if (put <= 0) break;
                sent += static_cast<std::size_t>(put);
            }
            ::close(client);
        }
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace engine::testing
