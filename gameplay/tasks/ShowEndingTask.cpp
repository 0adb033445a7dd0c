#include "gameplay/tasks/ShowEndingTask.h"

#include "ads/GameServicesController.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "gameplay/SaveManager.h"
#include "gameplay/home/MenuFadeOut.h"
#include "services/GameAnalyticsController.h"

namespace gameplay {

void ShowEndingTask::StartTask() {
    ModeTaskUnit::StartTask();
    if (Models) Models->CrossFade("DrinkHoldGlass", 0.1f);
    OpenFade();
    engine::Ref<ShowEndingTask> self(this);
    OnComplete += [self] {
        if (!self) return;
        // Linked to the task, so a reload during the wait leaves the old scene's button alone.
        engine::Tweens::DelayedCall(
            6.0f,
            [self] {
                if (self && self->ResetButton) self->ResetButton->SetActive(true);
            },
            true)
            .SetLink(*self);
    };
}

void ShowEndingTask::OpenFade() {
    auto* fade = home::MenuFadeOut::Show();
    if (fade == nullptr) {
        // Without the fade the ending would never complete: change the view at once and complete
        // once the task accepts it.
        engine::Log::Error("ShowEndingTask: no fade menu; the camera changes without it");
        OnFadeIn();
        engine::Ref<ShowEndingTask> self(this);
        OnStart += [self] {
            if (self) self->OnFadeOut();
        };
        return;
    }
    engine::Ref<ShowEndingTask> self(this);
    fade->OnFadeIn += [self] {
        if (self) self->OnFadeIn();
    };
    fade->OnFadeOut += [self] {
        if (self) self->OnFadeOut();
    };
}

void ShowEndingTask::OnFadeIn() {
    if (DefaultCamera) DefaultCamera->SetActive(false);
    if (LastCamera) LastCamera->SetActive(true);
}

void ShowEndingTask::OnFadeOut() {
    if (auto* analytics = services::GameAnalyticsController::Instance()) {
        analytics->LogLevelComplete(SaveManager::GetPlayTimes(), analytics->GetPlayTimeDuration(),
                                    "redar");
    }
    if (auto* ads = ads::GameServicesController::Instance()) {
        ads->ShowBanner("ending_mode_redar", false);
    }
    CompleteTask();
}

}  // namespace gameplay
