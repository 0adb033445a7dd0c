/*
 * Plays an animator state, waits out its length in a coroutine and then reports completion. Show
 * and Hide set the state and store the callback; when the wait ends, DoShowThings or DoHideThings
 * runs that callback if the state still matches, then sets the state to None.
 */
#include "presentation/transitions/MenuTransition.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

namespace presentation::transitions {

void MenuTransition::Awake() {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
}

void MenuTransition::Show(Callback onDone) {
    state = MenuTransitionState::Show;
    PlayAnimation("Show", [this] { DoShowThings(); });
    OnShowDone = std::move(onDone);
}

void MenuTransition::Hide(Callback onDone) {
    state = MenuTransitionState::Hide;
    PlayAnimation("Hide", [this] { DoHideThings(); });
    OnHideDone = std::move(onDone);
}

void MenuTransition::PlayAnimation(const std::string& name, Callback onDone) {
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->Play(name, -1, 0);
    } else {
        // Still complete, so a dialog waiting for its hide can close.
        engine::Log::Warning("MenuTransition on '" + gameObject().name +
                             "' has no Animator to play '" + name + "'");
    }
    // This stops all coroutines of the component, so one started by a subclass ends here too.
    StopAllCoroutines();
    StartCoroutine(WaitForState(std::move(onDone)));
}

engine::Routine MenuTransition::WaitForState(Callback onDone) {
    auto* animator = GetComponent<engine::Animator>();
    // Takes the length from layer 0; without an animator the wait is 0 seconds and the completion
    // still runs.
    const float length = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).length : 0;
    co_yield engine::WaitForSecondsRealtime{length};
    if (onDone) onDone();
}

void MenuTransition::DoShowThings() {
    // A show that has been overtaken by a hide must not report itself done.
    if (state != MenuTransitionState::Show) return;
    if (OnShowDone) OnShowDone();
    state = MenuTransitionState::None;
}

void MenuTransition::DoHideThings() {
    if (state != MenuTransitionState::Hide) return;
    if (OnHideDone) OnHideDone();
    state = MenuTransitionState::None;
}

void MenuTransition::DoEndTransitionThings() {
    state = MenuTransitionState::None;
}

}  // namespace presentation::transitions
