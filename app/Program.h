#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// What a caller running the program in-process (a test, a tool) adds to the run.
struct ProgramHooks {
    /// Once the first scene is loaded, in the program's runtime: a test scripts input here.
    std::function<void()> sceneLoaded;
};

/// The whole program: makes the runtime, states the product's identity and content root,
/// registers the subsystems, runs the start-up phases and then a demo or the game. `out` takes
/// what the user asked to see (help, demo output, the profile, the state hash), `err` the
/// command-line errors. Returns the process's exit code: 0, 1 when the run failed, 2 for a bad
/// command line.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ProgramHooks& hooks);

}  // namespace app
