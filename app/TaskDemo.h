#pragma once

#include <iosfwd>

namespace engine {
class Runtime;
}

namespace app {

/// Plays the task demo scene headlessly on `runtime` to the all-tasks-complete event, 60 frames
/// a second of game time, printing each step. 0 when the tasks completed within 30 s.
int RunTaskDemo(engine::Runtime& runtime, std::ostream& out);

}  // namespace app
