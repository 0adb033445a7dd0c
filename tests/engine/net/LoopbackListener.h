#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine::testing {

inline sockaddr_in LoopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

/// A TCP socket listening on 127.0.0.1 at a port the kernel picks.
struct LoopbackListener {
    int socket = -1;
    int port = 0;
};

inline LoopbackListener ListenOnLoopback(int backlog) {
    LoopbackListener listener;
    listener.socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof(address);
    ::bind(listener.socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(listener.socket, backlog);
    ::getsockname(listener.socket, reinterpret_cast<sockaddr*>(&address), &length);
    // getsockname has replaced the requested port 0 with the real one, still in network byte
    // order.
    listener.port = ntohs(address.sin_port);
    return listener;
}

}  // namespace engine::testing
