/*
 * Swaps two cameras while a fade hides the change, then completes. StartTask only subscribes to
 * OnStart; that signal opens the fade, whose two callbacks do the swap and the completion.
 */
#include "gameplay/tasks/ObjectiveTask.h"

#include "engine/core/Log.h"
#include "gameplay/home/MenuFadeOut.h"

namespace gameplay {

void ObjectiveTask::StartTask() {
    ModeTaskUnit::StartTask();
    engine::Ref<ObjectiveTask> self(this);
    OnStart += [self] {
        if (self) self->OpenFade();
    };
}

void ObjectiveTask::OpenFade() {
    auto* fade = home::MenuFadeOut::Show();
    if (fade == nullptr) {
        // Without the fade the level would wait forever: change the view at once instead.
        engine::Log::Error("ObjectiveTask: no fade menu; the camera changes without it");
        // Same order as the fade's own callbacks, so the view has changed before the task
        // completes.
        OnFadeIn();
        OnFadeOut();
        return;
    }
    engine::Ref<ObjectiveTask> self(this);
    // The fade may outlast this task, so the callbacks test the reference before using it.
    fade->OnFadeIn += [self] {
        if (self) self->OnFadeIn();
    };
    fade->OnFadeOut += [self] {
        if (self) self->OnFadeOut();
    };
}

void ObjectiveTask::OnFadeIn() {
    if (DrinkModeCamera) DrinkModeCamera->SetActive(true);
    if (ModelCamera) ModelCamera->SetActive(false);
}

void ObjectiveTask::OnFadeOut() {
    CompleteTask();
}

}  // namespace gameplay
