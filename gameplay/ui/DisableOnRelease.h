#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace gameplay {

/// Hides development-only objects when the game starts.
class DisableOnRelease : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _objects;

protected:
    void Start() override;
};

}  // namespace gameplay
