/*
 * Opens and closes a menu by tweening positions, alphas and scales, with separate lists for in and
 * out. Show puts its targets at their start values and passes the in lists to Run; Hide passes the
 * out lists without that first step. Run replaces whatever is still running and adds a delayed
 * call that ends in DoShowThings or DoHideThings of the base class. Every tween is kept in
 * running_, so a new run or the component's destruction stops them together.
 */
#include "presentation/transitions/MenuTweenTransition.h"

#include <algorithm>
#include <utility>

namespace presentation::transitions {

namespace {

template <class Entry>
void DropMissing(std::vector<Entry>& entries) {
    // Walks from the back so that an erase moves only entries already checked. With three entries
    // i is 2, 1, 0, and the test before the decrement ends the loop without using a wrapped index.
    for (size_t i = entries.size(); i-- > 0;) {
        if (!entries[i].target) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

template <class Entry>
float LastEnd(const std::vector<Entry>& entries, float end) {
    for (const Entry& e : entries) end = std::max(end, e.delay + e.duration);
    return end;
}

}  // namespace

void MenuTweenTransition::Awake() {
    MenuTransition::Awake();
    // Drops only targets missing now; those lost later are skipped by the null checks in
    // StartShowTween and Run.
    RemoveEmptyTransition();
}

void MenuTweenTransition::OnDestroy() {
    KillRunning();
}

void MenuTweenTransition::Show(Callback onDone) {
    OnShowDone = std::move(onDone);
    state = MenuTransitionState::Show;
    // Comes before Run so that an entry with a delay already stands at its start value while it
    // waits.
    StartShowTween();
    Run(moveInObjects, alphaInObjects, scaleInObjects, &MenuTransition::DoShowThings);
}

void MenuTweenTransition::Hide(Callback onDone) {
    OnHideDone = std::move(onDone);
    state = MenuTransitionState::Hide;
    Run(moveOutObjects, alphaOutObjects, scaleOutObjects, &MenuTransition::DoHideThings);
}

void MenuTweenTransition::StartShowTween() {
    for (const auto& e : moveInObjects) {
        if (e.target) e.target->SetAnchoredPosition(e.start);
    }
    for (const auto& e : alphaInObjects) {
        if (e.target) e.target->alpha = e.start;
    }
    for (const auto& e : scaleInObjects) {
        if (e.target) e.target->SetLocalScale(e.start);
    }
}

void MenuTweenTransition::RemoveEmptyTransition() {
    DropMissing(moveInObjects);
    DropMissing(moveOutObjects);
    DropMissing(alphaInObjects);
    DropMissing(alphaOutObjects);
    DropMissing(scaleInObjects);
    DropMissing(scaleOutObjects);
}

void MenuTweenTransition::ClearTransitions() {
    moveInObjects.clear();
    moveOutObjects.clear();
    alphaInObjects.clear();
    alphaOutObjects.clear();
    scaleInObjects.clear();
    scaleOutObjects.clear();
}

void MenuTweenTransition::KillRunning() {
    for (engine::Tween& tween : running_) tween.Kill(false);
    running_.clear();
}

void MenuTweenTransition::Run(const std::vector<TransitionMoveObject>& moves,
                              const std::vector<TransitionAlphaObject>& fades,
                              const std::vector<TransitionScaleObject>& scales,
                              void (MenuTransition::*done)()) {
    // The completion call of the previous run is in the list too, so an interrupted show or hide
    // does not report itself done.
    KillRunning();
    auto start = [this](engine::Tween tween, float delay) {
        tween.SetDelay(delay).SetEase(ease).SetUpdate(IsIndieUpdate).SetLink(*this);
        running_.push_back(std::move(tween));
    };
    for (const auto& e : moves) {
        if (!e.target) continue;
        // The callback gets its own Ref because the entry belongs to a list that ClearTransitions
        // can empty while the tween runs.
        engine::Ref<engine::RectTransform> target = e.target;
        start(engine::Tweens::To(e.start, e.end, e.duration,
                                 [target](engine::Vector2 v) {
                                     if (target) target->SetAnchoredPosition(v);
                                 }),
              e.delay);
    }
    for (const auto& e : fades) {
        if (!e.target) continue;
        engine::Ref<engine::CanvasGroup> target = e.target;
        start(engine::Tweens::To(e.start, e.end, e.duration,
                                 [target](float v) {
                                     if (target) target->alpha = v;
                                 }),
              e.delay);
    }
    for (const auto& e : scales) {
        if (!e.target) continue;
        engine::Ref<engine::Transform> target = e.target;
        start(engine::Tweens::To(e.start, e.end, e.duration,
                                 [target](engine::Vector3 v) {
                                     if (target) target->SetLocalScale(v);
                                 }),
              e.delay);
    }
    // Completion after the last entry, also when there are none, so a closing dialog closes.
    const float end = LastEnd(scales, LastEnd(fades, LastEnd(moves, 0.0f)));
    // With moves ending at 0.5, fades at 0.3 and scales at 0.6, this fires at 0.6. It takes the
    // same update flag as the tweens, so both measure time alike.
    engine::Tween finish = engine::Tweens::DelayedCall(
        end, [this, done] { (this->*done)(); }, IsIndieUpdate);
    finish.SetLink(*this);
    running_.push_back(std::move(finish));
}

}  // namespace presentation::transitions
