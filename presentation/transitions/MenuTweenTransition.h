#pragma once

#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "presentation/transitions/MenuTransition.h"
#include "presentation/transitions/TransitionObjects.h"

namespace presentation::transitions {

/// A transition driven by tweens instead of animator states: a show runs the "in" entries from
/// their start to their end, a hide the "out" entries, and each reports completion when its
/// last entry has finished (at once when it has none).
class MenuTweenTransition : public MenuTransition {
public:
    /// Real time, unaffected by the game's time scale.
    bool IsIndieUpdate = true;
    engine::Ease ease = engine::Ease::OutQuad;

    std::vector<TransitionMoveObject> moveInObjects;
    std::vector<TransitionMoveObject> moveOutObjects;
    std::vector<TransitionAlphaObject> alphaInObjects;
    std::vector<TransitionAlphaObject> alphaOutObjects;
    std::vector<TransitionScaleObject> scaleInObjects;
    std::vector<TransitionScaleObject> scaleOutObjects;

    void Show(Callback onDone) override;
    void Hide(Callback onDone) override;

    /// Puts every "in" target at its start value.
    void StartShowTween();
    /// Drops entries whose target is gone.
    void RemoveEmptyTransition();
    void ClearTransitions();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Runs the entries and then `done`; a run still going is killed without completing.
    void Run(const std::vector<TransitionMoveObject>& moves,
             const std::vector<TransitionAlphaObject>& fades,
             const std::vector<TransitionScaleObject>& scales, void (MenuTransition::*done)());
    void KillRunning();

    std::vector<engine::Tween> running_;
};

}  // namespace presentation::transitions
