#pragma once

#include "engine/core/Component.h"
#include "presentation/SceneReference.h"

namespace presentation::loader {

/// Makes the button on its object load a scene through the scene loader.
class ButtonSwitchScene : public engine::Component {
public:
    SceneReference scene;
    float duration = 1;

protected:
    void Start() override;
};

}  // namespace presentation::loader
