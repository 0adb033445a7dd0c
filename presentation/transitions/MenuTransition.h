#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "presentation/transitions/MenuTransitionState.h"

namespace presentation::transitions {

/// Plays the animator states "Show" and "Hide" of its object and reports completion once the
/// state's length has passed in real time, so paused games still open and close their screens.
class MenuTransition : public engine::Component {
public:
    using Callback = std::function<void()>;

    Callback OnShowDone;
    Callback OnHideDone;
    MenuTransitionState state = MenuTransitionState::None;

    virtual void Show(Callback onDone);
    virtual void Hide(Callback onDone);

    /// Plays `name` from its start on the animator; any completion still waiting is dropped.
    void PlayAnimation(const std::string& name, Callback onDone);
    void DoShowThings();
    void DoHideThings();
    void DoEndTransitionThings();

protected:
    /// Switches the animator (if any) to real time. Overrides call it first.
    void Awake() override;

private:
    engine::Routine WaitForState(Callback onDone);
};

}  // namespace presentation::transitions
