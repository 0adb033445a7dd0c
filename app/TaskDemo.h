#pragma once

#include <iosfwd>

namespace app {

/// Headless demo of a level's skeleton: three tasks with start and end delays and object
/// switching run to the all-tasks-complete event. Prints each step with its game time.
int RunTaskDemo(std::ostream& out);

}  // namespace app
