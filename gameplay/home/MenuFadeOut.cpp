/*
 * Routes animation events to two actions: ReceiveAnimationEvent looks the event up in a table
 * built on the first call and shared by all instances, and the matching method invokes its action
 * if anyone subscribed.
 */
#include "gameplay/home/MenuFadeOut.h"

#include "engine/animation/AnimationEventTable.h"

namespace gameplay::home {

void MenuFadeOut::OnFadeInComplete() {
    if (OnFadeIn.HasHandlers()) OnFadeIn.Invoke();
}

void MenuFadeOut::OnFadeOutComplete() {
    if (OnFadeOut.HasHandlers()) OnFadeOut.Invoke();
    Hide();
}

bool MenuFadeOut::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    static const engine::AnimationEventTable<MenuFadeOut> table{
        {"OnFadeInComplete", &MenuFadeOut::OnFadeInComplete},
        {"OnFadeOutComplete", &MenuFadeOut::OnFadeOutComplete},
    };
    return table.Call(*this, event);
}

}  // namespace gameplay::home
