/*
 * Runs a task as two coroutines, one for each delay. StartTask leads to CanComplete being set, and
 * CompleteTask is ignored until then.
 */
#include "gameplay/ModeTaskUnit.h"

namespace gameplay {

void ModeTaskUnit::Start() {
    PostStart();
    // Comes after PostStart, so an override cannot leave the task completable.
    CanComplete = false;
}

void ModeTaskUnit::StartTask() {
    StartCoroutine(StartRoutine());
}

void ModeTaskUnit::CompleteTask() {
    if (!CanComplete || !completion_.expired()) return;
    auto pending = std::make_shared<const int>(0);
    completion_ = pending;
    // Moving the token leaves the routine as its only owner, so completion_ expires with it.
    StartCoroutine(EndRoutine(std::move(pending)));
}

void ModeTaskUnit::SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects,
                                bool active) {
    for (const auto& ref : objects) {
        if (engine::GameObject* o = ref.Get()) o->SetActive(active);
    }
}

engine::Routine ModeTaskUnit::StartRoutine() {
    co_yield engine::WaitForSeconds{StartDelay};
    CanComplete = true;
    if (OnStart) OnStart.Invoke();
    SetActiveAll(NeedInactiveObjectsAtStart, false);
    SetActiveAll(NeedActiveObjectsAtStart, true);
}

engine::Routine ModeTaskUnit::EndRoutine(std::shared_ptr<const int> pending) {
    co_yield engine::WaitForSeconds{EndDelay};
    pending.reset();
    CanComplete = false;
    // Listeners run before the switching, so the end lists override what a listener switched
    // directly.
    if (OnComplete) OnComplete.Invoke();
    SetActiveAll(NeedInactiveObjectsAtEnd, false);
    SetActiveAll(NeedActiveObjectsAtEnd, true);
}

}  // namespace gameplay
