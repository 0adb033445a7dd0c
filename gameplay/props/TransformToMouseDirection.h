#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace liquid {
class Hydrell_Spawner;
}

namespace gameplay {

/// A hose aimed away from the pointer: the farther the pointer, the harder it sprays; sprays
/// while the primary button is held.
class TransformToMouseDirection : public engine::Component {
public:
    /// Its own spawner.
    engine::Ref<liquid::Hydrell_Spawner> w2;
    engine::Vector3 dir;

    static constexpr float kSpeedPerUnit = 3;
    static constexpr float kMinSpeed = 7;
    static constexpr float kMaxSpeed = 25;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace gameplay
