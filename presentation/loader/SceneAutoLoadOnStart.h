#pragma once

#include "engine/core/Component.h"
#include "presentation/SceneReference.h"

namespace presentation::loader {

/// Asks the scene loader for its scene as soon as its own scene starts.
class SceneAutoLoadOnStart : public engine::Component {
public:
    SceneReference scene;
    float duration = 0;

protected:
    void Start() override;
};

}  // namespace presentation::loader
