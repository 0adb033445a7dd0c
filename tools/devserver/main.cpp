/*
 * Runs the server as a process: parses the command line, starts the server, sleeps until SIGINT or
 * SIGTERM, then stops it. The exit code is 0 after help or a normal stop, 1 when the start fails
 * and 2 for a bad command line.
 */
#include <pthread.h>

#include <csignal>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "tools/devserver/CommandLine.h"
#include "tools/devserver/DevServer.h"

int main(int argc, char** argv) {
    using namespace tools::devserver;
    CommandLine command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (command.help) {
        std::cout << Usage();
        return 0;
    }
    if (!command.error.empty()) {
        std::cerr << "mixsip-devserver: " << command.error << "\n\n" << Usage();
        return 2;
    }
    if (!command.quiet) {
        // Must be set before the config is moved into the server. The static mutex keeps lines
        // from different threads whole.
        command.config.log = [](const std::string& line) {
            static std::mutex mutex;
            std::lock_guard lock(mutex);
            std::cerr << "devserver: " << line << '\n';
        };
    }

    // Blocked before any thread starts, so every server thread inherits the mask and the
    // signals wait for sigwait below instead of interrupting a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DevServer server(std::move(command.config));
    if (!server.Start()) return 1;
    // std::endl flushes, so a program reading this through a pipe gets the address at once.
    std::cout << "listening on " << server.BaseUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    std::cerr << "devserver: stopping on " << (received == SIGINT ? "SIGINT" : "SIGTERM") << '\n';
    server.Stop();
    return 0;
}
