/*
 * Steps a scene as fast as it will run until a listener on the global event bus hears that all
 * tasks are complete, or 30 s of game time are used up. The listener and the loop share one local
 * flag, which also decides the exit code.
 */
#include "app/TaskDemo.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "content/scenes/TaskDemo.h"
#include "core/EventManager.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "gameplay/GameEvents.h"

namespace app {

int RunTaskDemo(engine::Runtime& runtime, std::ostream& out) {
    bool done = false;
    auto& bus = core::EventManager::Instance();
    core::EventDelegate<gameplay::GameEvents::OnAllTaskComplete> onAll(
        &out, "demo-all-complete", [&](const gameplay::GameEvents::OnAllTaskComplete&) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "[t=%5.2fs]", engine::Time::time());
            out << stamp << " all tasks complete (GameEvents.OnAllTaskComplete)\n";
            done = true;
        });

    engine::SceneEntry entry;
    entry.name = content::kTaskDemoScene;
    entry.build = [&out](engine::Scene& scene) { content::BuildTaskDemo(scene, out); };
    out << engine::Application::productName()
        << " — level skeleton demo: three tasks, 60 frames per second of game time\n";
    runtime.LoadSceneNow(entry);
    bus.AddListener(onAll);  // after the load: scene listeners go with each unload

    const double dt = 1.0 / 60.0;
    // At most 60 * 30 = 1800 frames; the flag is tested before each one, so no frame follows the
    // one that raised the event.
    for (int frame = 0; frame < 60 * 30 && !done; ++frame) runtime.frame(dt);
    // The callback refers to this function's locals, so it must leave the global bus before they
    // go.
    bus.RemoveListener(onAll);
    if (!done) out << "the tasks did not complete within 30 s of game time\n";
    return done ? 0 : 1;
}

}  // namespace app
