/*
 * Flips a switch and keeps the toggles of a group exclusive. Changes to isOn_ go through
 * Toggle::Set, which tells the group; the group then calls back into the Set of the others to turn
 * them off. Membership follows enabling: toggles register in OnEnable and leave in OnDisable, so a
 * disabled one neither counts towards the group nor is switched by it.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group.Get();
    // The last one on in a group that must keep one stays on.
    if (!on && g != nullptr && !g->allowSwitchOff && isActiveAndEnabled() &&
        g->ActiveToggles().size() <= 1) {
        return;
    }
    // Set before the group is told, so callbacks of the toggles being turned off already see this
    // one on. Its own callback comes last.
    isOn_ = on;
    if (on && g != nullptr && isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    ShowGraphic(false);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.Get()) old->Unregister(*this);
    group = newGroup;
    if (newGroup != nullptr && isActiveAndEnabled()) {
        newGroup->Register(*this);
        if (isOn_) newGroup->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->Register(*this);
        // Without notifying: if another toggle is already on, the one enabled later wins and no
        // callbacks run.
        if (isOn_) g->NotifyToggleOn(*this, false);
    }
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* check = graphic.Get()) {
        check->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0 : colors.fadeDuration);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_) {
        if (t && t->isOn()) on.push_back(t.Get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Toggle::Set refuses to turn off the last one on, so the rule is lifted for the loop and then
    // put back.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& toggle) {
    // Removing it first keeps one entry per toggle, however often it registers.
    Unregister(toggle);
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also drops references that have become empty.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy, because callbacks may register or unregister toggles and change toggles_
    // during the loop.
    for (const auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = ref.Get();
        if (t == nullptr || t == &toggle || !t->isOn()) continue;
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = keep;
}

}  // namespace engine
