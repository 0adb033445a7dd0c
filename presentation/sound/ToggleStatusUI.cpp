/*
 * Passes a toggle's changes on to one of two callbacks. Awake, Init and SetToggle all go through
 * Bind, so whichever finds the toggle first subscribes to it.
 */
#include "presentation/sound/ToggleStatusUI.h"

#include <utility>

namespace presentation::sound {

void ToggleStatusUI::Awake() {
    Bind();
}

// Also from Init and SetToggle: the toggle may have been added after this component.
void ToggleStatusUI::Bind() {
    if (!toggle) toggle = engine::Ref<engine::Toggle>(GetComponent<engine::Toggle>());
    // Without the comparison, each further Init or SetToggle would add another handler and one
    // change would run its callback several times.
    if (toggle && subscribedTo_ != toggle.Get()) {
        subscribedTo_ = toggle.Get();
        toggle->onValueChanged += [self = engine::Ref<ToggleStatusUI>(this)](bool on) {
            if (self) self->OnValueChanged(on);
        };
    }
}

void ToggleStatusUI::Init(Callback onEnable, Callback onDisable) {
    Bind();
    onToggleEnable = std::move(onEnable);
    onToggleDisable = std::move(onDisable);
}

void ToggleStatusUI::SetToggle(bool enable) {
    Bind();
    if (toggle) toggle->SetIsOn(enable);
}

void ToggleStatusUI::OnValueChanged(bool on) {
    const Callback& callback = on ? onToggleEnable : onToggleDisable;
    // Empty until Init has supplied one.
    if (callback) callback();
}

}  // namespace presentation::sound
