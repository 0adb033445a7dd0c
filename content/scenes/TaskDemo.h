#pragma once

#include <iosfwd>

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kTaskDemoScene = "TaskDemo";

/// A level's skeleton: three tasks with start and end delays that switch objects on and off and
/// reach their goals a while after they start, under a ModeTaskManager. Each task prints its
/// steps to `out`, stamped with the game time.
void BuildTaskDemo(engine::Scene& scene, std::ostream& out);

}  // namespace content
