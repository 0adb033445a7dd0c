#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

/// The whole program: makes the runtime, states the product's identity and content root,
/// registers the subsystems, runs the start-up phases and then a demo or the game. `out` takes
/// what the user asked to see (help, demo output, the profile), `err` the command-line errors.
/// Returns the process's exit code: 0, 1 when the run failed, 2 for a bad command line.
int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
