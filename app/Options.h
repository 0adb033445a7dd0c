#pragma once

#include <string>
#include <vector>

namespace app {

/// The command line of the game program.
struct Options {
    bool demo = false;
    std::string demoName;  // "" for the default demo
    bool headless = false;
    std::string scene;
    long frames = -1;
    std::string screenshot;
    bool help = false;
    std::vector<std::string> errors;

    static Options Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace app
