/*
 * Links the tasks through their OnComplete actions, then starts the first. With three tasks, 0
 * starts 1, 1 starts 2, and 2 raises the event.
 */
#include "gameplay/ModeTaskManager.h"

#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "gameplay/GameEvents.h"

namespace gameplay {

void ModeTaskManager::Start() {
    if (ModeTasks.empty()) {
        engine::Log::Error("ModeTaskManager on '" + name() +
                           "' has no tasks; the level cannot run");
        return;
    }
    for (size_t i = 0; i < ModeTasks.size(); ++i) {
        ModeTaskUnit* task = ModeTasks[i].Get();
        if (task == nullptr) {
            engine::Log::Error("ModeTaskManager: task " + std::to_string(i) + " is missing");
            // The task before a missing one finds nothing to start, so the chain stops there.
            continue;
        }
        if (i + 1 < ModeTasks.size()) {
            // Captured as a Ref, since the next task may be destroyed before this one completes.
            engine::Ref<ModeTaskUnit> next = ModeTasks[i + 1];
            task->OnComplete += [next] {
                if (ModeTaskUnit* n = next.Get()) n->StartTask();
            };
        } else {
            task->OnComplete += [] {
                GameEvents::OnAllTaskComplete e;
                core::EventManager::Instance().TriggerEvent(e);
            };
        }
    }
    if (ModeTaskUnit* first = ModeTasks[0].Get()) first->StartTask();
}

}  // namespace gameplay
