#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/sound/ToggleStatusUI.h"

namespace presentation::sound {

/// The settings switch for music: on shows a stored music volume above 0.
class ToggleMusic : public engine::Component {
public:
    engine::Ref<ToggleStatusUI> toggleSound;

protected:
    void Start() override;
};

}  // namespace presentation::sound
