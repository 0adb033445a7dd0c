/*
 * Turns the program's arguments into a CommandLine and holds the help text. ParseCommandLine walks
 * the list once, fills the ServerConfig inside the result and stops at the first bad argument,
 * whose reason goes into error. Options read before that point keep their effect in the result, so
 * a caller has to look at error first.
 */
#include "tools/devserver/CommandLine.h"

#include <charconv>

namespace tools::devserver {

namespace {

// from_chars accepts no leading blank or plus sign and reports overflow as an error. Requiring
// stop == end refuses trailing characters: "80x" stops at the x and fails. With 70000, port is
// already overwritten when the range check returns false.
bool ParsePort(const std::string& text, int& port) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    return error == std::errc() && stop == end && port >= 0 && port <= 65535;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            result.help = true;
            continue;
        }
        if (option == "--quiet") {
            result.quiet = true;
            continue;
        }
        // Tested before the value is looked for, so an unknown option in last place is reported as
        // unknown, not as lacking a value.
        if (option != "--port" && option != "--record" && option != "--endpoints-file") {
            result.error = "unknown option " + option;
            break;
        }
        if (i + 1 == arguments.size()) {
            result.error = option + " needs a value";
            break;
        }
        // Moves i past the value, so the loop never reads it as an option.
        const std::string& value = arguments[++i];
        if (option == "--port") {
            if (!ParsePort(value, result.config.port)) {
                result.error = "--port takes a number from 0 to 65535, not " + value;
            }
        } else if (option == "--record") {
            result.config.recordFile = value;
        } else {
            result.config.endpointsFile = value;
        }
    }
    return result;
}

std::string Usage() {
    return "usage: mixsip-devserver [--port N] [--record FILE] [--endpoints-file FILE] [--quiet]\n"
           "\n"
           "Serves the publisher's endpoints (data warehouse, A/B gateway, ad-configuration\n"
           "documents, connectivity probes) on 127.0.0.1 and records every message.\n"
           "\n"
           "  --port N               port to listen on; 0 (the default) picks a free one\n"
           "  --record FILE          append every received message to FILE as JSON lines\n"
           "  --endpoints-file FILE  write the hosts file for MIXSIP_ENDPOINTS_FILE\n"
           "  --quiet                no log lines on stderr\n"
           "  --help                 this text\n"
           "\n"
           "Prints \"listening on http://127.0.0.1:PORT\" once it serves; stops on SIGINT or\n"
           "SIGTERM. GET /_control/ lists the control commands.\n";
}

}  // namespace tools::devserver
