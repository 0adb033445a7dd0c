#pragma once

#include <string>
#include <vector>

#include "tools/devserver/DevServer.h"

namespace tools::devserver {

struct CommandLine {
    ServerConfig config;
    bool help = false;
    bool quiet = false;
    /// Why the arguments were refused; empty when they were not.
    std::string error;
};

/// The arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string Usage();

}  // namespace tools::devserver
