#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace presentation::sound {

/// Runs one callback when the toggle on its object turns on and another when it turns off.
class ToggleStatusUI : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// The toggle on the same object when empty at creation.
    engine::Ref<engine::Toggle> toggle;
    Callback onToggleEnable;
    Callback onToggleDisable;

    void Init(Callback onEnable, Callback onDisable);
    /// Sets the toggle's state; the callbacks hear the change when it is one.
    void SetToggle(bool enable);

protected:
    void Awake() override;

private:
    void Bind();
    void OnValueChanged(bool on);
    // Compared only: a copy made by Instantiate points at the original's toggle here and so
    // subscribes to its own.
    const engine::Toggle* subscribedTo_ = nullptr;
};

}  // namespace presentation::sound
