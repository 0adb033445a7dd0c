#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

/// At most one of its toggles is on; with `allowSwitchOff` false, clicking the one that is on
/// keeps it on.
class ToggleGroup final : public Component {
public:
    ToggleGroup() { SkipFrameCallbacks(); }

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    // Kept by the toggles themselves.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
